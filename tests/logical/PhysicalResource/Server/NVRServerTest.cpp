// NVRs: log-in through the device SDK on the device worker thread against
// the simulated recorder, with the result stored on the GUI thread; the
// manager's log-outs; the HTTP client made once for concurrent picture
// downloads; the address of the current central server's zone.

#include "DeviceTestSite.h"
#include "LogCapture.h"
#include "ServerTestSupport.h"

#include "logical/DeviceWorkThread.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerSynchObject.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <Plinth/Error.h>
#include <Plinth/Task.h>
#include <StandinProbe/StandinProbe.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace lwtest;
using namespace ParkingLot;

using NetInfo = CNVRServer::NetInfo;

class NVRServerLoginTest : public ::testing::Test {
protected:
    // Settles first so log-in work still queued on the device and GUI threads finishes before
    // Clear drops every server the test added; Clear also logs each dropped server out, as the
    // manager test below shows.
    void TearDown() override
    {
        site.Settle();
        CNVRServerManager::Instance().Clear();
    }

    // Builds the NVR from the simulated site's direct-login port and user name but with the given
    // password, so a test can force a refused log-in. It registers the recorder as observer and
    // puts the server in the manager under site::kNvr. Login needs the manager to hold the server:
    // once removed, Login fails.
    std::shared_ptr<CNVRServer> Add(const std::string& password)
    {
        const tessel::LoginParam login = site.DirectLogin(site::kNvr);
        ServerConfigStruct config = ServerConfig(site::kNvr, tessel::Device::NVRServer, "Recorder 1");
        config.port = login.port;
        config.userName = login.userName;
        config.password = password;
        auto server = std::make_shared<CNVRServer>(config, std::vector<NetInfo>{});
        server->AddObserver(&recorder);
        CNVRServerManager::Instance().Add(static_cast<unsigned>(site::kNvr), server);
        return server;
    }
    // Uses the site's real password, so the log-in succeeds.
    std::shared_ptr<CNVRServer> Add() { return Add(site.Description(site::kNvr).password); }

    CDeviceTestSite site;
    CServerRecorder recorder;
};

TEST_F(NVRServerLoginTest, LogsInOnTheDeviceThreadAndStoresTheResultOnTheGuiThread)
{
    std::shared_ptr<CNVRServer> server = Add();
    // Login returns true before the log-in has finished, so IsLoggedIn is still false here.
    ASSERT_TRUE(server->Login(true));
    EXPECT_FALSE(server->IsLoggedIn()) << "the result waits for the GUI thread";
    ASSERT_TRUE(site.Settle());
    ASSERT_TRUE(server->IsLoggedIn());
    const int handle = server->GetLoginHandle();
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 1);
    // One notice of kind 2 for the stored result, the same kind the failed-log-in test expects.
    EXPECT_EQ(recorder.Notices(), (std::vector<Notice>{{0, site::kNvr, 2}})) << "central-server id 0";

    // A log-in of a logged-in NVR leaves the open log-in alone.
    recorder.Clear();
    // A second log-in of a logged-in NVR raises exactly one assertion, with text "0". It keeps the
    // first handle and opens no second session.
    AssertRecorder asserts;
    ASSERT_TRUE(server->Login(false));
    ASSERT_TRUE(site.Settle());
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    EXPECT_EQ(server->GetLoginHandle(), handle);
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 1);

    // Removing an unknown key fails and changes nothing. Removing the real key logs the NVR out,
    // so the device counts no session.
    EXPECT_FALSE(CNVRServerManager::Instance().Remove(static_cast<unsigned>(-1)));
    EXPECT_TRUE(CNVRServerManager::Instance().Remove(static_cast<unsigned>(site::kNvr)));
    EXPECT_FALSE(server->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0) << "logged out before it was dropped";

    // Clearing first means the expected error code can only come from this Login call.
    Plinth::Error::ClearLastError();
    EXPECT_FALSE(server->Login(true)) << "no longer held by the manager";
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{0, 2}));
}

TEST_F(NVRServerLoginTest, FailedLoginKeepsNoHandleAndNoCredentialInTheLog)
{
    // A distinctive password, so any log line that contains it is caught by a plain substring
    // search.
    const std::string password = "Wrong-Secret-9041";
    // The capture starts before Add, so messages written while the server is built are checked
    // too.
    CRootLogCapture log;
    std::shared_ptr<CNVRServer> server = Add(password);
    ASSERT_TRUE(server->Login(true));
    ASSERT_TRUE(site.Settle());
    EXPECT_FALSE(server->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);
    // The refused log-in still produces one notice of kind 2.
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{2}) << "a failed result is stored too";
    for (const std::string& message : log.Messages())
        EXPECT_EQ(message.find(password), std::string::npos) << message;
}

TEST_F(NVRServerLoginTest, OverlappingLoginsLeaveOneSessionOpen)
{
    std::shared_ptr<CNVRServer> server = Add();
    // Both run before the GUI thread has stored the first result.
    ASSERT_TRUE(server->Login(true));
    // Both calls are posted before any Settle, so neither sees a stored result. The two Settle
    // calls let both results reach the GUI thread.
    ASSERT_TRUE(server->Login(true));
    ASSERT_TRUE(site.Settle());
    ASSERT_TRUE(site.Settle());
    const auto requests = site.Devices().Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const sitesim::DeviceRequest& r) {
                                return r.kind == sitesim::DeviceRequest::Kind::Login && r.outcome == "ok";
                            }),
              2);
    EXPECT_TRUE(server->IsLoggedIn());
    // Both device log-ins succeeded (two "ok" requests), yet one session remains: storing the
    // second result ends the first.
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 1) << "the replaced log-in is ended";
}

// A result object the dispatcher drops unrun (it stopped, or refused it)
// ends the SDK session it carries; one that ran leaves it to its server.
TEST_F(NVRServerLoginTest, AResultDeletedUnrunEndsItsSession)
{
    std::shared_ptr<CNVRServer> server = Add();
    ServerLoginData data;
    // RequestLoginServerData opens a session on the device directly and at once, without going
    // through the server.
    ASSERT_TRUE(ServerLoginData::RequestLoginServerData(data, server->GetLoginParam()));
    ASSERT_EQ(site.Devices().SessionCount(site::kNvr), 1);
    int calls = 0;
    const auto count = [&calls](const ServerLoginData&, bool) { ++calls; };
    // Deleting the object without Run never calls the callback, and the destructor logs out the
    // session it carries.
    delete new CNVRServerSynchObject(server, true, data, count);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);

    ServerLoginData kept;
    ASSERT_TRUE(ServerLoginData::RequestLoginServerData(kept, server->GetLoginParam()));
    // Once run, the callback fires once and the session stays open. The test then closes it itself
    // with VNS_Logout so the device is left clean.
    auto* ran = new CNVRServerSynchObject(server, true, kept, count);
    ran->Run();
    delete ran;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 1);
    VNS_Logout(kept.loginHandle);
}

// The recorder managers log every server out when they drop it, by Remove
// or by Clear; an empty entry (Add takes one) is skipped with the assertion.
TEST_F(NVRServerLoginTest, RecorderManagersLogOutWhatTheyDrop)
{
    // Builds a config for either recorder kind with the site's port, user and password, so
    // SynchLogin succeeds.
    const auto config = [this](int deviceId, int type) {
        const tessel::LoginParam login = site.DirectLogin(deviceId);
        ServerConfigStruct c = ServerConfig(deviceId, type, "Recorder");
        c.port = login.port;
        c.userName = login.userName;
        c.password = site.Description(deviceId).password;
        return c;
    };
    // Output arguments shared by both SynchLogin calls; their values are not checked.
    int module = 0, code = 0;
    // The same scenario runs twice: once dropping by Remove, once by Clear.
    for (const bool byRemove : {true, false}) {
        SCOPED_TRACE(byRemove ? "Remove" : "Clear");
        auto cvr = std::make_shared<CCVRServer>(config(site::kCvr, tessel::Device::CVRServer),
                                                std::vector<CCVRServer::NetInfo>{});
        auto nvr = std::make_shared<CNVRServer>(config(site::kNvr, tessel::Device::NVRServer),
                                                std::vector<CNVRServer::NetInfo>{});
        ASSERT_TRUE(CCVRServerManager::Instance().Add(static_cast<unsigned>(site::kCvr), cvr));
        ASSERT_TRUE(CNVRServerManager::Instance().Add(static_cast<unsigned>(site::kNvr), nvr));
        // SynchLogin returns a non-negative value on success. The session is open straight away,
        // with no Settle needed.
        ASSERT_GE(cvr->SynchLogin(module, code), 0);
        ASSERT_GE(nvr->SynchLogin(module, code), 0);
        ASSERT_EQ(site.Devices().SessionCount(site::kCvr), 1);
        ASSERT_EQ(site.Devices().SessionCount(site::kNvr), 1);
        if (byRemove) {
            EXPECT_TRUE(CCVRServerManager::Instance().Remove(static_cast<unsigned>(site::kCvr)));
            EXPECT_TRUE(CNVRServerManager::Instance().Remove(static_cast<unsigned>(site::kNvr)));
        } else {
            // Add accepts a null server under a fresh key. Clear then raises one "entry.second"
            // assertion per manager and still empties it.
            EXPECT_TRUE(CCVRServerManager::Instance().Add(4711, nullptr));
            EXPECT_TRUE(CNVRServerManager::Instance().Add(4711, nullptr));
            AssertRecorder asserts;
            CCVRServerManager::Instance().Clear();
            CNVRServerManager::Instance().Clear();
            EXPECT_EQ(asserts.Texts(), (std::vector<std::string>{"entry.second", "entry.second"}));
            EXPECT_EQ(CCVRServerManager::Instance().GetCount(), 0u);
        }
        EXPECT_FALSE(cvr->IsLoggedIn());
        EXPECT_FALSE(nvr->IsLoggedIn());
        EXPECT_EQ(site.Devices().SessionCount(site::kCvr), 0);
        EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);
    }
}

// Runs a function on the device worker thread.
class CallTask : public Plinth::CTask {
public:
    // Wraps any callable so the test can post its own code into the device worker thread's queue,
    // between other tasks.
    explicit CallTask(std::function<void()> call) : m_call(std::move(call)) {}
    void Run() override { m_call(); }

private:
    std::function<void()> m_call;
};

// Login(false) goes before the device thread's ordinary tasks already
// waiting; Login(true) after them.
TEST_F(NVRServerLoginTest, LoginPriorityOrdersItAgainstWaitingTasks)
{
    std::shared_ptr<CNVRServer> server = Add();
    for (const bool normalPriority : {true, false}) {
        SCOPED_TRACE(normalPriority ? "normal priority" : "high priority");
        // Logging out first means each round's Login really contacts the device. Clearing the
        // requests means the marker counts only this round's log-ins.
        server->Logout(false);
        site.Devices().ClearRequests();
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<std::size_t> requestsBeforeMarker{99}; // log-ins seen by the waiting task
        CDeviceWorkThread& thread = CDeviceWorkThread::Instance();
        // The first task blocks the device thread, for at most ten seconds, so the marker task and
        // the log-in both queue behind it.
        ASSERT_TRUE(thread.PostTask(new CallTask([released] { released.wait_for(std::chrono::seconds(10)); })));
        // The marker task counts the log-in requests already made when it runs.
        ASSERT_TRUE(thread.PostTask(new CallTask([&] {
            const auto requests = site.Devices().Requests();
            requestsBeforeMarker = static_cast<std::size_t>(
                std::count_if(requests.begin(), requests.end(), [](const sitesim::DeviceRequest& r) {
                    return r.kind == sitesim::DeviceRequest::Kind::Login;
                }));
        })));
        // The log-in is queued while the thread is still blocked; set_value then lets the queue
        // run in priority order.
        ASSERT_TRUE(server->Login(normalPriority));
        release.set_value();
        ASSERT_TRUE(site.Settle());
        EXPECT_TRUE(server->IsLoggedIn());
        // With Login(false) the log-in runs ahead of the marker, which sees one log-in (count >
        // 0). With Login(true) it runs after, and the marker sees none.
        EXPECT_EQ(requestsBeforeMarker.load() > 0, !normalPriority)
            << "the log-in ran " << (requestsBeforeMarker.load() > 0 ? "before" : "after") << " the waiting task";
    }
}

class NVRServerTest : public ::testing::Test {
protected:
    void SetUp() override { CNVRServerManager::Instance(); } // sets up the HTTP library

    // Server id 5 with the given net entries. It is not registered with the manager, since these
    // tests need no log-in.
    static std::shared_ptr<CNVRServer> Make(std::vector<NetInfo> netInfos)
    {
        return std::make_shared<CNVRServer>(ServerConfig(5, tessel::Device::NVRServer), std::move(netInfos));
    }
};

TEST_F(NVRServerTest, ConcurrentDownloadsShareOneHttpClient)
{
    // For its scope, the probe records the SDK calls as entries and lets a named call be made to
    // fail.
    StandinProbe::ScopedProbe probe;
    std::shared_ptr<CNVRServer> server = Make({});
    // Slots start at -2, distinct from the failure value -1.
    std::vector<long> handles(8, -2);
    std::vector<std::thread> threads;
    for (long& handle : handles)
        threads.emplace_back([&server, &handle] { handle = server->GetConnectNVRSHandle(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_NE(handles[0], -1);
    EXPECT_EQ(std::count(handles.begin(), handles.end(), handles[0]), 8);
    const std::vector<std::string> entries = StandinProbe::Entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "VexaNetUtils::VNU_CreateHttpClient()"), 1);

    // A failed creation is tried again by the next call.
    std::shared_ptr<CNVRServer> other = Make({});
    StandinProbe::InjectFailure("VexaNetUtils::VNU_CreateHttpClient");
    EXPECT_EQ(other->GetConnectNVRSHandle(), -1);
    StandinProbe::ClearFailures();
    const long created = other->GetConnectNVRSHandle();
    EXPECT_NE(created, -1);
    EXPECT_NE(created, handles[0]);

    // Clearing the entries leaves only the destructor's calls. Destroying the server destroys
    // exactly the client it created, by handle.
    StandinProbe::ClearEntries();
    other.reset();
    EXPECT_EQ(StandinProbe::Entries(),
              std::vector<std::string>{"VexaNetUtils::VNU_DestroyHttpClient(" + std::to_string(created) + ")"});
}

// A stored handle of 500 is unusable: the next call makes a new client in
// its place (and does not destroy what stands behind 500).
TEST_F(NVRServerTest, AStaleHttpClientHandleIsReplaced)
{
    StandinProbe::ScopedProbe probe;
    std::shared_ptr<CNVRServer> server = Make({});
    // With this failure injected, the first call hands back 500.
    StandinProbe::InjectFailure("VexaNetUtils::VNU_CreateHttpClient.reserved");
    ASSERT_EQ(server->GetConnectNVRSHandle(), 500);
    StandinProbe::ClearFailures();
    // The next call creates a fresh client in place of 500, and later calls return that same
    // handle.
    const long replaced = server->GetConnectNVRSHandle();
    EXPECT_NE(replaced, -1);
    EXPECT_NE(replaced, 500);
    EXPECT_EQ(server->GetConnectNVRSHandle(), replaced) << "kept from now on";

    StandinProbe::ClearEntries();
    // Destruction destroys only the replacement client; no call is made with 500.
    server.reset();
    EXPECT_EQ(StandinProbe::Entries(),
              std::vector<std::string>{"VexaNetUtils::VNU_DestroyHttpClient(" + std::to_string(replaced) + ")"});
}

TEST_F(NVRServerTest, AddressOfTheCurrentCentralServersZone)
{
    // Entries are read as flag, address, zone, port, control port. The two-entry list has zones 3
    // and 7, with the zone-3 entry flagged; the single-entry list has zone 9.
    const std::vector<NetInfo> two = {{true, "10.0.3.1", 3, 8000, 80}, {false, "10.0.7.1", 7, 8001, 81}};
    const std::vector<NetInfo> single = {{false, "10.0.9.1", 9, 8002, 82}};
    struct Case {
        const char* what;
        std::vector<NetInfo> entries;
        bool loggedIn;
        int zone;
        std::string address; // "untouched" when nothing fits
        std::uint16_t port, controlPort;
    };
    // Zone 5 matches no entry of two, and a missing session matches nothing, so outputs stay
    // untouched. A lone entry is used even when its zone (9) differs from the current zone 1.
    const std::vector<Case> cases = {
        {"the entry of the zone", two, true, 7, "10.0.7.1", 8001, 81},
        {"the install site's zone", two, true, 3, "10.0.3.1", 8000, 80},
        {"no entry of the zone", two, true, 5, "untouched", 1, 1},
        {"a single entry in another zone", single, true, 1, "10.0.9.1", 8002, 82},
        {"no current central server", single, false, 9, "untouched", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The session is installed before the server is made and lasts one iteration. None makes
        // the current zone lookup fail.
        CSimulatedSession session = c.loggedIn ? CSimulatedSession(1, "s", c.zone) : CSimulatedSession::None();
        std::shared_ptr<CNVRServer> server = Make(c.entries);
        // Outputs are reset to sentinels before each call so an untouched result is visible; the
        // same reset follows before the second call.
        std::string address = "untouched";
        std::uint16_t port = 1;
        server->GetNVRIpAndPort(address, port);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(port, c.port);
        address = "untouched";
        port = 1;
        server->GetNVRIpAndConfigPort(address, port);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(port, c.controlPort);
    }
}

} // namespace
