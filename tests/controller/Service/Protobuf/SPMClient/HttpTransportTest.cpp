#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"

#include "LogCapture.h"

#include "sitesim/CentralServer.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using rpc_protobuf::HttpPostBinaryData;

const std::vector<std::string> kVersionHeaders = {"brnMethodName:GetProtocolVersion", "brnClient:3",
                                                  "brnSessionID:"};

TEST(HttpPostBinaryData, AppendsTheWholeReply)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    std::string reply = "before|";
    int httpCode = -1;
    ASSERT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), kVersionHeaders, nullptr, 0, reply, httpCode));
    EXPECT_EQ(200, httpCode);
    ASSERT_EQ(0u, reply.rfind("before|HTTP/1.1 200 OK\r\n", 0)) << reply;
    const std::size_t head = reply.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, head);
    EXPECT_NE(std::string::npos, reply.substr(0, head).find("Content-Length: 16"));
    EXPECT_EQ(16u, reply.size() - head - 4); // the enciphered body
}

TEST(HttpPostBinaryData, SendsBodiesWithZeroBytesWhole)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    pi::LoginReq login;
    login.set_name(std::string("a\0b", 3));
    login.set_password(std::string("\0\0", 2));
    login.set_address("");
    login.set_port(0);
    login.set_url("");
    login.set_mode(pi::LoginReq::Normal);
    const std::string body = login.SerializeAsString();
    ASSERT_NE(std::string::npos, body.find('\0'));

    std::string reply;
    int httpCode = -1;
    ASSERT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), {"brnMethodName:Login", "brnClient:3", "brnSessionID:"},
                                    body.data(), body.size(), reply, httpCode));
    const auto requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    ASSERT_TRUE(requests[0].message);
    const auto& received = dynamic_cast<const pi::LoginReq&>(*requests[0].message);
    EXPECT_EQ(login.name(), received.name());
    EXPECT_EQ(login.password(), received.password());
}

TEST(HttpPostBinaryData, ReplyStartsWithTheFinalStatusLine)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    pi::LoginReq login;
    login.set_name(std::string(2 * 1024 * 1024, 'n')); // large enough for libcurl to ask "Expect: 100-continue"
    login.set_password("");
    login.set_address("");
    login.set_port(0);
    login.set_url("");
    login.set_mode(pi::LoginReq::Normal);
    const std::string body = login.SerializeAsString();

    std::string reply;
    int httpCode = -1;
    ASSERT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), {"brnMethodName:Login", "brnClient:3", "brnSessionID:"},
                                    body.data(), body.size(), reply, httpCode));
    const auto requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("100-continue", requests[0].Header("Expect").value_or("none"));
    EXPECT_EQ(0u, reply.rfind("HTTP/1.1 200 OK\r\n", 0)) << reply.substr(0, 40);
}

TEST(HttpPostBinaryData, OtherStatusIsNoTransferFailure)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::HttpStatus);
    fault.httpStatus = 503;
    server.SetFault("GetProtocolVersion", fault);
    std::string reply;
    int httpCode = -1;
    EXPECT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), kVersionHeaders, nullptr, 0, reply, httpCode));
    EXPECT_EQ(503, httpCode);
    EXPECT_EQ(0u, reply.rfind("HTTP/1.1 503 ", 0));
}

TEST(HttpPostBinaryData, ConnectionRefusedLeavesStatusAlone)
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(0, ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    lwtest::CLogCapture log("HTTPERROR");
    std::string reply;
    int httpCode = -1;
    EXPECT_EQ(7, HttpPostBinaryData(url, kVersionHeaders, "x", 1, reply, httpCode)); // CURLE_COULDNT_CONNECT
    EXPECT_EQ(-1, httpCode);
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(std::vector<std::string>{"Error Code is 7\r\n"}, log.Messages());
    ::close(sock);
}

TEST(HttpPostBinaryData, RefusesHeaderLinesWithLineBreaks)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    std::string reply;
    int httpCode = -1;
    EXPECT_NE(0, HttpPostBinaryData(server.ServiceUrl(),
                                    {"brnMethodName:GetProtocolVersion", "brnSessionID:x\r\nbrnClient:3"}, nullptr, 0,
                                    reply, httpCode));
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
