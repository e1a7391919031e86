/*
 * Tests the protobuf RPC channel against a simulated central server on loopback. A generated
 * service stub sends each call through the channel as an HTTP POST, and the server records every
 * request it receives, so a test can check the header lines, the decoded request message and the
 * controller's state. Faults set per method on the server break an exchange in one chosen way,
 * while log captures and an assertion hook collect what the channel reported. The session id must
 * be set on the channel after Login returns it and before the calls that carry it. A controller
 * reused across calls reflects only the latest call.
 */
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"

#include "LogCapture.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/RpcRegistry.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using rpc_protobuf::CSPMRpcChannel;
using rpc_protobuf::CSPMRpcController;
using sitesim::Fault;

// Counts its runs.
class CCountingClosure : public google::protobuf::Closure {
public:
    // Each call adds one, so a test can tell whether the channel ran the done closure and how
    // often: two successful calls leave 2, and a failed call leaves the count unchanged.
    void Run() override { ++runs; }
    int runs = 0;
};

// Collects the expressions of failed assertions.
class CAssertions {
public:
    // Installs a hook that captures this object and keeps the hook it replaced so the destructor
    // can put it back; the object must outlive every report made while it is installed, and
    // instances should be destroyed in reverse order of creation.
    CAssertions()
    {
        // Only the expression text is kept, and file and line are dropped; the lock lets the hook
        // and Expressions run on different threads.
        m_previous = Plinth::AssertEx::SetReportHook([this](const char* expression, const char*, int) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_expressions.push_back(expression);
        });
    }
    ~CAssertions() { Plinth::AssertEx::SetReportHook(m_previous); }
    // Returns a copy taken under the lock, so the caller can compare it while more reports may
    // still arrive.
    std::vector<std::string> Expressions()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_expressions;
    }

private:
    // The hook that was active before this object, restored by the destructor.
    Plinth::AssertEx::ReportHook m_previous;
    std::mutex m_lock;
    std::vector<std::string> m_expressions;
};

// Builds a normal-mode login whose password field is hashed the way the server checks it; address,
// port and URL are fixed values.
pi::LoginReq MakeLogin(const std::string& name, const std::string& password)
{
    pi::LoginReq request;
    request.set_name(name);
    // The MD5 upper-hex digest of the password is followed by the name reversed and hashed again;
    // for "admin" the reversed part is "nimda".
    request.set_password(Md5UpperHex(Md5UpperHex(password) + std::string(name.rbegin(), name.rend())));
    request.set_address("127.0.0.1");
    request.set_port(80);
    request.set_url("");
    request.set_mode(pi::LoginReq::Normal);
    return request;
}

// A port on 127.0.0.1 that is bound but never listens: connections are refused.
class CDeadPort {
public:
    // Binding to port 0 on loopback lets the kernel choose a free port, which getsockname reads
    // back; since listen is never called, a connection to it is refused, and keeping the socket
    // open stops the port from being given out again until the destructor closes it.
    CDeadPort() : m_sock(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(m_sock, reinterpret_cast<sockaddr*>(&address), &length);
        // sin_port is in network byte order, so it is converted before being stored.
        m_port = ntohs(address.sin_port);
    }
    ~CDeadPort() { ::close(m_sock); }
    // Uses the same path as the live service, whose request line the header test checks, so only
    // the port differs from a working URL.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/vuzi/Service4ClientServlet/Service"; }

private:
    int m_sock;
    int m_port = 0;
};

// Login runs before any session is set and GetProtocolVersion after SetSessionId, so the first
// request must carry an empty brnSessionID and the second the session the first returned.
TEST(SPMRpcChannel, SendsTheHeaderLinesInOrder)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    CSPMRpcChannel channel;
    channel.SetUrl(server.ServiceUrl());
    pi::ClientService_Stub stub(&channel);

    const pi::LoginReq login = MakeLogin("admin", "Admin12345");
    pi::LoginRsp loginRsp;
    CSPMRpcController controller;
    // With no closure the test relies on the call having finished when the stub returns, since the
    // reply is read on the next line.
    stub.Login(&controller, &login, &loginRsp, nullptr);
    ASSERT_FALSE(controller.Failed()) << controller.ErrorText();
    ASSERT_EQ(pi::CMS_SUCCESSED, loginRsp.response_info().error_code());
    const std::string session = loginRsp.login_info().session_id();
    ASSERT_FALSE(session.empty());

    // Only possible after the login reply, which is where the session id comes from; request 1's
    // expected header depends on it.
    channel.SetSessionId(session);
    pi::GetProtocolVersionReq versionReq;
    pi::GetProtocolVersionRsp versionRsp;
    // The controller from the login is reused; its Failed state must describe this call alone.
    stub.GetProtocolVersion(&controller, &versionReq, &versionRsp, nullptr);
    ASSERT_FALSE(controller.Failed());

    const std::vector<sitesim::RecordedRequest> requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    // Pairs each recorded request index with the channel's own header lines in the order they must
    // appear.
    const struct {
        std::size_t request;
        std::vector<std::string> lines;
    } expected[] = {
        {0,
         {"Content-Type:application/octet-stream;charset=utf-8", "brnMethodName:Login", "brnClient:3",
          "brnSessionID:"}},
        {1,
         {"Content-Type:application/octet-stream;charset=utf-8", "brnMethodName:GetProtocolVersion", "brnClient:3",
          "brnSessionID:" + session}},
    };
    for (const auto& e : expected) {
        const sitesim::RecordedRequest& request = requests[e.request];
        EXPECT_EQ("POST /vuzi/Service4ClientServlet/Service HTTP/1.1", request.requestLine);
        std::vector<std::string> ours;
        for (const std::string& line : request.headerLines) {
            // rfind with position 0 is a starts-with test; it keeps only Content-Type and the brn
            // lines, in their order, so other headers in the request do not affect the comparison.
            if (line.rfind("Content-Type", 0) == 0 || line.rfind("brn", 0) == 0)
                ours.push_back(line);
        }
        EXPECT_EQ(e.lines, ours) << "request " << e.request;
    }
}

TEST(SPMRpcChannel, CallsTheStubEndToEnd)
{
    sitesim::CCentralServer server;
    // 450 cameras make page 3 at size 200 the last, short page: it starts at (3 - 1) * 200 + 1 =
    // 401 and ends at the site's 450, so 50 cameras.
    server.Site().SetCameraCount(450);
    ASSERT_TRUE(server.Start());
    CSPMRpcChannel channel;
    channel.SetUrl(server.ServiceUrl());
    pi::ClientService_Stub stub(&channel);

    CSPMRpcController controller;
    CCountingClosure done;
    const pi::LoginReq login = MakeLogin("admin", "Admin12345");
    pi::LoginRsp loginRsp;
    stub.Login(&controller, &login, &loginRsp, &done);
    ASSERT_FALSE(controller.Failed());
    channel.SetSessionId(loginRsp.login_info().session_id());

    pi::GetCamerasReq request;
    request.set_page(3);
    request.set_page_size(200);
    pi::GetCameraRsp response;
    stub.GetCamerasByPage(&controller, &request, &response, &done);
    ASSERT_FALSE(controller.Failed());
    // Both the login and the page call succeeded, and each ran the shared closure once.
    EXPECT_EQ(2, done.runs);
    EXPECT_EQ(pi::CMS_SUCCESSED, response.response_info().error_code());
    ASSERT_EQ(50, response.info_array_size()); // cameras 401 to 450
    EXPECT_EQ(401, response.info_array(0).id());
    EXPECT_EQ("CAM000401", response.info_array(0).index_code());

    const auto requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    ASSERT_TRUE(requests[1].message);
    // A reference dynamic_cast throws std::bad_cast if the server decoded the body as another
    // type, so this also proves the message type arrived intact.
    const auto& received = dynamic_cast<const pi::GetCamerasReq&>(*requests[1].message);
    EXPECT_EQ(3, received.page());
    EXPECT_EQ(200, received.page_size());
}

// Each case breaks one GetProtocolVersion exchange in its own way; every one must leave the
// controller failed with SPM_COMM_ERR, the closure not run, a given FromSPM log line, and
// libcurl's code in the HTTPERROR log only when the transfer itself failed.
TEST(SPMRpcChannel, EveryBrokenExchangeIsACommunicationError)
{
    // The head of a refused reply is logged, never its body.
    const std::string kStatusText = "recieve http response from SPM for method:GetProtocolVersion\r\n";
    // The logged head is the fixed text followed by the reply's status line.
    const std::string k500Text = kStatusText + "HTTP/1.1 500 Internal Server Error\r\n";
    const std::string k10Text = kStatusText + "HTTP/1.0 200 OK\r\n";
    const char* const kParseText = "parse protobuf failed for GetProtocolVersion";
    const char* const kNoReplyText = "Communication Error!method:GetProtocolVersion";
    auto fault = [](Fault::Kind kind) { return Fault::Make(kind); };
    Fault status500 = fault(Fault::Kind::HttpStatus);
    status500.httpStatus = 500;
    Fault unknownCode = fault(Fault::Kind::ErrorCode);
    unknownCode.errorCode = 10051; // not a value of ErrorCode
    // A default fault with only a delay: the server answers normally but 5 s late, past the 500 ms
    // time-out this case gets.
    Fault late;
    late.delay = std::chrono::seconds(5);
    using VersionHandler = void (*)(sitesim::RpcContext&, const pi::GetProtocolVersionReq&, pi::GetProtocolVersionRsp&);
    // Leaves the response empty, so the required response_info is absent and the reply does not
    // parse.
    const VersionHandler withoutResponseInfo = [](sitesim::RpcContext&, const pi::GetProtocolVersionReq&,
                                                  pi::GetProtocolVersionRsp&) {};
    // The data field alone is exactly kHttpMaxReplyBytes long, so the serialized reply, with its
    // tags and response_info, exceeds the bound and the channel refuses the excess write.
    const VersionHandler oversized = [](sitesim::RpcContext&, const pi::GetProtocolVersionReq&,
                                        pi::GetProtocolVersionRsp& response) {
        response.mutable_response_info()->set_error_code(pi::CMS_SUCCESSED);
        response.set_data(std::string(rpc_protobuf::kHttpMaxReplyBytes, 'v'));
    };

    const struct {
        const char* name;
        Fault fault;
        // The text the FromSPM log must contain after the failed call.
        std::string log;
        // When set, the channel is pointed at a refused port instead of the server.
        bool withoutServer;
        VersionHandler handler; // replaces the server's own answer
        int transferError;      // libcurl's code when the transfer itself failed, else 0
    } cases[] = {
        {"HTTP status 500", status500, k500Text, false, nullptr, 0},
        {"HTTP/1.0 status line", fault(Fault::Kind::Http10StatusLine), k10Text, false, nullptr, 0},
        {"empty body", fault(Fault::Kind::EmptyBody), kParseText, false, nullptr, 0},
        {"garbage body", fault(Fault::Kind::GarbageBody), kParseText, false, nullptr, 0},
        {"wrong key", fault(Fault::Kind::WrongKey), kParseText, false, nullptr, 0},
        {"missing required field", Fault(), kParseText, false, withoutResponseInfo, 0},
        {"error code that ErrorCode does not list", unknownCode, kParseText, false, nullptr, 0},
        {"cut body", fault(Fault::Kind::CutBody), kNoReplyText, false, nullptr, 18 /* partial file */},
        {"dropped connection", fault(Fault::Kind::DropConnection), kNoReplyText, false, nullptr, 52 /* got nothing */},
        {"reply after the time-out", late, kNoReplyText, false, nullptr, 28 /* time-out */},
        {"reply larger than the bound", Fault(), kNoReplyText, false, oversized, 23 /* write refused */},
        {"nothing listens", Fault(), kNoReplyText, true, nullptr, 7 /* could not connect */},
    };
    // Each case gets its own server, channel, captures and hook, so faults, handlers and logs do
    // not carry over to the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sitesim::CCentralServer server;
        ASSERT_TRUE(server.Start());
        server.SetFault("GetProtocolVersion", c.fault);
        if (c.handler)
            server.Registry().Add("GetProtocolVersion", c.handler);
        // Created in every case but used only when withoutServer is set.
        CDeadPort deadPort;
        CSPMRpcChannel channel;
        channel.SetUrl(c.withoutServer ? deadPort.Url() : server.ServiceUrl());
        // Short only where the time-out is what is tested; the oversized reply
        // gets room, since serving 64 MiB under the sanitizers on a loaded
        // machine can outlast 30 s and would end as a time-out instead.
        channel.SetTimeout(c.fault.delay.count() > 0 ? 500 : c.handler == oversized ? 180000 : 30000);
        pi::ClientService_Stub stub(&channel);

        // Both captures exist before the call, so every message the call logs on these channels is
        // seen.
        lwtest::CLogCapture log("FromSPM");
        lwtest::CLogCapture transport("HTTPERROR");
        CAssertions assertions;
        CSPMRpcController controller;
        CCountingClosure done;
        pi::GetProtocolVersionReq request;
        pi::GetProtocolVersionRsp response;
        stub.GetProtocolVersion(&controller, &request, &response, &done);

        EXPECT_TRUE(controller.Failed());
        EXPECT_EQ("SPM_COMM_ERR", controller.ErrorText());
        EXPECT_EQ(0, done.runs);
        EXPECT_TRUE(log.Contains(c.log)) << (log.Messages().empty() ? "nothing logged" : log.Messages().front());
        // Empty when the transfer did not fail, else exactly one line; the dropped connection
        // expects "Error Code is 52\r\n".
        EXPECT_EQ(c.transferError == 0 ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Error Code is " + std::to_string(c.transferError) +
                                                                  "\r\n"},
                  transport.Messages());
        // An HTTP reply's head ends in a blank line; its absence from every message shows the head
        // was logged without the part after it.
        for (const std::string& message : log.Messages())
            EXPECT_EQ(std::string::npos, message.find("\r\n\r\n")) << message;
        // Each broken exchange must report exactly one failed assertion, with the expression text
        // "0".
        EXPECT_EQ(std::vector<std::string>{"0"}, assertions.Expressions());

        // Only cases that kept the server's own handler are retried, since an installed handler
        // stays for the server's lifetime and the dead port has no server.
        if (!c.withoutServer && !c.handler) {
            // The same controller reports the next call's success.
            server.ClearFaults();
            stub.GetProtocolVersion(&controller, &request, &response, &done);
            EXPECT_FALSE(controller.Failed());
            EXPECT_EQ("OK", controller.ErrorText());
            // The failed call left the count at 0, so 1 means only this call ran it.
            EXPECT_EQ(1, done.runs);
            EXPECT_EQ("1.0", response.data());
        }
    }
}

TEST(SPMRpcChannel, ServerErrorCodeIsNoChannelFailure)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    // Built with the URL and an empty session id, so the request reaches the server without a
    // session.
    CSPMRpcChannel channel(server.ServiceUrl(), "");
    pi::ClientService_Stub stub(&channel);

    // No session: the server refuses with its own code.
    CSPMRpcController controller;
    pi::GetCamerasReq request;
    request.set_page(1);
    request.set_page_size(200);
    pi::GetCameraRsp response;
    stub.GetCamerasByPage(&controller, &request, &response, nullptr);
    // The HTTP exchange and the parse succeeded, so the channel reports no failure; the server's
    // refusal is found only in response_info.
    EXPECT_FALSE(controller.Failed());
    EXPECT_EQ(pi::CMS_USERSESSION_NOT_EXIST, response.response_info().error_code());
    EXPECT_EQ(0, response.info_array_size());
}

} // namespace

namespace {

// A reply whose HTTP head cannot be read is no reply: logged with the
// parser's answer, never parsed further.
TEST(SPMRpcChannel, AnUnreadableHttpHeadIsLoggedAndRefused)
{
    // Each reply is text whose HTTP head cannot be read, from nothing at all to header lines
    // without a usable colon.
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"nothing", ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n"},
        {"a header line without a colon", "HTTP/1.1 200 OK\r\nContent-Length 4\r\n\r\nbody"},
        {"a header line starting with its colon", "HTTP/1.1 200 OK\r\n: 4\r\n\r\nbody"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::CLogCapture log("FromSPM");
        pi::GetProtocolVersionRsp response;
        // ReadReply is called without a channel: it takes the raw reply text, the method name used
        // in its log line, and the message to fill.
        EXPECT_FALSE(CSPMRpcChannel::ReadReply(c.reply, "GetProtocolVersion", response));
        EXPECT_EQ(std::vector<std::string>{"parse http packet error -1"}, log.Messages());
        // Nothing was parsed, so the response stays as it was built.
        EXPECT_FALSE(response.has_response_info());
    }
}

} // namespace
