/*
 * Runs HttpPostBinaryData against a simulated central server and against raw loopback sockets,
 * checking what is sent, what is appended to the reply and which codes come back. The result is a
 * libcurl code, and httpCode changes only once a status arrives. The HttpQuit tests cover
 * HttpBeginQuit and HttpEndQuit. CHeldHttpPeer keeps a transfer open until released, Post runs the
 * transfer on another thread, and the fixture ends any quit after each test.
 */
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"

#include "LogCapture.h"

#include "sitesim/CentralServer.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using rpc_protobuf::HttpPostBinaryData;

// Headers are "name:value" lines; the session ID is sent with an empty value.
const std::vector<std::string> kVersionHeaders = {"brnMethodName:GetProtocolVersion", "brnClient:3",
                                                  "brnSessionID:"};

TEST(HttpPostBinaryData, AppendsTheWholeReply)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    // The reply starts non-empty to show that the raw reply (status line, headers and body) is
    // appended after the existing text.
    std::string reply = "before|";
    int httpCode = -1;
    ASSERT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), kVersionHeaders, nullptr, 0, reply, httpCode));
    EXPECT_EQ(200, httpCode);
    ASSERT_EQ(0u, reply.rfind("before|HTTP/1.1 200 OK\r\n", 0)) << reply;
    const std::size_t head = reply.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, head);
    EXPECT_NE(std::string::npos, reply.substr(0, head).find("Content-Length: 16"));
    // The body is whatever follows the 4-character "\r\n\r\n" separator.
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
    // The body must contain a zero byte, or the test would not show that the given size is used
    // instead of a length taken from the text.
    ASSERT_NE(std::string::npos, body.find('\0'));

    std::string reply;
    int httpCode = -1;
    ASSERT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), {"brnMethodName:Login", "brnClient:3", "brnSessionID:"},
                                    body.data(), body.size(), reply, httpCode));
    const auto requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    ASSERT_TRUE(requests[0].message);
    // The server decoded the request as a LoginReq. Equal name and password mean no byte after a
    // zero was lost.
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
    // This confirms libcurl asked for "100-continue", so an interim 100 response was possible. The
    // reply must still begin with the final 200 line.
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
    // A 503 is still a completed transfer: the result is 0, and httpCode and reply carry the
    // status.
    EXPECT_EQ(0, HttpPostBinaryData(server.ServiceUrl(), kVersionHeaders, nullptr, 0, reply, httpCode));
    EXPECT_EQ(503, httpCode);
    EXPECT_EQ(0u, reply.rfind("HTTP/1.1 503 ", 0));
}

TEST(HttpPostBinaryData, ConnectionRefusedLeavesStatusAlone)
{
    // The socket is bound but never listens, so the port exists and a connection to it is refused.
    // It stays open until the end so no other listener can take the port.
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
    // The call returns libcurl's code, leaves httpCode and reply untouched, and logs exactly one
    // line under "HTTPERROR".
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
    // A line break inside a header value would add a second header. The call must fail before any
    // request reaches the server.
    EXPECT_NE(0, HttpPostBinaryData(server.ServiceUrl(),
                                    {"brnMethodName:GetProtocolVersion", "brnSessionID:x\r\nbrnClient:3"}, nullptr, 0,
                                    reply, httpCode));
    EXPECT_TRUE(server.Requests().empty());
}

// An HTTP server on 127.0.0.1 for one request: it reads the request and
// holds its answer until the test releases it (or the peer goes).
class CHeldHttpPeer {
public:
    // If bind, listen or getsockname fails, m_url stays empty but the thread still starts; Serve
    // then gives up after its 30 s poll.
    CHeldHttpPeer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_listener, 4) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        m_thread = std::thread([this] { Serve(); });
    }
    // Setting m_going under the lock lets a waiting Serve leave without answering. The join comes
    // before close, so the thread is done with the listener.
    ~CHeldHttpPeer()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_going = true;
        }
        m_wake.notify_all();
        m_thread.join();
        ::close(m_listener);
    }

    const std::string& Url() const { return m_url; }
    // Waits (bounded) until the whole request is in.
    bool Received()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // Returns false if the whole request has not arrived within 30 s.
        return m_wake.wait_for(guard, std::chrono::seconds(30), [this] { return m_received; });
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_released = true;
        }
        m_wake.notify_all();
    }

private:
    void Serve()
    {
        // Serves only the first connection, and waits at most 30 s for it.
        pollfd entry{m_listener, POLLIN, 0};
        if (::poll(&entry, 1, 30000) != 1)
            return;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        std::string request;
        char buffer[4096];
        for (;;) {
            // The request is whole once the end of the head is found and the bytes after it reach
            // Content-Length. For example, a head ending at offset 120 with "Content-Length: 1"
            // needs 125 bytes. The header must be spelled exactly "Content-Length: ".
            const std::size_t head = request.find("\r\n\r\n");
            const std::size_t length = request.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos &&
                request.size() >= head + 4 + std::stoul(request.substr(length + 16)))
                break;
            pollfd data{fd, POLLIN, 0};
            // A poll timeout, a read error or a closed peer all end serving without an answer.
            const ssize_t got = ::poll(&data, 1, 30000) == 1 ? ::read(fd, buffer, sizeof buffer) : -1;
            if (got <= 0) {
                ::close(fd);
                return;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::unique_lock<std::mutex> guard(m_lock);
        m_received = true;
        m_wake.notify_all();
        // Holds the answer for up to 60 s, until Release or the destructor. A reply is written
        // only after Release.
        m_wake.wait_for(guard, std::chrono::seconds(60), [this] { return m_released || m_going; });
        if (m_released) {
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
            (void)!::write(fd, reply.data(), reply.size());
        }
        guard.unlock();
        ::close(fd);
    }

    int m_listener = -1;
    std::string m_url;
    std::mutex m_lock;
    std::condition_variable m_wake;
    // The three flags are guarded by m_lock and signalled through m_wake in both directions:
    // m_received wakes the test, m_released and m_going wake Serve.
    bool m_received = false;
    bool m_released = false;
    bool m_going = false;
    std::thread m_thread;
};

// Fields start at -1 so a result or status that was never set is visible.
struct Outcome {
    int result = -1;
    int httpCode = -1;
    std::string reply;
};

std::future<Outcome> Post(const std::string& url)
{
    // url is captured by value because the task may outlive the caller's string.
    return std::async(std::launch::async, [url] {
        Outcome outcome;
        // The transfer's own limit is far beyond the test.
        outcome.result = HttpPostBinaryData(url, kVersionHeaders, "x", 1, outcome.reply, outcome.httpCode, 60000);
        return outcome;
    });
}

class HttpQuit : public ::testing::Test {
protected:
    // Ends any quit that a failed assertion left running, so it cannot affect later tests.
    void TearDown() override { rpc_protobuf::HttpEndQuit(); }
};

// The quit ends a transfer whose server stays silent once the grace is over,
// whether it began before the quit or after: the transfer's own time-out
// never runs out, the server still holds its answer. That server is gone for
// the quit: a later transfer to it is not even started.
TEST_F(HttpQuit, ATransferTheServerHoldsEndsAfterTheGrace)
{
    for (const bool startedFirst : {true, false}) {
        SCOPED_TRACE(startedFirst ? "running when the quit began" : "started after the quit began");
        CHeldHttpPeer peer;
        lwtest::CLogCapture log("HTTPERROR");
        std::future<Outcome> transfer;
        if (startedFirst) {
            transfer = Post(peer.Url());
            ASSERT_TRUE(peer.Received());
            // The quit begins only once the peer holds the full request.
            rpc_protobuf::HttpBeginQuit(100);
        } else {
            rpc_protobuf::HttpBeginQuit(100);
            transfer = Post(peer.Url());
            ASSERT_TRUE(peer.Received());
        }
        const Outcome ended = transfer.get();
        // The transfer ends with libcurl's abort-by-callback code, and httpCode is never set.
        EXPECT_EQ(42, ended.result); // CURLE_ABORTED_BY_CALLBACK
        EXPECT_EQ(-1, ended.httpCode);
        EXPECT_TRUE(log.Contains("The quit ended a transfer to " + peer.Url())) << log.Messages().size();

        // A new transfer to the same URL fails at once with the same code and is logged as skipped
        // rather than ended.
        const Outcome skipped = Post(peer.Url()).get();
        EXPECT_EQ(42, skipped.result);
        EXPECT_TRUE(log.Contains("The quit skipped a transfer to " + peer.Url())) << log.Messages().size();
        // Ended on every pass so the next pass starts with no quit in force.
        rpc_protobuf::HttpEndQuit();
    }
}

// Within the grace a transfer goes on (the log-out at exit when the server
// answers), and once the quit is over transfers wait as before.
TEST_F(HttpQuit, ATransferAnsweredWithinTheGraceCompletes)
{
    struct Case {
        const char* what;
        std::function<void()> quit;
    };
    const std::vector<Case> cases = {
        {"the quit's grace not yet over", [] { rpc_protobuf::HttpBeginQuit(60000); }},
        {"a quit that ended",
         [] {
             // A zero grace followed by the end of the quit must leave transfers running normally.
             rpc_protobuf::HttpBeginQuit(0);
             rpc_protobuf::HttpEndQuit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHeldHttpPeer peer;
        c.quit();
        std::future<Outcome> transfer = Post(peer.Url());
        ASSERT_TRUE(peer.Received());
        // Released while the transfer waits, so it must complete with 200 and the body "ok".
        peer.Release();
        const Outcome ended = transfer.get();
        EXPECT_EQ(0, ended.result);
        EXPECT_EQ(200, ended.httpCode);
        EXPECT_NE(std::string::npos, ended.reply.find("\r\n\r\nok"));
        rpc_protobuf::HttpEndQuit();
    }
}

} // namespace
