/*
 * Table-driven checks of CPublicTool::ParseHttpPacket on replies, requests and broken heads. Each
 * case seeds body and rest with "pre:" and headLength with -7. This shows that body and rest are
 * appended to, and that a failed parse leaves headLength untouched. Headers are compared as a
 * whole map, so an extra or missing entry fails the case.
 */
#include "controller/Service/Protobuf/SPMClient/PublicTool.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using rpc_protobuf::CPublicTool;

struct PacketCase {
    const char* name;
    std::string packet;
    int result;
    // The first two words of the status line or request line.
    std::string first;
    std::string second;
    std::map<std::string, std::string> headers; // expected exactly
    std::string body;
    std::string rest;
    // Offset where the body starts: 0 when no empty line ends the head, and untouched on failure.
    int headLength;
};

std::string LongValue()
{
    return std::string(600, 'A');
}

TEST(ParseHttpPacket, SplitsRepliesAndRequests)
{
    // The second line starts with the line feed of the first: it and "X-Long: "
    // take 9 of the 519 characters read.
    const std::string longHead = "HTTP/1.1 200 OK\r\nX-Long: " + LongValue() + "\r\nY: z\r\n\r\n";
    // First case: 17 characters of status line, 19 of Content-Length line and 2 of empty line give
    // headLength 38. "12345" is the body and "678" goes to rest. A broken header line still fills
    // first and second, but yields no headers.
    const PacketCase cases[] = {
        {"body cut to Content-Length, rest kept",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n12345678", 0, "HTTP/1.1", "200",
         {{"content-length", "5"}}, "12345", "678", 38},
        {"names and values lower-cased, blanks and colons after the colon skipped",
         "HTTP/1.1 404 Not Found\r\nContent-Type: Application/Octet-Stream\r\nX-Odd:: Value\r\n\r\n", 0,
         "HTTP/1.1", "404", {{"content-type", "application/octet-stream"}, {"x-odd", "value"}}, "", "", 81},
        {"request line", "POST /vuzi/Service HTTP/1.1\r\nHost: h\r\n\r\nbody", 0, "POST", "/vuzi/Service",
         {{"host", "h"}}, "body", "", 40},
        {"body with zero bytes, no Content-Length", std::string("HTTP/1.1 200 OK\r\n\r\na\0b", 22), 0, "HTTP/1.1",
         "200", {}, std::string("a\0b", 3), "", 19},
        {"Content-Length beyond the body", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nabc", 0, "HTTP/1.1", "200",
         {{"content-length", "99"}}, "abc", "", 39},
        {"negative Content-Length cuts nothing", "HTTP/1.1 200 OK\r\nContent-Length: -2\r\n\r\nabc", 0, "HTTP/1.1",
         "200", {{"content-length", "-2"}}, "abc", "", 39},
        {"a repeated name keeps its last value", "HTTP/1.1 200 OK\r\nA: 1\r\na: 2\r\n\r\n", 0, "HTTP/1.1", "200",
         {{"a", "2"}}, "", "", 31},
        {"head without empty line", "HTTP/1.1 200 OK\r\nA: b", 0, "HTTP/1.1", "200", {{"a", "b"}}, "", "", 0},
        {"a line over 519 characters is cut and ends the head", longHead + "BODY", 0, "HTTP/1.1", "200",
         {{"x-long", std::string(519 - 9, 'a')}}, "BODY", "", static_cast<int>(longHead.size())},
        {"empty packet", "", -1, "", "", {}, "", "", -7},
        {"first line without HTTP", "abc\r\n\r\nbody", -1, "", "", {}, "", "", -7},
        {"header line without colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", -1, "HTTP/1.1", "200", {}, "", "", -7},
        {"header line starting with its colon", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", -1, "HTTP/1.1", "200", {}, "", "",
         -7},
    };
    for (const PacketCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string first;
        std::string second;
        CPublicTool::HeaderMap headers;
        std::string body = "pre:";
        std::string rest = "pre:";
        int headLength = -7;
        EXPECT_EQ(c.result, CPublicTool::Instance().ParseHttpPacket(c.packet, first, second, headers, body,
                                                                    &headLength, &rest));
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.second, second);
        EXPECT_EQ(c.headers, headers);
        EXPECT_EQ("pre:" + c.body, body);
        EXPECT_EQ("pre:" + c.rest, rest);
        EXPECT_EQ(c.headLength, headLength);
    }
}

TEST(ParseHttpPacket, LogsWhatIsNotHttp)
{
    lwtest::CLogCapture log("HTTP");
    std::string first, second, body;
    CPublicTool::HeaderMap headers;
    // headLength and rest are optional and omitted here. The failure is logged under "HTTP"
    // together with the packet text.
    EXPECT_EQ(-1, CPublicTool::Instance().ParseHttpPacket("abc", first, second, headers, body));
    EXPECT_TRUE(log.Contains("packet is not http abc"));
}

} // namespace
