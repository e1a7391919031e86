/*
 * Splits a raw HTTP message held in a string into its first line's words, its header lines and its
 * body. CLineReader walks the text line by line for the first line and the head. The body is found
 * separately, by the first empty line ("\r\n\r\n") in the whole packet, and is cut by
 * Content-Length.
 */
#include "controller/Service/Protobuf/SPMClient/PublicTool.h"

#include <Plinth/Log.h>

#include <cstring>
#include <limits>

namespace rpc_protobuf {

namespace {

const char* const kPublicToolLogger = "HTTP";

// Reads lines ended by a carriage return, at most kMaxLine characters each. A
// longer line is cut there and every later read comes back empty, which ends
// the head; the body is still found by its empty line.
class CLineReader {
public:
    static constexpr std::size_t kMaxLine = 519;

    explicit CLineReader(const std::string& text) : m_text(text) {}

    std::string Next()
    {
        if (m_failed || m_pos >= m_text.size()) {
            m_failed = true;
            return std::string();
        }
        const std::size_t start = m_pos;
        // Lines end at '\r' only; the '\n' after it stays as the next line's first character,
        // which the header loop skips.
        while (m_pos < m_text.size() && m_text[m_pos] != '\r' && m_pos - start < kMaxLine)
            ++m_pos;
        std::string line = m_text.substr(start, m_pos - start);
        if (m_pos < m_text.size()) {
            if (m_text[m_pos] == '\r')
                ++m_pos;
            else
                m_failed = true;
        }
        // A line is text: it ends at a zero byte.
        line.resize(std::strlen(line.c_str()));
        return line;
    }

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

bool LooksLikeHttp(const std::string& line)
{
    // Matched anywhere in the line and case-sensitively: "HTTP/1.1 200 OK" passes by "HTTP", and
    // so does any line containing "POST".
    static const char* const kMarks[] = {"GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS", "HTTP"};
    for (const char* mark : kMarks) {
        if (line.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

std::string NextWord(const std::string& line, std::size_t& pos)
{
    // Words are split on spaces only. Example: "HTTP/1.1 200 OK" gives "HTTP/1.1", then "200",
    // then "OK".
    const std::size_t begin = line.find_first_not_of(' ', pos);
    if (begin == std::string::npos) {
        pos = line.size();
        return std::string();
    }
    std::size_t end = line.find(' ', begin);
    if (end == std::string::npos)
        end = line.size();
    pos = end;
    return line.substr(begin, end - begin);
}

void ToLowerAscii(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

// Leading decimal digits; anything else (a sign included) gives 0.
std::size_t ParseLength(const std::string& text)
{
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        const std::size_t digit = static_cast<std::size_t>(c - '0');
        // Saturates: a value past size_t's range gives the maximum, which is never shorter than
        // the body and so never cuts it.
        if (value > (std::numeric_limits<std::size_t>::max() - digit) / 10)
            return std::numeric_limits<std::size_t>::max();
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

int CPublicTool::ParseHttpPacket(const std::string& packet, std::string& first, std::string& second,
                                 HeaderMap& headers, std::string& body, int* headLength, std::string* rest) const
{
    if (packet.empty())
        return -1;

    CLineReader reader(packet);
    const std::string firstLine = reader.Next();
    if (!LooksLikeHttp(firstLine)) {
        PLINTH_LOG_INFO(kPublicToolLogger, "packet is not http %s", firstLine.c_str());
        return -1;
    }
    PLINTH_LOG_INFO(kPublicToolLogger, "recieve http request %s", firstLine.c_str());

    std::size_t pos = 0;
    first = NextWord(firstLine, pos);
    second = NextWord(firstLine, pos);

    for (;;) {
        // The head ends at a line that is empty or all blanks (here the lone "\n" left after the
        // previous '\r'), at the end of the text, or after the reader failed on an overlong line.
        const std::string raw = reader.Next();
        const std::size_t start = raw.find_first_not_of("\r\n ");
        if (start == std::string::npos)
            break;
        const std::size_t colon = raw.find(':', start);
        // A line with no colon, or one starting with its colon, fails the whole parse.
        if (colon == std::string::npos || colon == start)
            return -1;
        std::string name = raw.substr(start, colon - start);
        // Every colon and space after the name is skipped: "Content-Length:  12" gives "12". A
        // later line with the same name replaces the earlier one.
        const std::size_t valueStart = raw.find_first_not_of(": ", colon);
        std::string value = valueStart == std::string::npos ? std::string() : raw.substr(valueStart);
        ToLowerAscii(name);
        ToLowerAscii(value);
        headers[name] = value;
    }

    const auto length = headers.find("content-length");
    const std::size_t contentLength = length == headers.end() ? 0 : ParseLength(length->second);
    const std::size_t blank = packet.find("\r\n\r\n");
    // head is 0 when there is no empty line, and then no body is taken at all.
    const std::size_t head = blank == std::string::npos ? 0 : blank + 4;
    if (headLength)
        *headLength = static_cast<int>(head);
    if (head > 4) {
        std::size_t bodyBytes = packet.size() - head;
        // Example: Content-Length 5 with 8 bytes after the head gives a 5-byte body and 3 bytes in
        // `rest`. Content-Length 0, or none, takes all 8.
        if (contentLength != 0 && contentLength < bodyBytes) {
            if (rest)
                rest->append(packet, head + contentLength, std::string::npos);
            bodyBytes = contentLength;
        }
        body.append(packet, head, bodyBytes);
    }
    return 0;
}

} // namespace rpc_protobuf
