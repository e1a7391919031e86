// The event-server link against the simulated event server: opening the
// alarm module, the listeners, pushes to the alarm consumer and the
// central-server observers, and the acknowledgements.
#include "logical/Alarm/AlarmFactory.h"
#include "logical/AlarmWorkThread.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerAddress.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"

#include "LogCapture.h"

#include <Linkmoor/AlarmMsg.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <TestSupport/LoggedInSite.h>
#include <Plinth/MessageLoop.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/es/EventServer.h>

#include <thread>

namespace {

using namespace ParkingLot;
using lwtest::CRootLogCapture;

// Used both as the manager key and as the configuration's server id; TearDown clears the manager,
// so each test can add it again.
constexpr unsigned kEventServerId = 5;

// Shorthands for process-wide singletons that outlive each test; SetUp and TearDown return them to
// a known state.
CEventServerCommMgr& Link()
{
    return *CEventServerCommMgr::Instance();
}

CAlarmListenerManager& Listeners()
{
    return *CAlarmListenerManager::Instance();
}

// The library's own wrapper, asked directly whether the alarm module is valid, apart from the link
// manager's view.
linkmoor::EventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

// The consumer of a test uses the test's locals: on every way out none may
// run any more.
struct ConsumerGuard {
    // Clearing the consumer first stops new deliveries; waiting for the alarm worker to go idle
    // then lets a delivery already running finish, so after this nothing touches the test's
    // locals.
    ~ConsumerGuard()
    {
        CAlarmFactory::SetConsumer(nullptr);
        CAlarmWorkThread::Instance().WaitForIdle();
    }
};

class EventServerLinkTest : public lwtest::LoggedInTestBase {
protected:
    // Runs once for the suite: the alarm worker must run before any alarm can be delivered, and
    // one simulated server serves every test.
    static void SetUpTestSuite()
    {
        LoggedInTestBase::SetUpTestSuite();
        CAlarmWorkThread::Instance().Start();
        // The simulator accepts a module opening only for a user id that the central-server
        // simulator's site maps the given session to.
        s_es = new sitesim::CEventServer([](unsigned userId, const std::string& sessionId) {
            const std::optional<int> owner = s_server->Site().SessionUser(sessionId);
            return owner && static_cast<unsigned>(*owner) == userId;
        });
        ASSERT_TRUE(s_es->Start());
    }

    // Tears down in the reverse order of the set-up: the server goes before the worker, and the
    // base class goes last.
    static void TearDownTestSuite()
    {
        delete s_es;
        CAlarmWorkThread::Instance().Stop();
        LoggedInTestBase::TearDownTestSuite();
    }

    // Every test, and every case that reruns TearDown and SetUp by hand, starts with opening
    // allowed, a fresh open hold, no recorded requests and an initialised library.
    void SetUp() override
    {
        LoggedInTestBase::SetUp();
        s_es->SetRefuseOpen(false);
        m_hold = std::make_shared<sitesim::CAnswerHold>();
        s_es->SetAnswerHold(m_hold);
        s_es->ClearRequests();
        ASSERT_TRUE(Link().InitLib());
    }

    void TearDown() override
    {
        // What a test left on the alarm link ends before the link goes.
        m_hold->Open();
        // The hold is opened before it is detached, so an answer it still keeps is sent and
        // nothing goes on waiting for it.
        s_es->SetAnswerHold(nullptr);
        EXPECT_FALSE(m_hold->Overran());
        // Lets queued openings and closings on the alarm-link loop finish, then runs the
        // GUI-thread steps they posted, while the fixture's objects still exist.
        Plinth::CMessageLoopForAlarmLink::Instance().WaitForIdle();
        lwtest::ProcessQtEvents();
        // One destroy removes both listeners of a server, as a test below shows, so no second call
        // is made.
        Listeners().DestroyAlarmListener(m_spm->GetID());
        Link().UninitLib();
        // Emptied so that the next test's AddEventServer registers its server into an empty
        // manager.
        CEventServerManager::Instance().Clear();
        CAlarmFactory::SetConsumer(nullptr);
        LoggedInTestBase::TearDown();
    }

    // The site's event server, reachable in the central server's zone (1).
    static void AddEventServer(int netZoneId = 1)
    {
        ServerConfigStruct config;
        config.base.serverId = static_cast<int>(kEventServerId);
        config.base.name = "event server";
        // The port goes into both the address entry and the constructor, so either path leads to
        // the simulator.
        CEventServer::NetInfo info;
        info.installSite = true;
        info.address = "127.0.0.1";
        info.netZoneId = netZoneId;
        info.dataPort = s_es->Port();
        std::vector<CEventServer::NetInfo> infos{info};
        if (netZoneId != 1)
            infos.push_back(info); // two entries, neither of the zone
        ASSERT_TRUE(CEventServerManager::Instance().Add(
            kEventServerId, std::make_shared<CEventServer>(config, infos, s_es->Port())));
    }

    // Logged in, the module open and both listeners registered.
    void OpenLink()
    {
        // The order matters: opening the module needs a logged-in central server and a registered
        // event server, as the failure cases show. A failing ASSERT ends only this helper, not the
        // calling test.
        ASSERT_TRUE(LogIn());
        AddEventServer();
        ASSERT_TRUE(Link().InitAlarmComm(m_spm->GetID()));
        ASSERT_TRUE(Listeners().CreateSPMConfigChangedListener(m_spm->GetID()));
        ASSERT_TRUE(Listeners().CreateAlarmListener(m_spm->GetID()));
    }

    // One simulator for the whole suite, created in SetUpTestSuite, which, being static, can reach
    // only static members.
    static sitesim::CEventServer* s_es;
    // Holds the event server's answers while a test keeps it closed.
    std::shared_ptr<sitesim::CAnswerHold> m_hold;
};

sitesim::CEventServer* EventServerLinkTest::s_es = nullptr;

TEST_F(EventServerLinkTest, OpeningTheAlarmModuleFailsWithItsLogLine)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* line; // empty: fails silently
    } cases[] = {
        {"library not initialised", [] { Link().UninitLib(); },
         "communicate lib must init first"},
        {"no current central server", [] { AddEventServer(); }, "can't get current SPM"},
        {"no current user",
         [this] {
             ASSERT_TRUE(LogIn());
             AddEventServer();
             // The operator is logged in first, and then the current user is set to 0, so the user
             // lookup fails.
             CUserManager::Instance().SetCurrentUser(0);
         },
         "get current user info fail"},
        {"module refused",
         [this] {
             ASSERT_TRUE(LogIn());
             AddEventServer();
             s_es->SetRefuseOpen(true);
         },
         "init event server alrm communicate module fail"},
        {"no address in the zone",
         [this] {
             ASSERT_TRUE(LogIn());
             // Both entries lie in zone 7, so no address is found in the central server's zone 1.
             AddEventServer(7);
         },
         "init event server alrm communicate module fail"},
        {"no event server", [this] { ASSERT_TRUE(LogIn()); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Running TearDown and SetUp by hand gives each case a fresh fixture; the first pass
        // undoes the set-up gtest ran, and gtest's own TearDown closes the last case.
        TearDown();
        SetUp();
        c.arrange();
        // Created after the arrangement, so only the opening's own log lines are checked.
        CRootLogCapture log;
        EXPECT_FALSE(Link().InitAlarmComm(m_spm->GetID()));
        if (*c.line)
            EXPECT_TRUE(log.Contains(c.line));
        else
            EXPECT_TRUE(log.Messages().empty());
    }
}

TEST_F(EventServerLinkTest, TheModuleOpensAsTheOperatorsSessionAndCloses)
{
    OpenLink();
    // Exactly one module is open, keyed to this central server and the logged-in user.
    const auto modules = s_es->Modules();
    ASSERT_EQ(1u, modules.size());
    EXPECT_EQ(m_spm->GetID(), modules[0].cmsId);
    EXPECT_EQ(1, modules[0].moduleType);
    EXPECT_EQ(1u, modules[0].userId);

    EXPECT_TRUE(Link().UnitAlarmComm(m_spm->GetID()));
    // The simulator may drop the module after the call returns, so the test polls until its module
    // list is empty.
    EXPECT_TRUE(lwtest::WaitUntil([] { return s_es->Modules().empty(); }));
    CRootLogCapture log;
    // A second close, with nothing open, fails and writes a log line.
    EXPECT_FALSE(Link().UnitAlarmComm(m_spm->GetID()));
    EXPECT_TRUE(log.Contains("uninit ParkingLot communicate module fail"));
}

TEST_F(EventServerLinkTest, EitherDestroyRemovesBothListenersOfTheServer)
{
    OpenLink();
    // There are two listeners per server: the alarm listener and the configuration listener.
    EXPECT_EQ(2u, Listeners().ListenerCount(m_spm->GetID()));
    EXPECT_TRUE(Listeners().DestroyAlarmListener(m_spm->GetID()));
    EXPECT_EQ(0u, Listeners().ListenerCount(m_spm->GetID()));
    CRootLogCapture log;
    // The configuration listener is already gone, yet its destroy still answers true and logs
    // nothing.
    EXPECT_TRUE(Listeners().DestroySPMConfigChangedListener(m_spm->GetID()));
    EXPECT_TRUE(log.Messages().empty());
    // Nobody hears a push any more.
    EXPECT_EQ(1, s_es->PushConfigChanged(m_spm->GetID(), 3, 4, "gone"));
    // Qt events and the notify loop are run so that any notice that did get through would reach
    // m_cms before it is checked.
    lwtest::ProcessQtEvents(100);
    lwtest::DrainNotifyLoop();
    EXPECT_TRUE(m_cms.Params().empty());
}

TEST_F(EventServerLinkTest, AListenerTheLibraryRefusesIsNotKept)
{
    ASSERT_TRUE(LogIn());
    Link().UninitLib();
    CRootLogCapture log;
    // With the library uninitialised, both registrations fail and neither is kept in the count.
    EXPECT_FALSE(Listeners().CreateAlarmListener(m_spm->GetID()));
    EXPECT_FALSE(Listeners().CreateSPMConfigChangedListener(m_spm->GetID()));
    EXPECT_EQ(0u, Listeners().ListenerCount(m_spm->GetID()));
    EXPECT_TRUE(log.Contains("register communicate listener 1 fail"));
}

TEST_F(EventServerLinkTest, AnAlarmReachesTheAlarmConsumerAsAnEventServerAlarm)
{
    std::mutex lock;
    std::vector<linkmoor::VUZIAlarmMsg> alarms;
    std::vector<bool> onAlarmThread;
    // The consumer runs on the alarm worker, so the vectors are guarded by the lock, and the
    // thread is noted for the check below.
    CAlarmFactory::SetConsumer([&](CAlarmFactory&, const linkmoor::VUZIAlarmMsg& msg) {
        std::lock_guard<std::mutex> guard(lock);
        alarms.push_back(msg);
        onAlarmThread.push_back(CAlarmWorkThread::Instance().IsCurrentThread());
    });
    const ConsumerGuard consumerGuard; // before the locals above go
    OpenLink();
    linkmoor::wire::EsAlarmPush push;
    push.set_event_id(42);
    push.set_alarm_status(1);
    push.set_trigger_time(1767614400);
    push.set_alarm_id("A-7");
    push.set_extra_number2(3);
    push.set_vehicle_plate_no("P-42");
    // The length 6 keeps the embedded zero byte, which a plain C string would cut off, so the test
    // checks that binary picture data arrives whole.
    push.set_picture(std::string("\xff\xd8\0pic", 6));
    EXPECT_EQ(1, s_es->PushAlarm(m_spm->GetID(), push));
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return !alarms.empty();
    }));
    // The message is copied under the lock, and the lock is released before the field checks.
    std::unique_lock<std::mutex> guard(lock);
    ASSERT_EQ(1u, alarms.size()); // the configuration listener ignores it
    EXPECT_TRUE(onAlarmThread[0]);
    const linkmoor::VUZIAlarmMsg msg = alarms[0];
    guard.unlock();
    EXPECT_EQ(1, msg.nKind);
    EXPECT_EQ(42u, msg.struEsAlarm.nEventId);
    EXPECT_EQ(1, msg.struEsAlarm.nAlarmStatus);
    EXPECT_EQ(1767614400, msg.struEsAlarm.tmTriggerTime);
    EXPECT_EQ("A-7", msg.struEsAlarm.strAlarmId);
    EXPECT_EQ(3, msg.struEsAlarm.nExtraNumber2);
    EXPECT_EQ("P-42", msg.struEsAlarm.strVehiclePlateNo);
    EXPECT_EQ(std::string("\xff\xd8\0pic", 6), msg.struEsAlarm.strPictureData);

    // Switched off, the server pushes no alarms to the console.
    EXPECT_TRUE(Link().SetAlarmReceive(m_spm->GetID(), false));
    // With reception off, the simulator's push returns 0, against 1 before and after.
    EXPECT_EQ(0, s_es->PushAlarm(m_spm->GetID(), push));
    EXPECT_TRUE(Link().SetAlarmReceive(m_spm->GetID(), true));
    EXPECT_EQ(1, s_es->PushAlarm(m_spm->GetID(), push));
    EXPECT_TRUE(lwtest::WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return alarms.size() == 2;
    }));
}

TEST_F(EventServerLinkTest, ConfigurationNoticesReachTheCentralServerObservers)
{
    OpenLink();
    EXPECT_EQ(1, s_es->PushConfigChanged(m_spm->GetID(), 12, 34, "camera 9"));
    ASSERT_TRUE(m_cms.WaitForType(9));
    auto params = m_cms.Params();
    ASSERT_EQ(1u, params.size()); // once, by the configuration listener only
    // The pushed 12 arrives as id and 34 as value, with the text unchanged.
    EXPECT_EQ(12, params[0].id);
    EXPECT_EQ("camera 9", params[0].text);
    EXPECT_EQ(34, params[0].value);

    // Clears the earlier notice, so the count below covers only the two server-configuration
    // pushes.
    m_cms.Clear();
    EXPECT_EQ(1, s_es->PushServerConfigChanged(m_spm->GetID(), -1, "nothing"));
    EXPECT_EQ(1, s_es->PushServerConfigChanged(m_spm->GetID(), 2, "servers"));
    ASSERT_TRUE(m_cms.WaitForType(16));
    params = m_cms.Params();
    ASSERT_EQ(1u, params.size()); // the -1 was ignored
    EXPECT_EQ(16, params[0].type);
    EXPECT_EQ(106, params[0].progress);
}

TEST_F(EventServerLinkTest, BothAcknowledgementsArriveWithEveryField)
{
    OpenLink();
    linkmoor::EsNormalAlarmConfirmParam normal;
    normal.alarmTime = 1767614400;
    normal.userId = 1;
    normal.userName = "admin";
    normal.remark = "checked, gate closed \xe2\x9c\x93";
    normal.confirmTime = 1767614460;
    normal.alarmId = 77;
    normal.nValue = 2;
    EXPECT_TRUE(Listeners().SendNormalAlarmConfirmMsg(m_spm->GetID(), normal));
    linkmoor::EsSmartAlarmConfirmParam smart;
    smart.alarmTime = 1767614401;
    smart.userId = 1;
    smart.userName = "admin";
    smart.remark = "false alarm";
    smart.confirmTime = 1767614461;
    smart.alarmId = 78;
    smart.nValue1 = 5;
    smart.nValue2 = 6;
    // This call takes the id as an int, hence the cast.
    EXPECT_TRUE(Listeners().SendSmartAlarmConfirmMsg(static_cast<int>(m_spm->GetID()), smart));

    // The requests also hold the module opening, so only the two acknowledgement kinds are kept,
    // in the order they were sent.
    std::vector<sitesim::CEventServer::Request> confirms;
    for (const auto& request : s_es->Requests())
        if (request.kind == "normal_confirm" || request.kind == "smart_confirm")
            confirms.push_back(request);
    ASSERT_EQ(2u, confirms.size());
    const auto& n = confirms[0].confirm;
    EXPECT_EQ("normal_confirm", confirms[0].kind);
    // Tuples compare every field in one check; the normal nValue arrives as value1, and the smart
    // nValue1 and nValue2 arrive as value1 and value2.
    EXPECT_EQ(std::make_tuple(normal.alarmTime, normal.userId, normal.userName, normal.remark, normal.confirmTime,
                              normal.alarmId, normal.nValue),
              std::make_tuple(n.alarmTime, n.userId, n.userName, n.remark, n.confirmTime, n.alarmId, n.value1));
    const auto& s = confirms[1].confirm;
    EXPECT_EQ("smart_confirm", confirms[1].kind);
    EXPECT_EQ(std::make_tuple(smart.alarmTime, smart.userId, smart.userName, smart.remark, smart.confirmTime,
                              smart.alarmId, smart.nValue1, smart.nValue2),
              std::make_tuple(s.alarmTime, s.userId, s.userName, s.remark, s.confirmTime, s.alarmId, s.value1,
                              s.value2));
}

TEST_F(EventServerLinkTest, WithoutAnEventServerAnAcknowledgementFails)
{
    ASSERT_TRUE(LogIn());
    CRootLogCapture log;
    // No event server is registered, so the address lookup fails before anything is sent;
    // GetESIpAndPort reports the same failure directly.
    EXPECT_FALSE(Listeners().SendNormalAlarmConfirmMsg(m_spm->GetID(), linkmoor::EsNormalAlarmConfirmParam()));
    EXPECT_TRUE(log.Contains(" fail to get event server ip and port"));
    std::string address;
    unsigned short port = 0;
    EXPECT_FALSE(GetESIpAndPort(address, port));
}

// The opening waits for the event server on the alarm link's loop, not on
// the caller's thread; a step asked after it runs on the GUI thread once it
// is done.
TEST_F(EventServerLinkTest, TheOpeningWaitsOffTheGuiThreadAndTheStepsAfterItFollowInOrder)
{
    ASSERT_TRUE(LogIn());
    AddEventServer();
    const unsigned id = m_spm->GetID();
    // Closing the hold makes the simulator keep its answer to the opening, so the opening stays in
    // progress.
    m_hold->Close();
    std::vector<std::string> steps;
    // Both calls return at once: the opening is queued on the alarm-link loop, and the step is
    // queued to run after it.
    Link().InitAlarmCommLater(id);
    Link().AfterAlarmComm([&] {
        steps.push_back(Wrapper().IsCommModuleValid(id, linkmoor::kModuleAlarm) ? "after the open" : "too early");
        Listeners().CreateAlarmListener(id);
    });
    steps.push_back("asked");
    // The server has the opening and holds its answer: the caller went on.
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_hold->Held() == 1; }));
    // Running Qt events for a while shows that the step does not run while the answer is held.
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(steps, (std::vector<std::string>{"asked"}));
    m_hold->Open();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return steps.size() == 2; }));
    EXPECT_EQ(steps, (std::vector<std::string>{"asked", "after the open"}));
    // The step created only the alarm listener, so the count is 1 rather than the 2 that OpenLink
    // gives.
    EXPECT_EQ(1u, Listeners().ListenerCount(id));
}

// A clear (a log-out, a user switch) asked while the opening still waits
// overtakes it: the module ends closed, and nothing is registered for it.
TEST_F(EventServerLinkTest, AClosingOvertakesAnOpeningStillOnItsWay)
{
    ASSERT_TRUE(LogIn());
    AddEventServer();
    const unsigned id = m_spm->GetID();
    m_hold->Close();
    bool registered = false;
    Link().InitAlarmCommLater(id);
    Link().AfterAlarmComm([&] { registered = Listeners().CreateAlarmListener(id); });
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_hold->Held() == 1; }));
    // Queued behind the held opening on the same loop.
    Link().UnitAlarmCommLater(id);
    m_hold->Open();
    // Waiting for the loop to go idle and then running Qt events lets the opening, the closing and
    // any after-step finish before the checks.
    ASSERT_TRUE(Plinth::CMessageLoopForAlarmLink::Instance().WaitForIdle());
    lwtest::ProcessQtEvents(50);

    EXPECT_FALSE(registered);
    EXPECT_EQ(0u, Listeners().ListenerCount(id));
    EXPECT_FALSE(Wrapper().IsCommModuleValid(id, linkmoor::kModuleAlarm));
    EXPECT_TRUE(lwtest::WaitUntil([] { return s_es->Modules().empty(); }));
    std::vector<std::string> kinds;
    for (const auto& request : s_es->Requests())
        kinds.push_back(request.kind);
    // The server saw exactly one opening followed by one closing.
    EXPECT_EQ(kinds, (std::vector<std::string>{"open", "close"}));
}

} // namespace
