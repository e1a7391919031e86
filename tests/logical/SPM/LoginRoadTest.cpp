// Log-in, switch of user and log-out through the central-server manager
// against the test central server.
#include "logical/SPM/SPMManager.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"
#include "logical/User/WebserviceComm/SPMLoginParam.h"
#include "logical/User/WebserviceComm/SPMUserSession.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <tessel/ICmsManager.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using ParkingLot::CSPM;
using ParkingLot::CSPMManager;
using Param = tessel::ICmsManagerObserver::Param;

// Creates the program folder once per process and copies the benchmark database into it as
// ParkingLotClient before anything opens it; the folder is heap-allocated behind a function-local
// static, so it lasts for the whole run.
lwtest::TempProgramFolder& Folder()
{
    static lwtest::TempProgramFolder* s_folder = [] {
        auto* folder = new lwtest::TempProgramFolder;
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, folder->path() + "ParkingLotClient");
        return folder;
    }();
    return *s_folder;
}

// The process-wide web client; the tests read its session id to see which session a log-in, switch
// or log-out left behind.
rpc_protobuf::CSPMWebClient& WebClient()
{
    return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
}

// Stores every state notification it is handed. Each access holds the mutex, so Params returns a
// consistent copy even when notifications arrive on another thread.
class CRecorder : public tessel::ICmsManagerObserver {
public:
    void UpdateCmsManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back(param);
    }
    // Returns a copy, so callers can iterate without holding the lock while more notifications
    // arrive.
    std::vector<Param> Params()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_params;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.clear();
    }
    // Pumps the GUI thread until a notification of one of the types came.
    bool WaitFor(std::vector<int> types)
    {
        // Each poll drains the notify loop so queued notifications reach the recorder, then scans
        // every notification recorded so far. Earlier notifications count too, which is why tests
        // call Clear before the action they wait on.
        return lwtest::WaitUntil([&] {
            lwtest::DrainNotifyLoop();
            for (const Param& param : Params())
                for (int type : types)
                    if (param.type == type)
                        return true;
            return false;
        });
    }

private:
    std::mutex m_lock;
    std::vector<Param> m_params;
};

// Reduces a notification to {type, progress, error} so one EXPECT_EQ checks all three; a
// successful log-in reads {3, 100, 0}.
std::vector<int> Summary(const Param& param)
{
    return {param.type, param.progress, param.error};
}

std::size_t CountOf(const std::vector<sitesim::RecordedRequest>& requests, const std::string& method)
{
    std::size_t count = 0;
    for (const auto& request : requests)
        count += request.method == method ? 1 : 0;
    return count;
}

// Copies out the decoded bodies of one method's requests and skips requests without a body; the
// reference dynamic_cast throws std::bad_cast if a body has another type, so the test fails
// instead of reading the wrong message.
template <class Message>
std::vector<Message> MessagesOf(const std::vector<sitesim::RecordedRequest>& requests, const std::string& method)
{
    std::vector<Message> out;
    for (const auto& request : requests) {
        if (request.method == method && request.message)
            out.push_back(dynamic_cast<const Message&>(*request.message));
    }
    return out;
}

// One test central server, the work thread, the notify loop and the main-thread dispatcher are
// shared by the whole suite. Each test starts with no users, no current user and a single held
// server named site that points at that central server.
class LoginRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs first so the database file is in the program folder before any component opens it.
        Folder();
        ParkingLot::CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s_dispatcher = new ParkingLot::CBaseMainThreadSynch;
        s_dispatcher->Start();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(s_dispatcher);
        WebClient().Init();
        s_server = new sitesim::CCentralServer;
        ASSERT_TRUE(s_server->Start());
    }

    static void TearDownTestSuite()
    {
        // Stops the work thread before draining, so nothing new is queued during the drain. The
        // dispatcher is unhooked from the interface set before it is stopped and deleted.
        ParkingLot::CSPMWorkThread::Instance().Stop();
        lwtest::DrainNotifyLoop();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s_dispatcher->Stop();
        lwtest::ProcessQtEvents();
        delete s_dispatcher;
        delete s_server;
    }

    void SetUp() override
    {
        // Drops faults left by the previous test before anything talks to the server.
        s_server->ClearFaults();
        Manager().ClearSPM();
        ParkingLot::CUserManager::Instance().RemoveAllUsers();
        ParkingLot::CUserManager::Instance().SetCurrentUser(0);
        Manager().AddObserver(&m_recorder);
        m_spm = Manager().AddSPM("site", "127.0.0.1", Port());
        ASSERT_TRUE(m_spm);
        // Draining and then clearing the recorder and the request log keeps the add notification
        // and its requests out of every test's counts; SwitchUser's count of two shows the add
        // does notify.
        lwtest::DrainNotifyLoop();
        m_recorder.Clear();
        s_server->ClearRequests();
    }

    void TearDown() override
    {
        // Waits for in-flight requests to finish before the observer is removed.
        // RemoveObserverAndWait ensures the recorder, which is destroyed with the fixture,
        // receives nothing afterwards.
        ParkingLot::CSPMWorkThread::Instance().WaitForIdle();
        lwtest::ProcessQtEvents();
        lwtest::DrainNotifyLoop();
        Manager().RemoveObserverAndWait(&m_recorder);
        // Undoes the MAC address source that WithoutANetworkAdapterTheMacFallbackIsSent replaces,
        // so later tests do not see its fake list.
        rpc_protobuf::SPMUserSession::SetMacAddressSource({});
        ParkingLot::CUserManager::Instance().RemoveAllUsers();
        ParkingLot::CUserManager::Instance().SetCurrentUser(0);
        Manager().Clear();
    }

    static CSPMManager& Manager() { return CSPMManager::Instance(); }
    // Narrowed to the 16-bit port that AddSPM takes.
    static std::uint16_t Port() { return static_cast<std::uint16_t>(s_server->Port()); }

    // A log-in as the dialog makes it, waited for.
    bool LogIn(const std::string& user = "admin", const std::string& password = "Admin12345")
    {
        // Mode 2 is the user-name-and-password mode checked in PasswordFieldFollowsTheLogInMode. A
        // false return means nothing was posted.
        if (!Manager().Login(m_spm->GetID(), user, password, 2, "127.0.0.1", ""))
            return false;
        // Waits for type 3 or type 4: the success and failure notifications in these tests. A
        // failed log-in therefore also returns true, and callers check the recorded type.
        return m_recorder.WaitFor({3, 4});
    }

    static ParkingLot::CBaseMainThreadSynch* s_dispatcher;
    static sitesim::CCentralServer* s_server;
    CRecorder m_recorder;
    std::shared_ptr<CSPM> m_spm;
};

ParkingLot::CBaseMainThreadSynch* LoginRoadTest::s_dispatcher = nullptr;
sitesim::CCentralServer* LoginRoadTest::s_server = nullptr;

TEST_F(LoginRoadTest, LogInMakesTheServerAndTheUserCurrent)
{
    ASSERT_TRUE(LogIn());
    const auto params = m_recorder.Params();
    // Exactly one notification, because SetUp cleared the one from adding the server.
    ASSERT_EQ(1u, params.size());
    EXPECT_EQ((std::vector<int>{3, 100, 0}), Summary(params[0]));
    EXPECT_EQ(static_cast<int>(m_spm->GetID()), params[0].id);

    EXPECT_EQ(m_spm, Manager().GetCurrentSPM());
    EXPECT_TRUE(m_spm->IsLogin());
    EXPECT_TRUE(m_spm->IsLoginRequested());
    EXPECT_EQ(1, m_spm->GetNetZoneId());
    EXPECT_EQ("127.0.0.1", Manager().GetLocalAddress());
    tessel::WebServiceInfo info;
    ASSERT_TRUE(Manager().GetWebServiceInfo(info));
    EXPECT_EQ(WebClient().GetSessionId(), info.sessionId);
    // The session must exist on the server side, not just in the client.
    EXPECT_TRUE(s_server->Site().HasSession(info.sessionId));

    ParkingLot::UserInfoStruct user;
    ASSERT_TRUE(ParkingLot::CUserManager::Instance().GetCurrentUser(user));
    EXPECT_EQ(1, user.userId);
    EXPECT_EQ(static_cast<int>(m_spm->GetID()), user.cmsId);
    EXPECT_EQ("admin", user.userName);
    EXPECT_EQ("Admin12345", user.password);
    EXPECT_EQ(2, user.loginMode);
    EXPECT_EQ(info.sessionId, user.sessionId);

    // What went over the wire.
    const auto logins = MessagesOf<pi::LoginWithVerifyCodeReq>(s_server->Requests(), "LoginWithVerifyCode");
    ASSERT_EQ(1u, logins.size());
    // 8950 is the default client port, shown as SPMLoginParam::m_nClientPort at the end of this
    // file.
    EXPECT_EQ(8950, logins[0].request_info().port());
    EXPECT_EQ(s_server->ServiceUrl(), logins[0].request_info().url());
    // A log-in also asks for the protocol version, once.
    EXPECT_EQ(1u, CountOf(s_server->Requests(), "GetProtocolVersion"));
}

TEST_F(LoginRoadTest, FailedLogInsAreReportedWithTheirCodes)
{
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10002;
    // The case expects the remaining log-in count to equal total: 2 here, and 4 with total 4 in
    // FailedSwitchKeepsTheOldSessionAndItsServer.
    refused.total = 2;
    sitesim::Fault versionRefused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    versionRefused.errorCode = 10010;
    const struct {
        const char* name;
        const char* method;
        sitesim::Fault fault;
        std::vector<int> expected; // type, progress, error
        int remaining;
        bool versionRefused;
    } cases[] = {
        {"wrong password", "LoginWithVerifyCode", refused, {4, 100, 10002}, 2, false},
        {"no answer", "LoginWithVerifyCode", sitesim::Fault::Make(sitesim::Fault::Kind::DropConnection),
         {4, 100, 10051}, 5, false},
        {"version refused", "GetProtocolVersion", versionRefused, {4, 100, 10010}, 5, true},
    };
    // Rows run in sequence against the same held server, which works because every failure leaves
    // it neither logged in nor requested. The second row expects 5 remaining after the first left
    // 2, so each answer sets the count afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder.Clear();
        s_server->ClearFaults();
        // Faults are cleared first so only this row's fault is active.
        s_server->SetFault(c.method, c.fault);
        // Captured to tell whether the failed row replaced the web client's session.
        const std::string sessionBefore = WebClient().GetSessionId();
        ASSERT_TRUE(LogIn());
        const auto params = m_recorder.Params();
        ASSERT_EQ(1u, params.size());
        EXPECT_EQ(c.expected, Summary(params[0]));
        EXPECT_EQ(c.remaining, m_spm->GetRemainLoginTimes());
        EXPECT_FALSE(m_spm->IsLogin());
        EXPECT_FALSE(m_spm->IsLoginRequested());
        EXPECT_FALSE(Manager().GetCurrentSPM());
        ParkingLot::UserInfoStruct user;
        EXPECT_FALSE(ParkingLot::CUserManager::Instance().GetCurrentUser(user));
        // The server accepted the log-in of the last row: the web client keeps that session.
        if (c.versionRefused) {
            EXPECT_NE(sessionBefore, WebClient().GetSessionId());
            EXPECT_TRUE(s_server->Site().HasSession(WebClient().GetSessionId()));
        } else {
            EXPECT_EQ(sessionBefore, WebClient().GetSessionId());
        }
    }

    // 652 is the client's own code (no server sends it): reported with progress 0.
    m_recorder.Clear();
    // Feeds the result handler directly with an empty login result and error 652, which no server
    // path produces here.
    Manager().OnLoginResult(m_spm->GetID(), rpc_protobuf::SPMUserLogin(), "127.0.0.1", 2, "x", 652);
    ASSERT_TRUE(m_recorder.WaitFor({4}));
    // Unlike server errors, which report progress 100, this one reports progress 0.
    EXPECT_EQ((std::vector<int>{4, 0, 652}), Summary(m_recorder.Params().at(0)));
}

TEST_F(LoginRoadTest, ASecondLogInWhileOneIsUnderWayPostsNothing)
{
    sitesim::Fault slow;
    // A fault with only a delay keeps the first log-in in flight while the second call is made.
    slow.delay = std::chrono::milliseconds(200);
    s_server->SetFault("LoginWithVerifyCode", slow);
    ASSERT_TRUE(Manager().Login(m_spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
    // The refused call posts nothing; the final count of one LoginWithVerifyCode request shows
    // this.
    EXPECT_FALSE(Manager().Login(m_spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
    ASSERT_TRUE(m_recorder.WaitFor({3, 4}));
    // And once logged in, too.
    EXPECT_FALSE(Manager().Login(m_spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
    // Lets any late request reach the server before counting.
    ParkingLot::CSPMWorkThread::Instance().WaitForIdle();
    EXPECT_EQ(1u, CountOf(s_server->Requests(), "LoginWithVerifyCode"));
}

TEST_F(LoginRoadTest, SwitchOfUserClosesExactlyTheOldSession)
{
    ASSERT_TRUE(LogIn());
    const std::string oldSession = WebClient().GetSessionId();
    ASSERT_FALSE(oldSession.empty());
    m_recorder.Clear();
    // Clears the log so only the switch's own requests are counted below.
    s_server->ClearRequests();

    // As the switch dialog does it.
    Manager().ClearSPM();
    ParkingLot::CUserManager::Instance().RemoveAllUsers();
    m_spm = Manager().AddSPM("site", "127.0.0.1", Port());
    ASSERT_TRUE(m_spm);
    ASSERT_TRUE(Manager().SwitchUser(m_spm->GetID(), "operator1", "Operator1!", 2, Manager().GetLocalAddress(), ""));
    // Types 5 and 6 are the switch's success and failure notifications in these tests.
    ASSERT_TRUE(m_recorder.WaitFor({5, 6}));
    // The old session's logout may still be in flight after the notification, so the test waits
    // before reading the request log.
    ParkingLot::CSPMWorkThread::Instance().WaitForIdle();

    const auto params = m_recorder.Params();
    ASSERT_EQ(2u, params.size()); // the server added, then the switch
    EXPECT_EQ((std::vector<int>{5, 100, 0}), Summary(params[1]));
    const std::string newSession = WebClient().GetSessionId();
    EXPECT_NE(oldSession, newSession);
    EXPECT_TRUE(s_server->Site().HasSession(newSession));
    EXPECT_FALSE(s_server->Site().HasSession(oldSession));
    const auto logouts = MessagesOf<pi::LogoutReq>(s_server->Requests(), "Logout");
    ASSERT_EQ(1u, logouts.size());
    // The logout carries the old session id, so the switch ends exactly that session.
    EXPECT_EQ(oldSession, logouts[0].session_id());

    EXPECT_EQ(m_spm, Manager().GetCurrentSPM());
    ParkingLot::UserInfoStruct user;
    ASSERT_TRUE(ParkingLot::CUserManager::Instance().GetCurrentUser(user));
    EXPECT_EQ("operator1", user.userName);
    EXPECT_EQ(newSession, user.sessionId);
}

TEST_F(LoginRoadTest, FailedSwitchKeepsTheOldSessionAndItsServer)
{
    ASSERT_TRUE(LogIn());
    const std::string oldSession = WebClient().GetSessionId();
    sitesim::CCentralServer other;
    ASSERT_TRUE(other.Start());
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10002;
    // The target server refuses every log-in with 10002 and total 4, which the expected remaining
    // count of 4 mirrors.
    refused.total = 4;
    other.SetFault("LoginWithVerifyCode", refused);
    m_recorder.Clear();
    s_server->ClearRequests();

    Manager().ClearSPM();
    const std::shared_ptr<CSPM> target = Manager().AddSPM("other", "127.0.0.1", static_cast<std::uint16_t>(other.Port()));
    ASSERT_TRUE(target);
    ASSERT_TRUE(Manager().SwitchUser(target->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
    ASSERT_TRUE(m_recorder.WaitFor({5, 6}));
    ParkingLot::CSPMWorkThread::Instance().WaitForIdle();

    const auto params = m_recorder.Params();
    ASSERT_FALSE(params.empty());
    // Checks only the last notification, because the switch may post others first.
    EXPECT_EQ((std::vector<int>{6, 100, 10002}), Summary(params.back()));
    EXPECT_EQ(4, target->GetRemainLoginTimes());
    EXPECT_EQ(oldSession, WebClient().GetSessionId());
    EXPECT_TRUE(s_server->Site().HasSession(oldSession));
    EXPECT_EQ(0u, CountOf(s_server->Requests(), "Logout"));
    // A failed switch sends no logout to either server, so the old session stays open.
    EXPECT_EQ(0u, CountOf(other.Requests(), "Logout"));

    // The old session's requests go to its own server again.
    int error = 0;
    // The heartbeat is counted on s_server, not on other, which shows the web client points at the
    // old server again.
    EXPECT_TRUE(rpc_protobuf::SPMUserSession::OnlineHeartbeat(error));
    EXPECT_EQ(1u, CountOf(s_server->Requests(), "OnlineHeartbeat"));
}

TEST_F(LoginRoadTest, LogOutEndsTheSession)
{
    ASSERT_TRUE(LogIn());
    const std::string session = WebClient().GetSessionId();
    m_recorder.Clear();
    s_server->ClearRequests();

    // Logout changes local state before it returns; the lines up to the WaitForIdle check that
    // without waiting.
    EXPECT_TRUE(Manager().Logout(m_spm->GetID()));
    EXPECT_FALSE(m_spm->IsLogin());
    EXPECT_FALSE(m_spm->IsLoginRequested());
    ParkingLot::UserInfoStruct user;
    EXPECT_FALSE(ParkingLot::CUserManager::Instance().GetCurrentUser(user));
    // The type 7 notification and the Logout request arrive only after the work thread finishes.
    ParkingLot::CSPMWorkThread::Instance().WaitForIdle();
    lwtest::DrainNotifyLoop();
    const auto params = m_recorder.Params();
    ASSERT_EQ(1u, params.size());
    EXPECT_EQ((std::vector<int>{7, 100, 0}), Summary(params[0]));
    const auto logouts = MessagesOf<pi::LogoutReq>(s_server->Requests(), "Logout");
    ASSERT_EQ(1u, logouts.size());
    EXPECT_EQ(session, logouts[0].session_id());
    EXPECT_FALSE(s_server->Site().HasSession(session));
    // The web client has no session left after logging out.
    EXPECT_EQ("", WebClient().GetSessionId());

    // Logged out, the server takes a new log-in.
    m_recorder.Clear();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ((std::vector<int>{3, 100, 0}), Summary(m_recorder.Params().at(0)));
}

TEST_F(LoginRoadTest, WithoutANetworkAdapterTheMacFallbackIsSent)
{
    // An empty adapter list makes the log-in send the fixed fallback string checked below.
    rpc_protobuf::SPMUserSession::SetMacAddressSource([] { return std::vector<std::string>{}; });
    ASSERT_TRUE(LogIn());
    auto logins = MessagesOf<pi::LoginWithVerifyCodeReq>(s_server->Requests(), "LoginWithVerifyCode");
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("abcdefg", logins[0].mac_address());

    rpc_protobuf::SPMUserSession::SetMacAddressSource(
        [] { return std::vector<std::string>{"02:00:00:00:00:01", "02:00:00:00:00:02"}; });
    // With several addresses, the first one in the list is used.
    EXPECT_EQ("02:00:00:00:00:01", rpc_protobuf::SPMUserSession::MacAddress());
}

TEST_F(LoginRoadTest, TheKeepAliveLosesAndRegainsTheSession)
{
    ASSERT_TRUE(LogIn());
    const unsigned id = m_spm->GetID();
    m_recorder.Clear();

    // A lost session clears IsLogin but keeps IsLoginRequested, so the keep-alive can log in
    // again.
    Manager().OnSessionLost(id, 10010);
    EXPECT_FALSE(m_spm->IsLogin());
    EXPECT_TRUE(m_spm->IsLoginRequested());
    // A manual log-in waits for the keep-alive.
    EXPECT_FALSE(Manager().Login(id, "admin", "Admin12345", 2, "127.0.0.1", ""));
    // An id that is not held is ignored; the summaries below hold no entry for it.
    Manager().OnSessionLost(id + 100, 10010); // not held: nothing
    // Success carries the new session id, which reaches both the current user and the web service
    // info.
    Manager().OnReLoginResult(id, 0, "regained");
    ASSERT_TRUE(m_recorder.WaitFor({3}));
    EXPECT_TRUE(m_spm->IsLogin());
    ParkingLot::UserInfoStruct user;
    ASSERT_TRUE(ParkingLot::CUserManager::Instance().GetCurrentUser(user));
    EXPECT_EQ("regained", user.sessionId);
    tessel::WebServiceInfo info;
    ASSERT_TRUE(Manager().GetWebServiceInfo(info));
    EXPECT_EQ("regained", info.sessionId);

    Manager().OnSessionLost(id, 10010);
    // A failed re-login reports type 4 with the re-login's error and drops the log-in request.
    Manager().OnReLoginResult(id, 10051, "");
    ASSERT_TRUE(m_recorder.WaitFor({4}));
    EXPECT_FALSE(m_spm->IsLoginRequested());
    lwtest::DrainNotifyLoop();
    std::vector<std::vector<int>> summaries;
    for (const Param& param : m_recorder.Params())
        summaries.push_back(Summary(param));
    // Order: lost (8), regained (3), lost again, failed (4); each loss reports the error it was
    // given, 10010.
    EXPECT_EQ((std::vector<std::vector<int>>{{8, 100, 10010}, {3, 100, 0}, {8, 100, 10010}, {4, 100, 10051}}),
              summaries);
}

TEST_F(LoginRoadTest, VerificationCodePictures)
{
    rpc_protobuf::SPMVerifyCode code;
    // The arguments 4, 36 and 100 map to verify_size, height and width in the request, as the
    // checks below show.
    ASSERT_TRUE(rpc_protobuf::SPMVerifyCode::GetVerifyCode(code, "127.0.0.1", Port(), 4, 36, 100));
    EXPECT_FALSE(code.m_strUuid.empty());
    EXPECT_FALSE(code.m_strPicture.empty());
    const auto asked = MessagesOf<pi::GetVerifyCodeReq>(s_server->Requests(), "GetVerifyCode");
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(4, asked[0].verify_size());
    EXPECT_EQ(36, asked[0].height());
    EXPECT_EQ(100, asked[0].width());

    // Nobody listening there any more.
    std::uint16_t closedPort = 0;
    {
        // A server started and destroyed in this block leaves a port that nobody listens on.
        sitesim::CCentralServer gone;
        ASSERT_TRUE(gone.Start());
        closedPort = static_cast<std::uint16_t>(gone.Port());
    }
    rpc_protobuf::SPMVerifyCode failed;
    EXPECT_FALSE(rpc_protobuf::SPMVerifyCode::GetVerifyCode(failed, "127.0.0.1", closedPort, 4, 36, 100));
    // The same 10051 the dropped-connection row of FailedLogInsAreReportedWithTheirCodes reports.
    EXPECT_EQ(10051, failed.m_nErrorCode);
}

TEST(SPMUserSessionTest, PasswordFieldFollowsTheLogInMode)
{
    std::string cipher;
    // 0 means success; the mode 1 row expects the same text again, so the test relies on the
    // cipher giving the same output for the same input.
    ASSERT_EQ(0, CSymmetricCipher().EncryptToBase64("Secret'1", cipher));
    const struct {
        const char* name;
        int mode;
        std::string expected;
    } cases[] = {
        {"user name and password", 2, Md5UpperHex(Md5UpperHex("Secret'1") + "resUyM")},
        {"other domain user", 1, cipher},
        {"current domain user", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rpc_protobuf::SPMLoginParam param;
        param.m_strUserName = "MyUser";
        param.m_strPassword = "Secret'1";
        param.m_nLoginMode = c.mode;
        EXPECT_EQ(c.expected, rpc_protobuf::SPMUserSession::PasswordField(param));
    }
    // The inner digest is upper-case hexadecimal.
    const std::string inner = Md5UpperHex("Secret'1");
    EXPECT_EQ(std::string::npos, inner.find_first_of("abcdef"));
    rpc_protobuf::SPMLoginParam defaults;
    EXPECT_EQ("", defaults.m_strPassword);
    // A default parameter has an empty password and client port 8950, the port the log-in request
    // carries.
    EXPECT_EQ(8950, defaults.m_nClientPort);
}

} // namespace
