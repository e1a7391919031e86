/*
 * Gives the status download tests a shared setup. Once per suite it starts the worker thread, the
 * notify loop, the main-thread dispatcher, the web client and a test central server. Once per test
 * it registers a console site at that server's port. A test then calls LogIn, starts the manager
 * with StartStatus and moves time only through TickAfter, which advances the fixture's clock and
 * runs one timer pass by hand. WaitIdle blocks until the manager's own thread has finished that
 * work. CCmsRecorder keeps the central-server manager's notifications under a mutex, so the test
 * thread can poll them while they arrive. Count reads how many requests of one method the server
 * has recorded since the last ClearRequests.
 */
#pragma once

// What the status download tests share: the test central server, a console
// logged in to it, and the manager driven by a clock the test sets.

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <tessel/ICmsManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lwtest {

// The central-server manager's notifications as (type, progress, error).
class CCmsRecorder : public tessel::ICmsManagerObserver {
public:
    // Appends under m_lock so that Params and Clear, called from the test thread, never see a
    // half-updated list.
    void UpdateCmsManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back(param);
    }
    // Returns a copy taken under the lock, so the caller can iterate it without holding the mutex
    // while more notifications are appended.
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
    // Each WaitUntil pass first drains the notify loop so queued notifications reach
    // UpdateCmsManagerState, then scans a fresh copy. Entries recorded before this call, and not
    // cleared, also count as a match.
    bool WaitForType(int type)
    {
        return WaitUntil([&] {
            DrainNotifyLoop();
            for (const Param& param : Params())
                if (param.type == type)
                    return true;
            return false;
        });
    }

private:
    std::mutex m_lock;
    std::vector<Param> m_params;
};

// Counts requests whose method equals the given name exactly; an empty list gives 0.
inline std::size_t CountOf(const std::vector<sitesim::RecordedRequest>& requests, const std::string& method)
{
    std::size_t count = 0;
    for (const auto& request : requests)
        count += request.method == method ? 1 : 0;
    return count;
}

// A logged-in console against the test central server; the status manager
// uses the fixture's clock and its timer stays stopped, so the test ticks.
class StatusTestBase : public ::testing::Test {
protected:
    // Value the fixture clock is reset to in every SetUp, so each test's ticks start from the same
    // time.
    static constexpr std::int64_t kStart = 1767614400;

    static void SetUpTestSuite()
    {
        // Function-local static, so the temporary program folder with the copied database is made
        // once per process and kept. Running the copy a second time would make copy_file throw
        // because the target would already exist.
        static TempProgramFolder* s_folder = [] {
            auto* folder = new TempProgramFolder;
            std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, folder->path() + "ParkingLotClient");
            return folder;
        }();
        (void)s_folder;
        // These loops and the dispatcher are process singletons that the managers post work to.
        // They are running before the server starts and before any test uses them.
        ParkingLot::CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s_dispatcher = new ParkingLot::CBaseMainThreadSynch;
        s_dispatcher->Start();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(s_dispatcher);
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        s_server = new sitesim::CCentralServer;
        ASSERT_TRUE(s_server->Start());
    }

    static void TearDownTestSuite()
    {
        // Teardown stops producers before consumers. The worker stops first, its pending
        // notifications are drained, and the dispatcher is unregistered before it is stopped.
        // ProcessQtEvents then delivers what is still queued, and only after that are the
        // dispatcher and server deleted.
        ParkingLot::CSPMWorkThread::Instance().Stop();
        DrainNotifyLoop();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s_dispatcher->Stop();
        ProcessQtEvents();
        delete s_dispatcher;
        delete s_server;
    }

    // Every test starts with no injected server faults, no sites, no users, no current user and
    // the clock at kStart.
    void SetUp() override
    {
        s_server->ClearFaults();
        Cms().ClearSPM();
        ParkingLot::CUserManager::Instance().RemoveAllUsers();
        ParkingLot::CUserManager::Instance().SetCurrentUser(0);
        Cms().AddObserver(&m_cms);
        // Registers the site at the loopback address and the port the test server listens on. A
        // null result stops SetUp.
        m_spm = Cms().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(s_server->Port()));
        ASSERT_TRUE(m_spm);
        m_now = kStart;
        // The manager reads time only through this lambda, so a test moves time by writing m_now.
        // The lambda captures this, which is why TearDown resets the clock.
        Status().SetClock([this] { return m_now.load(); });
    }

    void TearDown() override
    {
        // Uninit and the clock reset come before anything else, so no later run can call a clock
        // lambda that points into this fixture. The worker, the Qt events and the notify loop are
        // then drained before the observer is removed.
        Status().Uninit();
        Status().SetClock({});
        ParkingLot::CSPMWorkThread::Instance().WaitForIdle();
        ProcessQtEvents();
        DrainNotifyLoop();
        Cms().RemoveObserverAndWait(&m_cms);
        ParkingLot::CUserManager::Instance().RemoveAllUsers();
        ParkingLot::CUserManager::Instance().SetCurrentUser(0);
        Cms().Clear();
    }

    static ParkingLot::CSPMManager& Cms() { return ParkingLot::CSPMManager::Instance(); }
    static ParkingLot::CDownloadStatusManager& Status() { return ParkingLot::CDownloadStatusManager::Instance(); }

    // Waits for the type-3 notification, then clears both the recorder and the server's request
    // log, so a test counts only requests made after login. Returns false if the call fails, the
    // wait fails or the site does not report being logged in.
    bool LogIn()
    {
        if (!Cms().Login(m_spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""))
            return false;
        const bool done = m_cms.WaitForType(3);
        m_cms.Clear();
        s_server->ClearRequests();
        return done && m_spm->IsLogin();
    }

    // Starts the manager at the fixture's clock; its first runs are done on return.
    void StartStatus()
    {
        // StopTimer right after Init means only TickAfter drives OnTimer, so no real timer tick
        // lands during a test.
        ASSERT_TRUE(Status().Init());
        Status().StopTimer();
        WaitIdle();
    }

    // One tick `seconds` after the current clock, with its runs done.
    void TickAfter(std::int64_t seconds)
    {
        // The clock moves before OnTimer, so the pass sees the new time. For example,
        // TickAfter(60) right after StartStatus runs at kStart + 60.
        m_now += seconds;
        Status().OnTimer();
        WaitIdle();
    }

    // Allows the manager's thread up to 60 seconds. Because ASSERT is used in a void helper, a
    // timeout returns only from this function; it still fails the test.
    static void WaitIdle() { ASSERT_TRUE(Status().StatusThread().WaitForIdle(std::chrono::seconds(60))); }
    static std::size_t Count(const std::string& method) { return CountOf(s_server->Requests(), method); }

    // Both pointers are set in SetUpTestSuite, deleted in TearDownTestSuite and null before the
    // first suite.
    static ParkingLot::CBaseMainThreadSynch* s_dispatcher;
    static sitesim::CCentralServer* s_server;
    CCmsRecorder m_cms;
    std::shared_ptr<ParkingLot::CSPM> m_spm;
    // Atomic because the manager's thread reads it through the clock while the test thread
    // advances it.
    std::atomic<std::int64_t> m_now{kStart};
};

inline ParkingLot::CBaseMainThreadSynch* StatusTestBase::s_dispatcher = nullptr;
inline sitesim::CCentralServer* StatusTestBase::s_server = nullptr;

} // namespace lwtest
