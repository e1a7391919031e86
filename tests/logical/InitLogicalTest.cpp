/*
 * Checks the logical layer's global start-up and shut-down. StandinProbe records each call into
 * the outside libraries and can make chosen calls fail. A table of scenarios runs
 * InitGlobalLogical and UninitGlobalLogical step by step and compares the return value, the
 * recorded calls, the worker threads' state and the managers newly added to CManagerInitList. A
 * second test captures the Logical logger and posts tasks to each worker thread to see the order
 * in which the threads stop. A third logs in against a simulated central server and checks that
 * the shut-down logs out and empties the registries; every test first copies the benchmark
 * database into a temporary program folder.
 */
#include "logical/InitLogical.h"

#include "controller/DBOperation/ClientDBConn.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedSPMSession.h"
#include "logical/SPM/DatabaseSession/LoggedUserSession.h"
#include "logical/SPM/SPM.h"
#include "sitesim/CentralServer.h"

#include "logical/Alarm/AlarmCenter.h"
#include "logical/AlarmWorkThread.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/Common/ManagerInitList.h"
#include "logical/DeviceWorkThread.h"
#include "logical/LogWorkThread.h"
#include "logical/SPMWorkThread.h"
#include "logical/Remote/SDKException.h"

#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemManager.h"
#include "logical/User/UserManager.h"
#include "logical/log/LogManager.h"

#include <Plinth/FileUtil.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>
#include <StandinProbe/StandinProbe.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <tessel/ICmsManager.h>

#include <gtest/gtest.h>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using Entries = std::vector<std::string>;

// Listed in the order of kRunning and kStopped: the four worker threads, then the alarm centre's
// thread.
std::vector<bool> WorkerThreadsRunning()
{
    return {CSPMWorkThread::Instance().IsRunning(), CDeviceWorkThread::Instance().IsRunning(),
            CLogWorkThread::Instance().IsRunning(), CAlarmWorkThread::Instance().IsRunning(),
            CAlarmCenter::Instance().IsThreadRunning()};
}

// What the live-view and playback libraries must receive: the interface
// set's adapters, in their parameter order.
Entries ExpectedStartUp()
{
    using StandinProbe::Ptr;
    // Each interface-set adapter is shown by its address, so a match proves the libraries received
    // those very objects.
    const CInterfaceSet& set = CInterfaceSet::Instance();
    return {
        "VexaNetSDK::VNS_Init()",
        "Portwain::SERIAL_PORT_Init()",
        "Glowpanel::LED_Init()",
        "VexaNetSDK::VNS_SetSDKLocalConfig(check=1, reserved zero)",
        "VexaNetSDK::VNS_SetConnectTime(15000, 0)",
        "VexaNetSDK::VNS_SetNetworkEnvironment(0)",
        "VexaNetSDK::VNS_SetExceptionCallBack(0, null, callback, " + Ptr(&CSDKException::Instance()) + ")",
        "Linkmoor::InitLinkmoorLogical(system=null, vag=null)",
        "Linkmoor::EventServerCommWrapper::Init()",
        "Linkmoor::CParkEventServerCommWrapper::Init()",
        "Mediafen::InitMediafen()",
        "Livewell::InitLivewell(cms=" + Ptr(set.GetCmsManager()) + ", system=" + Ptr(set.GetSystemManager()) +
            ", localData=null, user=" + Ptr(set.GetUserManager()) + ", sms=" + Ptr(set.GetSMSManager()) +
            ", vag=null, referenceCounter=" + Ptr(set.GetReferenceCounterManager()) + ")",
        "Rewindle::InitRewindle(storage=" + Ptr(set.GetStorageServerManager()) +
            ", vrm=null, sms=" + Ptr(set.GetSMSManager()) + ", system=" + Ptr(set.GetSystemManager()) +
            ", user=" + Ptr(set.GetUserManager()) + ", cms=" + Ptr(set.GetCmsManager()) +
            ", cvr=" + Ptr(set.GetCVRServerManager()) + ", nvr=" + Ptr(set.GetNVRServerManager()) +
            ", referenceCounter=" + Ptr(set.GetReferenceCounterManager()) + ")",
    };
}

Entries ShutDown()
{
    // The exception callback is reset with a null callback but still passes the SDK-exception
    // object.
    return {
        "Rewindle::UninitRewindle()",
        "Livewell::UninitLivewell()",
        "Mediafen::UninitMediafen()",
        "Linkmoor::UninitLinkmoorLogical()",
        "Linkmoor::CParkEventServerCommWrapper::Uninit()",
        "Linkmoor::EventServerCommWrapper::Uninit()",
        "VexaNetSDK::VNS_SetExceptionCallBack(0, null, null, " + StandinProbe::Ptr(&CSDKException::Instance()) + ")",
        "Portwain::SERIAL_PORT_Cleanup()",
        "Glowpanel::LED_Cleanup()",
        "VexaNetSDK::VNS_Cleanup()",
    };
}

enum class Call { Init, Uninit };

struct Step {
    Call call;
    // What InitGlobalLogical or UninitGlobalLogical must return.
    bool expected;
    std::function<Entries()> entries; // the stand-ins' calls, in order
    std::vector<bool> workersRunning; // afterwards
};

struct Scenario {
    const char* name;
    std::vector<std::string> failures; // injected into the stand-ins
    std::vector<Step> steps;
};

// The managers that exist so far, in their registration order; each
// successful start appends them once more (the list keeps its entries).
std::vector<CBaseManager*> ExpectedManagers()
{
    // Each Instance call also creates its manager on first use; the order must match the
    // registration order exactly, since whole vectors are compared.
    return {&CSystemManager::Instance(),        &CSPMManager::Instance(),       &CLoggedUserManager::Instance(),
            &CEncDeviceManager::Instance(),
            &CSMSManager::Instance(),           &CStorageServerManager::Instance(), &CCVRServerManager::Instance(),
            &CNVRServerManager::Instance(),     &CParkingMgr::Instance(),       &CPESServerManager::Instance(),
            &CAreaManager::Instance(),          &CEventManager::Instance(),     &CCameraManager::Instance(),
            &CEventServerManager::Instance(),   &CUserManager::Instance(),      &CLogManager::Instance(),
            &CAlarmInputManager::Instance()};
}

// The four worker threads and the alarm centre's.
const std::vector<bool> kRunning(5, true);
const std::vector<bool> kStopped(5, false);
// The call list for a step that must reach no outside library.
Entries Nothing() { return {}; }

TEST(InitLogicalTest, StartUpAndShutDownSequence)
{
    // A start while already started, a shut-down while stopped and a start whose device SDK fails
    // all return false. Only the SDK failure stops the start-up early, leaving the threads stopped
    // and the layer unstarted, so the shut-down after it also returns false.
    const std::vector<Scenario> scenarios = {
        {"shut-down without a start", {}, {{Call::Uninit, false, Nothing, kStopped}}},
        {"start and shut down",
         {},
         {{Call::Init, true, ExpectedStartUp, kRunning}, {Call::Uninit, true, ShutDown, kStopped}}},
        {"a second start while started does nothing",
         {},
         {{Call::Init, true, ExpectedStartUp, kRunning},
          {Call::Init, false, Nothing, kRunning},
          {Call::Uninit, true, ShutDown, kStopped},
          {Call::Uninit, false, Nothing, kStopped}}},
        {"the device SDK fails: nothing else starts",
         {"VexaNetSDK::VNS_Init"},
         {{Call::Init, false, [] { return Entries{"VexaNetSDK::VNS_Init()"}; }, kStopped},
          {Call::Uninit, false, Nothing, kStopped}}},
        {"serial-port and LED failures are only logged",
         {"Portwain::SERIAL_PORT_Init", "Glowpanel::LED_Init"},
         {{Call::Init, true, ExpectedStartUp, kRunning}, {Call::Uninit, true, ShutDown, kStopped}}},
        {"failing outside libraries do not stop the start-up",
         {"Linkmoor::InitLinkmoorLogical", "Mediafen::InitMediafen", "Livewell::InitLivewell",
          "Rewindle::InitRewindle"},
         {{Call::Init, true, ExpectedStartUp, kRunning}, {Call::Uninit, true, ShutDown, kStopped}}},
    };

    // The managers exist before the stand-ins record: the NVR and storage
    // managers set up their libraries when they are created.
    ExpectedManagers();

    // Start-up runs against a copy of the benchmark database, placed in a temporary program folder
    // under the name ParkingLotClient.
    lwtest::TempProgramFolder folder;
    ASSERT_TRUE(Plinth::FileUtil::CopyFileOverwrite(LW_TEST_BENCHMARK_DB, folder.path() + "ParkingLotClient"));

    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // One probe per scenario, with that scenario's failures injected inside its scope.
        StandinProbe::ScopedProbe probe;
        for (const std::string& failure : scenario.failures)
            StandinProbe::InjectFailure(failure);
        for (const Step& step : scenario.steps) {
            // Cleared for each step, so each step's recorded calls are compared alone; entries()
            // is called after the step, so the adapters' addresses are read once the start-up has
            // run.
            StandinProbe::ClearEntries();
            // The init list keeps its entries across starts, so only the tail added by this step
            // is compared.
            const std::size_t managersBefore = CManagerInitList::Instance().Entries().size();
            const bool result = step.call == Call::Init ? InitGlobalLogical() : UninitGlobalLogical();
            EXPECT_EQ(result, step.expected);
            EXPECT_EQ(StandinProbe::Entries(), step.entries());
            EXPECT_EQ(WorkerThreadsRunning(), step.workersRunning);

            std::vector<CBaseManager*> added;
            const auto& entries = CManagerInitList::Instance().Entries();
            for (std::size_t i = managersBefore; i < entries.size(); ++i)
                added.push_back(entries[i].pManager);
            // Only a successful start registers managers; a refused start, a failed start and
            // every shut-down add none.
            const bool registers = step.call == Call::Init && step.expected;
            EXPECT_EQ(added, registers ? ExpectedManagers() : std::vector<CBaseManager*>{});
        }
        // A shut-down of a stopped layer returns false, as the first scenario shows, so true here
        // would mean the scenario left the layer started.
        ASSERT_FALSE(UninitGlobalLogical()) << "scenario left the layer started";
    }
}

// The messages of one logger while it lives.
class LoggerCapture {
public:
    // The appender is added on construction and removed on destruction; copying is deleted so that
    // one appender is never removed twice.
    explicit LoggerCapture(const char* name)
        : m_logger(log4cxx::Logger::getLogger(name)), m_appender(std::make_shared<Appender>())
    {
        m_logger->addAppender(m_appender);
    }
    ~LoggerCapture() { m_logger->removeAppender(m_appender); }
    LoggerCapture(const LoggerCapture&) = delete;
    LoggerCapture& operator=(const LoggerCapture&) = delete;

    std::vector<std::string> Take() { return m_appender->Take(); }

private:
    class Appender : public log4cxx::AppenderSkeleton {
    public:
        // Stores the rendered message without a layout; the lock is needed because loggers may be
        // called from the worker threads.
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_messages.push_back(event->getRenderedMessage());
        }
        void close() override {}
        bool requiresLayout() const override { return false; }
        std::vector<std::string> Take()
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // Moving the messages out leaves the store empty, so each Take returns only what
            // arrived since the last one.
            return std::move(m_messages);
        }

    private:
        std::mutex m_lock;
        std::vector<std::string> m_messages;
    };

    log4cxx::LoggerPtr m_logger;
    std::shared_ptr<Appender> m_appender;
};

// Holds its worker thread until the thread's stop has begun.
class HoldUntilStopped : public Plinth::CTask {
public:
    explicit HoldUntilStopped(Plinth::CMessageLoopWorkThread& thread) : m_thread(thread) {}
    // Polls every millisecond until the thread reports it is no longer running, for at most 10
    // seconds, so a stop that never begins cannot hang the test.
    void Run() override
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_thread.IsRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    Plinth::CMessageLoopWorkThread& m_thread;
};

// Notes its thread's name when its thread's stop disposes of it.
class StopMarker : public Plinth::CTask {
public:
    StopMarker(std::string name, std::vector<std::string>& stops, std::mutex& lock)
        : m_name(std::move(name)), m_stops(stops), m_lock(lock)
    {
    }
    // The name is noted on destruction, not in Run: whether the stop runs the task or discards it,
    // the task is deleted only after the hold ahead of it has ended, that is, once its thread's
    // stop has begun.
    ~StopMarker() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stops.push_back(m_name);
    }
    void Run() override {}

private:
    std::string m_name;
    std::vector<std::string>& m_stops;
    std::mutex& m_lock;
};

// The worker threads stop in the order they started (central server,
// device, log, alarm); the start-up writes its texts in its order, the
// shut-down none.
TEST(InitLogicalTest, WorkerThreadsStopInStartOrderAndTheLogTexts)
{
    ExpectedManagers();
    lwtest::TempProgramFolder folder;
    ASSERT_TRUE(Plinth::FileUtil::CopyFileOverwrite(LW_TEST_BENCHMARK_DB, folder.path() + "ParkingLotClient"));
    StandinProbe::ScopedProbe probe;
    // Both failures are injected so that their two log lines appear at the start of the expected
    // texts.
    StandinProbe::InjectFailure("Portwain::SERIAL_PORT_Init");
    StandinProbe::InjectFailure("Glowpanel::LED_Init");
    LoggerCapture log("Logical");

    ASSERT_TRUE(InitGlobalLogical());
    const std::string function = "[bool ParkingLot::InitGlobalLogical()] ";
    // The sqlite lines are built from the linked library's own answers, so the expectation holds
    // whatever version is linked.
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{
                  function + "SERIAL_PORT_Init faild",
                  function + "LED_NOINIT",
                  std::string("sqlite3 lib version = ") + sqlite3_libversion(),
                  "sqlite3 lib version number = " + std::to_string(sqlite3_libversion_number()),
                  "The following information is very important: SQLITE_THREADSAFE = "
                      + std::to_string(sqlite3_threadsafe())
                      + ", if the value is not equal to 1, the client will have disastrous consequences!",
                  "finish InitLogical",
              }));

    std::vector<std::string> stops;
    std::mutex stopsLock;
    const std::vector<std::pair<std::string, Plinth::CMessageLoopWorkThread*>> threads = {
        {"central server", &CSPMWorkThread::Instance()},
        {"device", &CDeviceWorkThread::Instance()},
        {"log", &CLogWorkThread::Instance()},
        {"alarm", &CAlarmWorkThread::Instance()},
    };
    // Posted from the last to the first, so no posting order can pass for
    // the stopping order.
    for (auto it = threads.rbegin(); it != threads.rend(); ++it) {
        // Each thread gets a hold and then a marker behind it, so no marker is disposed of before
        // its thread's stop.
        ASSERT_TRUE(it->second->PostTask(new HoldUntilStopped(*it->second)));
        ASSERT_TRUE(it->second->PostTask(new StopMarker(it->first, stops, stopsLock)));
    }
    ASSERT_TRUE(UninitGlobalLogical());
    EXPECT_EQ(stops, (std::vector<std::string>{"central server", "device", "log", "alarm"}));
    // The start-up's texts were taken above, so anything here would have come from the shut-down.
    EXPECT_TRUE(log.Take().empty());
}

// Notes the central-server notices' types.
class CNoticeTypes : public tessel::ICmsManagerObserver {
public:
    // Notices can arrive on a thread other than the test's, hence the lock in both methods.
    void UpdateCmsManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_types.push_back(param.type);
    }
    bool Has(int type)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::find(m_types.begin(), m_types.end(), type) != m_types.end();
    }

private:
    std::mutex m_lock;
    std::vector<int> m_types;
};

// Keeps its worker thread busy for a while.
class Busy : public Plinth::CTask {
public:
    // 800 milliseconds keep the central-server worker busy while the shut-down starts.
    void Run() override { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }
};

// Whatever start-up found remembered, the shut-down logs out of the session
// a log-in opened (also while the central-server worker is busy) and leaves
// every registry empty, so none is destroyed full at exit.
TEST(InitLogicalTest, TheShutDownLogsOutAndLeavesEveryRegistryEmpty)
{
    ExpectedManagers();
    lwtest::TempProgramFolder folder;
    ASSERT_TRUE(Plinth::FileUtil::CopyFileOverwrite(LW_TEST_BENCHMARK_DB, folder.path() + "ParkingLotClient"));
    sitesim::CCentralServer site;
    ASSERT_TRUE(site.Start());
    const auto port = static_cast<std::uint16_t>(site.Port());
    // The notify loop carries the central-server notices that the test drains while waiting for
    // the log-in.
    Plinth::CMessageLoopForNotify::Instance().Start();
    LoggedUserStruct admin;
    admin.strName = "admin";
    admin.strPassword = "Admin12345";
    // Remember-password and auto-login are set, as for a user kept between runs.
    admin.bRememberPassword = true;
    admin.bAutoLogin = true;
    admin.eLoginMode = 2;

    // Two passes: first with empty remembered tables, then with a remembered server and user
    // pointing at the running simulator.
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "server and user remembered" : "nothing remembered at start-up");
        CClientDBConn& db = CClientDBConn::Instance();
        // The && stops at the first failing delete, and the ASSERT then ends the test.
        ASSERT_TRUE(db.Execute("DELETE FROM LoggedCMS") && db.Execute("DELETE FROM LoggedUser"));
        if (remembered) {
            LoggedCMSStruct cms;
            cms.strIPAddress = "127.0.0.1";
            cms.nPort = port;
            cms.strName = "site";
            ASSERT_TRUE(LoggedSPMSession::Insert(db, cms));
            ASSERT_TRUE(LoggedUserSession::Insert(db, admin));
        }
        // A fresh main-thread dispatcher for each pass, registered before the start-up. At the end
        // of the pass it is unregistered, stopped and left to finish its Qt events, and only then
        // deleted.
        auto* dispatcher = new CBaseMainThreadSynch;
        dispatcher->Start();
        CInterfaceSet::Instance().SetMainThreadSynch(dispatcher);
        (void)Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        ASSERT_TRUE(InitGlobalLogical());

        // The log-in as the dialog makes it.
        CSPMManager& servers = CSPMManager::Instance();
        // Emptied first, so the list holds only this server even when the start-up loaded a
        // remembered one.
        servers.ClearSPM();
        const std::shared_ptr<CSPM> server = servers.AddSPM("site", "127.0.0.1", port);
        ASSERT_TRUE(server);
        CNoticeTypes notices;
        servers.AddObserver(&notices);
        ASSERT_TRUE(servers.Login(server->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
        // Each poll drains the notify loop so that a notice of type 3 can reach the observer.
        ASSERT_TRUE(lwtest::WaitUntil([&] {
            lwtest::DrainNotifyLoop();
            return notices.Has(3);
        }));
        // The observer is a local, so it is removed, with a wait, before it goes out of scope.
        servers.RemoveObserverAndWait(&notices);
        // Leaves a logged-in user in the registry for the shut-down to empty.
        ASSERT_TRUE(CLoggedUserManager::Instance().AddLoggedUser(admin));

        // The central-server worker is busy when the program ends.
        site.ClearRequests();
        ASSERT_TRUE(CSPMWorkThread::Instance().PostTask(new Busy));
        // The shut-down must still send exactly one Logout, even though the worker is busy with
        // Busy.
        ASSERT_TRUE(UninitGlobalLogical());
        std::size_t logouts = 0;
        for (const auto& request : site.Requests())
            logouts += request.method == "Logout" ? 1 : 0;
        EXPECT_EQ(1u, logouts) << "the session stays open at the server";
        EXPECT_TRUE(servers.IsEmpty());
        // The current-server id reads -1 once the list is cleared.
        EXPECT_EQ(-1, servers.GetCurrentSPMId());
        EXPECT_TRUE(CLoggedUserManager::Instance().IsEmpty());
        EXPECT_TRUE(CUserManager::Instance().IsEmpty());

        CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        dispatcher->Stop();
        lwtest::ProcessQtEvents();
        delete dispatcher;
    }
    // Stopped once, after both passes.
    Plinth::CMessageLoopForNotify::Instance().Stop();
}

} // namespace
