/*
 * Drives the site simulator's central server through the SPMClient RPC client classes. Each
 * fixture test starts a CCentralServer, points a CSPMRpcChannel at its service URL, and calls it
 * through the generated ClientService stub; LogIn stores the returned session on the channel for
 * later calls. Tests inject failures with SetFault keyed by RPC name, read back recorded requests,
 * swap handlers through Registry, and change site data through Site(). Two tests stand apart: one
 * runs the simulator program as a child process, and one checks the stay computation of
 * CCentralSite's passage records directly.
 */
#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/RpcRegistry.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"

#include "vuzi_interface.pb.h"

#include "sitesim/ResponseUtil.h"
#include "sitesim/SiteDescription.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using rpc_protobuf::CSPMRpcChannel;
using rpc_protobuf::CSPMRpcController;
using sitesim::Fault;

pi::LoginReq MakeLogin(const std::string& name, const std::string& password)
{
    pi::LoginReq request;
    request.set_name(name);
    // The password is sent as a double digest: Md5UpperHex of the password, followed by the user
    // name reversed ("admin" gives "nimda"), passed through Md5UpperHex again.
    request.set_password(Md5UpperHex(Md5UpperHex(password) + std::string(name.rbegin(), name.rend())));
    request.set_address("127.0.0.1");
    request.set_port(80);
    request.set_url("");
    request.set_mode(pi::LoginReq::Normal);
    return request;
}

class CentralServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a freshly started server, so faults, sessions and handler changes never
        // carry into the next test.
        ASSERT_TRUE(server.Start());
        // The channel must know the URL before the stub makes any call.
        channel.SetUrl(server.ServiceUrl());
    }

    // The version call's result code; -2 when the exchange failed.
    int CallVersion()
    {
        CSPMRpcController controller;
        pi::GetProtocolVersionReq request;
        pi::GetProtocolVersionRsp response;
        stub.GetProtocolVersion(&controller, &request, &response, nullptr);
        return controller.Failed() ? -2 : response.response_info().error_code();
    }

    void LogIn()
    {
        CSPMRpcController controller;
        const pi::LoginReq request = MakeLogin("admin", "Admin12345");
        pi::LoginRsp response;
        stub.Login(&controller, &request, &response, nullptr);
        ASSERT_FALSE(controller.Failed());
        ASSERT_EQ(pi::CMS_SUCCESSED, response.response_info().error_code());
        // Later stub calls carry this session through the channel; the member keeps a copy for
        // requests that also put it in the message body, such as QueryLogs.
        channel.SetSessionId(response.login_info().session_id());
        session = response.login_info().session_id();
    }

    // One page of the operation (3200) or system (4200) logs; minor type 0: all.
    pi::QueryOperationLogByPageRsp QueryLogs(pi::SystemLogParam::Type kind, int page, int size, unsigned minor = 0,
                                             std::uint64_t start = 0)
    {
        CSPMRpcController controller;
        pi::QueryOperationLogByPageReq request;
        request.set_page(page);
        request.set_page_size(size);
        request.set_sessionid(session);
        pi::SystemLogParam* param = request.mutable_logparam();
        param->set_main_type(kind);
        // Minor type 0 adds no filter, so every minor type of the main kind is returned.
        if (minor != 0)
            param->add_minor_type(minor);
        param->set_start_time(start);
        // With a start time, the window is one hour, from start to start + 3600; with start 0,
        // both ends are 0.
        param->set_end_time(start == 0 ? 0 : start + 3600);
        pi::QueryOperationLogByPageRsp response;
        stub.QueryOperationLogByPage(&controller, &request, &response, nullptr);
        EXPECT_FALSE(controller.Failed());
        return response;
    }

    sitesim::CCentralServer server;
    std::string session;
    // channel is declared before stub, so it is constructed first and the stub's pointer to it is
    // valid from the start.
    CSPMRpcChannel channel;
    pi::ClientService_Stub stub{&channel};
};

// Every RPC with an empty request and a session the server never gave out:
// the fifteen the console never calls are answered CMS_FAILED, the log-in
// ones are served, every other one refuses the session.
TEST_F(CentralServerTest, ChecksSessionsAndAnswersUncalledRpcsWithCmsFailed)
{
    // The 57 methods minus these 15 leave the 42 that the count at the end expects.
    const std::set<std::string> uncalled = {
        "GetOnlineUsersByPage", "GetAlarmOutputsByPage", "GetVehicleListByPage", "GetVehicleListSimpleInfo",
        "GetParkingVehicleListByPage", "GetParkingLotVehicleListByPage", "GetVAGServer", "GetVRMServer",
        "GetCmsEsStartBaseInfo", "GetAllEventEmailTemplates", "GetAllEventScheduleTemplates", "GetEventType",
        "GetAllCompanyTypes", "GetSystemEmailConfig", "GetMatchingRule"};
    const std::set<std::string> logIn = {"Login", "LoginWithVerifyCode", "GetVerifyCode", "GetProtocolVersion"};
    // A well-formed 32-character session that the server never issued.
    channel.SetSessionId("0123456789ABCDEF0123456789ABCDEF");

    const google::protobuf::ServiceDescriptor* service = pi::ClientService::descriptor();
    // Pins the method count, so an added or removed RPC changes this test rather than slipping
    // past the two name sets.
    ASSERT_EQ(57, service->method_count());
    int called = 0;
    for (int i = 0; i < service->method_count(); ++i) {
        const google::protobuf::MethodDescriptor* method = service->method(i);
        SCOPED_TRACE(method->name());
        auto* factory = google::protobuf::MessageFactory::generated_factory();
        // Request and response types are known only from the descriptor, so empty messages come
        // from the generated factory's prototypes.
        std::unique_ptr<google::protobuf::Message> request(factory->GetPrototype(method->input_type())->New());
        std::unique_ptr<google::protobuf::Message> response(factory->GetPrototype(method->output_type())->New());
        sitesim::FillRequired(*request);
        CSPMRpcController controller;
        channel.CallMethod(method, &controller, request.get(), response.get(), nullptr);
        // Even refusals must arrive as a readable response; a failed controller means the exchange
        // itself broke.
        ASSERT_FALSE(controller.Failed());
        const auto* info = response->GetDescriptor()->FindFieldByName("response_info");
        // Reflection reads the response_info field without knowing the concrete response type. The
        // reference dynamic_cast throws if that field holds some other message type.
        const auto& responseInfo = dynamic_cast<const pi::ResponseInfo&>(response->GetReflection()->GetMessage(*response, info));
        const int code = responseInfo.error_code();
        if (uncalled.count(method->name())) {
            EXPECT_EQ(pi::CMS_FAILED, code);
            continue;
        }
        ++called;
        // The log-in RPCs need no session, so only the refusal code is ruled out for them; their
        // other answers are not checked here.
        if (logIn.count(method->name()))
            EXPECT_NE(pi::CMS_USERSESSION_NOT_EXIST, code);
        else
            EXPECT_EQ(pi::CMS_USERSESSION_NOT_EXIST, code);
    }
    EXPECT_EQ(42, called);
}

TEST_F(CentralServerTest, FaultOnPageNAppliesToThatPageOnly)
{
    LogIn();
    // The fault is tied to page 2 of GetCamerasByPage and is not used up: the second request for
    // page 2 fails again, while pages 1 and 3 succeed.
    Fault fault = Fault::Make(Fault::Kind::ErrorCode);
    fault.errorCode = pi::CMS_DB_EXCEPTION;
    fault.page = 2;
    server.SetFault("GetCamerasByPage", fault);
    std::vector<int> codes;
    for (int page : {1, 2, 3, 2}) {
        CSPMRpcController controller;
        pi::GetCamerasReq request;
        request.set_page(page);
        request.set_page_size(20);
        pi::GetCameraRsp response;
        stub.GetCamerasByPage(&controller, &request, &response, nullptr);
        codes.push_back(controller.Failed() ? -2 : response.response_info().error_code());
    }
    EXPECT_EQ((std::vector<int>{0, pi::CMS_DB_EXCEPTION, 0, pi::CMS_DB_EXCEPTION}), codes);
}

TEST_F(CentralServerTest, RefusesUnknownClientsMethodsAndBodies)
{
    // Each case posts raw headers and a body without the channel. status is the expected HTTP
    // status, and parsed tells whether the recorded request holds a decoded message.
    const struct {
        const char* name;
        std::vector<std::string> headers;
        std::string body;
        int status;
        bool parsed;
    } cases[] = {
        {"client type other than 3", {"brnMethodName:GetProtocolVersion", "brnClient:4", "brnSessionID:"}, "", 400,
         true},
        {"unknown method", {"brnMethodName:NoSuchRpc", "brnClient:3", "brnSessionID:"}, "", 404, false},
        {"body that does not parse", {"brnMethodName:GetCamerasByPage", "brnClient:3", "brnSessionID:"}, "\x08", 200,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        std::string reply;
        int status = 0;
        ASSERT_EQ(0, rpc_protobuf::HttpPostBinaryData(server.ServiceUrl(), c.headers, c.body.data(), c.body.size(),
                                                      reply, status));
        EXPECT_EQ(c.status, status);
        const auto requests = server.Requests();
        // A request is recorded whether or not it is refused, so after ClearRequests the count is
        // 1 in every case.
        ASSERT_EQ(1u, requests.size()); // recorded all the same
        EXPECT_EQ(c.parsed, requests[0].message != nullptr);
    }
    // The body that did not parse is answered as a parameter error.
    pi::GetCameraRsp response;
    std::string reply;
    int status = 0;
    // The bad body is posted again because the loop kept no reply; ReadReply then decodes the
    // answer as a GetCamerasByPage response.
    rpc_protobuf::HttpPostBinaryData(server.ServiceUrl(), cases[2].headers, "\x08", 1, reply, status);
    ASSERT_TRUE(CSPMRpcChannel::ReadReply(reply, "GetCamerasByPage", response));
    EXPECT_EQ(pi::CMS_PARAM_ERROR, response.response_info().error_code());
}

TEST_F(CentralServerTest, AppliesFaultsAfterSkipForTimes)
{
    // skip 1 lets the first call through and times 2 applies the fault to the next two, after
    // which calls pass again: codes 0, error, error, 0.
    Fault fault = Fault::Make(Fault::Kind::ErrorCode);
    fault.errorCode = pi::CMS_DB_EXCEPTION;
    fault.skip = 1;
    fault.times = 2;
    server.SetFault("GetProtocolVersion", fault);
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i)
        codes.push_back(CallVersion());
    EXPECT_EQ((std::vector<int>{0, pi::CMS_DB_EXCEPTION, pi::CMS_DB_EXCEPTION, 0}), codes);
}

// The total field carries 4 after a wrong password and 0 otherwise. The successful log-in in
// between resets the count, so the fourth step repeats the second step's 4.
TEST_F(CentralServerTest, LogInCountsFailedTries)
{
    const struct {
        const char* name;
        pi::LoginReq request;
        int code;
        int total;
    } steps[] = {
        {"unknown user", MakeLogin("nobody", "x"), pi::CMS_USERNAME_ERROR, 0},
        {"wrong password", MakeLogin("admin", "wrong"), pi::CMS_PWD_ERROR, 4},
        {"right password", MakeLogin("admin", "Admin12345"), pi::CMS_SUCCESSED, 0},
        {"wrong again, tries reset", MakeLogin("admin", "wrong"), pi::CMS_PWD_ERROR, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        CSPMRpcController controller;
        pi::LoginRsp response;
        stub.Login(&controller, &step.request, &response, nullptr);
        ASSERT_FALSE(controller.Failed());
        EXPECT_EQ(step.code, response.response_info().error_code());
        EXPECT_EQ(step.total, response.response_info().total());
        // Only a successful log-in returns a session id, and it is 32 characters long.
        EXPECT_EQ(step.code == pi::CMS_SUCCESSED, response.login_info().session_id().size() == 32);
    }
    // Four more failures recorded directly on the site, on top of the last wrong try, lock the
    // account, so even the right password is then refused.
    for (int i = 0; i < 4; ++i)
        server.Site().CountFailedLogin("admin");
    CSPMRpcController controller;
    const pi::LoginReq request = MakeLogin("admin", "Admin12345");
    pi::LoginRsp response;
    stub.Login(&controller, &request, &response, nullptr);
    EXPECT_EQ(pi::CMS_USER_LOCKED, response.response_info().error_code());
}

TEST_F(CentralServerTest, LogsAreSearchedByKindAndPageWithTheSessionsAmongThem)
{
    // The generated site: operation and system logs alternate, of known types.
    const pi::QueryOperationLogByPageRsp operations = QueryLogs(pi::SystemLogParam::OperationlogType, 2, 4);
    // This first query runs before LogIn, while the session is still empty.
    EXPECT_EQ(pi::CMS_USERSESSION_NOT_EXIST, operations.response_info().error_code()) << "a session is needed";
    LogIn();
    const std::string first = session;
    // Page 2 of size 4 covers the fifth to eighth of the 10 operation logs.
    pi::QueryOperationLogByPageRsp page = QueryLogs(pi::SystemLogParam::OperationlogType, 2, 4);
    ASSERT_EQ(pi::CMS_SUCCESSED, page.response_info().error_code());
    EXPECT_EQ(10, page.response_info().total());
    ASSERT_EQ(4, page.logs_info_array_size());
    EXPECT_EQ("OL00000009", page.logs_info_array(0).operation_log_id());
    EXPECT_EQ(2300u, page.logs_info_array(0).minor_type()) << "a plate corrected";
    EXPECT_EQ("B-SM 0005", page.logs_info_array(0).element_info().name());

    // The log-in and, after a log-off, its log-off are the server's own system logs.
    CSPMRpcController controller;
    pi::LogoutReq logout;
    logout.set_session_id(first);
    pi::LogoutRsp loggedOut;
    stub.Logout(&controller, &logout, &loggedOut, nullptr);
    ASSERT_EQ(pi::CMS_SUCCESSED, loggedOut.response_info().error_code());
    LogIn();
    // System logs made by the server carry the current time, so the window starts ten minutes back
    // and runs from now - 600 to now + 3000.
    const std::uint64_t now = static_cast<std::uint64_t>(std::time(nullptr));
    for (const unsigned minor : {10000u, 10001u}) {
        SCOPED_TRACE(minor);
        page = QueryLogs(pi::SystemLogParam::SystemType, 1, 10, minor, now - 600);
        ASSERT_EQ(pi::CMS_SUCCESSED, page.response_info().error_code());
        EXPECT_EQ(minor == 10000u ? 2 : 1, page.response_info().total());
        EXPECT_EQ(1, page.logs_info_array(0).user_id());
        EXPECT_EQ("127.0.0.1", page.logs_info_array(0).operation_ip());
    }
    // Start 1 gives the window 1 to 3601.
    page = QueryLogs(pi::SystemLogParam::SystemType, 1, 10, 10005u, 1);
    EXPECT_EQ(pi::CMS_SELECT_NONE, page.response_info().error_code()) << "nothing in that hour";
}

TEST_F(CentralServerTest, PagesCameras)
{
    // With 400 cameras and ids expected from 1, page 2 of 200 starts at 201 and page 2 of 150 at
    // 151. Page 3 of 200 lies past the end yet still succeeds with no entries, while page 0 and
    // page size 0 are parameter errors.
    server.Site().SetCameraCount(400);
    LogIn();
    const struct {
        int page;
        int pageSize;
        int code;
        int count;
        int firstId;
    } cases[] = {
        {1, 200, pi::CMS_SUCCESSED, 200, 1},
        {2, 200, pi::CMS_SUCCESSED, 200, 201},
        {3, 200, pi::CMS_SUCCESSED, 0, 0},
        {2, 150, pi::CMS_SUCCESSED, 150, 151},
        {0, 200, pi::CMS_PARAM_ERROR, 0, 0},
        {1, 0, pi::CMS_PARAM_ERROR, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " of " << c.pageSize);
        CSPMRpcController controller;
        pi::GetCamerasReq request;
        request.set_page(c.page);
        request.set_page_size(c.pageSize);
        pi::GetCameraRsp response;
        stub.GetCamerasByPage(&controller, &request, &response, nullptr);
        ASSERT_FALSE(controller.Failed());
        EXPECT_EQ(c.code, response.response_info().error_code());
        ASSERT_EQ(c.count, response.info_array_size());
        if (c.count > 0)
            EXPECT_EQ(c.firstId, response.info_array(0).id());
    }
}

// Holds each version request until `kParallel` of them are inside at once.
struct Rendezvous {
    // Number of requests that must be inside the handler together before any may answer.
    static constexpr int kParallel = 16;
    // The state is static because the handler is registered as a plain function and carries none
    // of its own.
    static std::mutex lock;
    static std::condition_variable arrived;
    static int inside;

    static void Handler(sitesim::RpcContext&, const pi::GetProtocolVersionReq&, pi::GetProtocolVersionRsp& response)
    {
        std::unique_lock<std::mutex> guard(lock);
        ++inside;
        arrived.notify_all();
        // Each arrival wakes the waiters, and each waiter waits up to 20 s for the count to reach
        // 16. A server that handles requests one at a time leaves the first request waiting until
        // the timeout and answering CMS_INTERNAL_ERROR.
        const bool met = arrived.wait_for(guard, std::chrono::seconds(20), [] { return inside >= kParallel; });
        response.mutable_response_info()->set_error_code(met ? pi::CMS_SUCCESSED : pi::CMS_INTERNAL_ERROR);
    }
};
std::mutex Rendezvous::lock;
std::condition_variable Rendezvous::arrived;
int Rendezvous::inside = 0;

TEST_F(CentralServerTest, ServesManyConnectionsAtOnce)
{
    // Replaces the version handler of this server, so the sixteen client threads below are all
    // answered only if they are served at once.
    server.Registry().Add("GetProtocolVersion", &Rendezvous::Handler);
    // -3 marks an element that no thread wrote.
    std::vector<int> codes(Rendezvous::kParallel, -3);
    std::vector<std::thread> clients;
    for (int i = 0; i < Rendezvous::kParallel; ++i)
        clients.emplace_back([this, &codes, i] { codes[i] = CallVersion(); });
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(std::vector<int>(Rendezvous::kParallel, 0), codes);
}

TEST_F(CentralServerTest, StopEndsDelayedReplies)
{
    Fault fault;
    // A default fault given a five-minute delay holds the reply far longer than the test waits.
    fault.delay = std::chrono::minutes(5);
    server.SetFault("GetProtocolVersion", fault);
    int code = -3;
    std::thread client([this, &code] { code = CallVersion(); });
    // Polls for up to 1000 × 10 ms = 10 s until the server has recorded the request, so Stop runs
    // while the reply is being held.
    for (int i = 0; i < 1000 && server.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server.Stop();
    client.join();
    // Stop must end the held exchange, so the client sees a failed call (-2) instead of a reply
    // five minutes later.
    EXPECT_EQ(-2, code);
}

TEST(SitesimProgram, PrintsItsPortAndStopsOnTerm)
{
    QProcess program;
    // The program is started with --port 0, and the test learns the port it listens on from its
    // output.
    program.start(SITESIM_EXE, {"--port", "0"});
    ASSERT_TRUE(program.waitForStarted(10000));
    int port = 0;
    // Reads output lines until one starts with "port " and names a port; 10 s without output ends
    // the loop with port still 0.
    while (port == 0 && program.waitForReadyRead(10000)) {
        while (program.canReadLine()) {
            const QByteArray line = program.readLine().trimmed();
            if (line.startsWith("port "))
                port = line.mid(5).toInt();
        }
    }
    ASSERT_GT(port, 0);

    CSPMRpcChannel channel;
    // Builds the service URL from the printed port and the server's service path.
    channel.SetUrl("http://127.0.0.1:" + std::to_string(port) + sitesim::CCentralServer::kServicePath);
    pi::ClientService_Stub stub(&channel);
    CSPMRpcController controller;
    pi::GetProtocolVersionReq request;
    pi::GetProtocolVersionRsp response;
    stub.GetProtocolVersion(&controller, &request, &response, nullptr);
    EXPECT_FALSE(controller.Failed());
    EXPECT_EQ("1.0", response.data());

    program.terminate(); // SIGTERM
    ASSERT_TRUE(program.waitForFinished(10000));
    // A normal exit with code 0 shows the program handled SIGTERM and shut down, rather than being
    // ended by the signal, which QProcess reports as a crash.
    EXPECT_EQ(QProcess::NormalExit, program.exitStatus());
    EXPECT_EQ(0, program.exitCode());
}

// Pushed passages become records; an exit's stay, which the parking-duration
// search shows, runs from the plate's last entry into the same car park.
TEST(CentralSiteRecords, AnExitsStayRunsFromThePlatesLastEntryIntoItsCarPark)
{
    sitesim::CCentralSite central{sitesim::SiteDescription()};
    const auto add = [&central](const char* id, const char* plate, const char* lot, int type, std::int64_t time,
                                std::int64_t stay = 0) {
        sitesim::SitePassageRecord record;
        record.id = id;
        record.plate = plate;
        record.parkingLot = lot;
        record.passageType = type;
        record.passTime = time;
        record.stayTime = stay;
        central.AddPassageRecord(record);
    };
    add("IN-1", "AB 1", "PL1", 0, 1000);
    add("IN-2", "AB 1", "PL1", 0, 1100); // again, later
    add("IN-3", "AB 1", "PL2", 0, 1140); // elsewhere
    add("IN-4", "CD 2", "PL1", 0, 1150);
    // OUT-1's stay is 1152 - 1100 = 52. Of AB 1's entries into PL1, IN-2 is the last; the later
    // IN-3 is in PL2 and does not count, and the earlier IN-1 is superseded.
    add("OUT-1", "AB 1", "PL1", 1, 1152);
    // No entry exists for XY 9, so its stay remains 0.
    add("OUT-2", "XY 9", "PL1", 1, 1160);     // never entered
    // A stay given with the record is kept as 7, not recomputed as 1200 - 1150 = 50.
    add("OUT-3", "CD 2", "PL1", 1, 1200, 7); // its own stay
    const struct {
        const char* id;
        std::int64_t stay;
    } expected[] = {{"IN-1", 0}, {"IN-4", 0}, {"OUT-1", 52}, {"OUT-2", 0}, {"OUT-3", 7}};
    const auto index = central.Index();
    for (const auto& row : expected) {
        const auto& records = index->Site().passageRecords;
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&row](const sitesim::SitePassageRecord& r) { return r.id == row.id; });
        ASSERT_NE(found, records.end()) << row.id;
        EXPECT_EQ(found->stayTime, row.stay) << row.id;
    }
}

} // namespace
