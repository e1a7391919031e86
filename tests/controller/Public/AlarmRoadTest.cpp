// The alarm road end to end: a simulated park event server and event server
// push alarms over the network library's links; their listeners, the
// alarm factory on the alarm thread, the alarm centre's own thread and the
// client alarm listener carry them to an event filter on the client-wide
// controller. An operator is logged in at the simulated central server.
#include "controller/Public/ClientAlarmListener.h"
#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Alarm/AlarmCenter.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/AlarmWorkThread.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/PhysicalResource/Server/EventServer.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/LogicalResource/ParkEvent.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"

#include <CorvelPlayWindow/controller/AlarmListener/StreamPlayWindowAlarmListener.h>
#include <Datawick/LogicModels.h>

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/es/EsAlarmPushes.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesAlarmPushes.h>
#include <sitesim/pes/PesPushes.h>
#include <tessel/Types.h>

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace ParkingLot;
using AlarmEvent = CUserEvent<ParkAlarmEventStruct>;

// The gateway on which SetUpTestSuite arms the operator's guard for the test car park.
const char* const kGate = "G1";
// Ids outside the site's own events. SetUpTestSuite registers the first as an alarm-input event of
// type 20000 and the second as a camera event of type 10110, which the play-window test expects to
// be left out.
const unsigned kInputEvent = 900001;
const unsigned kOtherCameraEvent = 900002;
// Seconds given to SetTimeDifference. The silent-alarm test expects the abnormal end time to be
// the local wall clock plus this offset: a local time of 1000 gives 4600.
const int kTimeDifference = 3600;

// Takes the real-time alarm events as the alarm page does.
class CAlarmEventFilter : public QObject {
public:
    // Consumes only real-time alarm events and copies their data. Any other event goes to the
    // default filter, so the controller still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != AlarmEvent::EventType())
            return QObject::eventFilter(watched, event);
        m_events.push_back(static_cast<AlarmEvent*>(event)->GetData());
        // Returning true stops the event here, so the controller itself never handles alarm
        // events.
        return true;
    }
    // SetUp clears it, and the tests read it after WaitForEvents.
    std::vector<ParkAlarmEventStruct> m_events; // GUI thread only
};

class AlarmRoadTest : public ::testing::Test {
protected:
    // Builds the whole road once for all tests. It starts the work threads, the notify loop and
    // the main-thread dispatcher, logs the operator in at the simulated central server, and
    // registers the site's events with the event manager. It then starts the console's listeners
    // and finally connects to the simulated park event server and event server that push the
    // alarms.
    static void SetUpTestSuite()
    {
        s_folder = new lwtest::TempProgramFolder;
        // The program folder gets a copy of the benchmark database under the name
        // ParkingLotClient.
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, s_folder->path() + "ParkingLotClient");
        CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s_dispatcher = new CBaseMainThreadSynch;
        s_dispatcher->Start();
        // The dispatcher is registered with the interface set here; TearDownTestSuite unregisters
        // it before stopping and deleting it.
        CInterfaceSet::Instance().SetMainThreadSynch(s_dispatcher);
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        s_central = new sitesim::CCentralServer;
        ASSERT_TRUE(s_central->Start());
        const std::shared_ptr<CSPM> spm =
            CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(s_central->Port()));
        ASSERT_TRUE(spm);
        ASSERT_TRUE(CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
        // The test does not rely on the login call alone: it waits until the manager reports a
        // current SPM before using the login.
        ASSERT_TRUE(lwtest::WaitUntil([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }));
        spm->SetTimeDifference(kTimeDifference);

        // The site's car park, its parking event and vehicle list.
        const sitesim::SiteDescription& site = s_central->Site().Index()->Site();
        ASSERT_FALSE(site.parkingEvents.empty());
        ASSERT_FALSE(site.vehicleLists.empty());
        // The first parking event supplies the lot and the alarm event id. Together with the first
        // vehicle list, they are what Alarm() puts into every pushed park alarm.
        s_lot = site.parkingEvents[0].parkingLot;
        s_eventId = site.parkingEvents[0].indexCode;
        s_vehicleList = site.vehicleLists[0];
        std::vector<tessel::SPMLprVehicleList> lists;
        for (const sitesim::SiteVehicleList& list : site.vehicleLists)
            lists.push_back({list.name, list.color, list.indexCode});
        // Every site vehicle list is given to the SPM, so an alarm's list id can be resolved to a
        // name and colour, as VehicleListsOfTheCurrentServer checks.
        spm->SetLprVehicleList(lists);
        ParkEventStruct event;
        event.eventKey = s_eventId;
        event.eventName = site.parkingEvents[0].name;
        event.eventType = 60105; // a car-park alarm
        event.sourceId = s_lot;
        // Registered under the same key that Alarm() puts in each pushed alarm as its event id.
        ASSERT_TRUE(CEventManager::Instance().Add(s_eventId, std::make_shared<CParkEvent>(event)));
        // Two events of the event server: a camera's and a function module's.
        ASSERT_GE(site.events.size(), 2u);
        // Pairs the first two site events with types 10000 and 9100. The tests later expect the
        // first to come back as a camera alarm and the second with source type 10.
        const struct {
            const sitesim::SiteEvent& site;
            int type;
        } esEvents[] = {{site.events[0], 10000}, {site.events[1], 9100}};
        for (const auto& e : esEvents) {
            ParkEventStruct record;
            // Event-server events are keyed by their decimal id, the same number the tests push as
            // an unsigned event id.
            record.eventKey = std::to_string(e.site.id);
            record.eventName = e.site.name;
            record.eventType = e.type;
            record.sourceId = std::to_string(e.site.sourceId);
            ASSERT_TRUE(CEventManager::Instance().Add(record.eventKey, std::make_shared<CParkEvent>(record)));
        }
        s_cameraEvent = static_cast<unsigned>(site.events[0].id);
        s_moduleEvent = static_cast<unsigned>(site.events[1].id);
        // An alarm input's event and a camera event of a type play windows do not show.
        for (const auto& e : {std::make_pair(kInputEvent, 20000), std::make_pair(kOtherCameraEvent, 10110)}) {
            ParkEventStruct record;
            record.eventKey = std::to_string(e.first);
            record.eventName = "event " + record.eventKey;
            record.eventType = e.second;
            // Source 31 is the source the play-window test gives to its kInputEvent alarm.
            record.sourceId = "31";
            ASSERT_TRUE(CEventManager::Instance().Add(record.eventKey, std::make_shared<CParkEvent>(record)));
        }

        // The console's side of the road.
        CAlarmWorkThread::Instance().Start();
        CAlarmCenter::Instance().Start();
        ASSERT_TRUE(CEventServerCommMgr::Instance()->InitLib());
        ASSERT_TRUE(CParkEventServerCommMgr::Instance().InitLib());
        s_controller = CPublicClientController::CreateInstance(nullptr);
        s_filter = new CAlarmEventFilter;
        s_controller->installEventFilter(s_filter);
        s_controller->SetRealTimeAlarmReady(true);
        ASSERT_TRUE(CClientAlarmListener::Instance().StartListen());

        // The park event server of the car park, with the operator armed on its gateway.
        s_pes = new sitesim::CParkEventServer(
            [](const std::string&, const std::string& sessionId) { return s_central->Site().HasSession(sessionId); });
        ASSERT_TRUE(s_pes->Start());
        UserInfoStruct user;
        ASSERT_TRUE(CUserManager::Instance().GetCurrentUser(user));
        int error = 0;
        // Logs in with the current operator's user id and session, which the simulated server
        // checks against the central server's sessions. A handle below 1 means the login failed.
        s_handle = linkmoor::CParkEventServerCommWrapper::Instance().LoginCommModule(
            "127.0.0.1", s_pes->Port(), user.userId, user.sessionId, error);
        ASSERT_GE(s_handle, 1);
        linkmoor::PESGuardData guard;
        guard.strParkingLotId = s_lot;
        guard.strGatewayId = kGate;
        guard.bArm = true;
        // Arms the operator's guard on the test lot's gateway. The tests' Push calls for this lot
        // each expect a result of 1 after this.
        ASSERT_TRUE(linkmoor::CParkEventServerCommWrapper::Instance().Guard(s_handle, guard));

        // The event server of the central server, with the alarm link open.
        s_es = new sitesim::CEventServer([](unsigned userId, const std::string& sessionId) {
            // A login to the event server is accepted only when the session belongs to that same
            // user id at the central server.
            const std::optional<int> owner = s_central->Site().SessionUser(sessionId);
            return owner && static_cast<unsigned>(*owner) == userId;
        });
        ASSERT_TRUE(s_es->Start());
        ServerConfigStruct config;
        // Server id 5 is used both in the record and as the event-server manager's key.
        config.base.serverId = 5;
        config.base.name = "event server";
        CEventServer::NetInfo info;
        info.installSite = true;
        info.address = "127.0.0.1";
        info.netZoneId = 1;
        info.dataPort = s_es->Port();
        ASSERT_TRUE(CEventServerManager::Instance().Add(
            5u, std::make_shared<CEventServer>(config, std::vector<CEventServer::NetInfo>{info}, s_es->Port())));
        // The alarm link and the alarm listener are bound to the logged-in SPM's id, which the
        // tests pass to PushAlarm as s_cmsId.
        ASSERT_TRUE(CEventServerCommMgr::Instance()->InitAlarmComm(spm->GetID()));
        ASSERT_TRUE(CAlarmListenerManager::Instance()->CreateAlarmListener(spm->GetID()));
        s_cmsId = spm->GetID();
    }

    // Takes the road down roughly in reverse: the listener and the alarm centre first, then the
    // communication libraries, the managers, the threads, the controller and its filter, and the
    // user and SPM state. The notify loop is drained and Qt events are processed before the
    // dispatcher is deleted, and the simulated servers go last.
    static void TearDownTestSuite()
    {
        CClientAlarmListener::Instance().StopListen();
        CAlarmCenter::Instance().Stop();
        CAlarmListenerManager::Instance()->DestroyAlarmListener(s_cmsId);
        CEventServerCommMgr::Instance()->UninitLib();
        CEventServerManager::Instance().Clear();
        CParkEventServerCommMgr::Instance().UninitLib();
        CAlarmWorkThread::Instance().Stop();
        CPublicClientController::DeleteInstance();
        // The filter is deleted only after the controller it was installed on.
        delete s_filter;
        CEventManager::Instance().Clear();
        CSPMWorkThread::Instance().Stop();
        CUserManager::Instance().RemoveAllUsers();
        CUserManager::Instance().SetCurrentUser(0);
        CSPMManager::Instance().Clear();
        // Pending notifications are drained while the dispatcher is still registered, before it is
        // unset and stopped.
        lwtest::DrainNotifyLoop();
        CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s_dispatcher->Stop();
        lwtest::ProcessQtEvents();
        delete s_dispatcher;
        delete s_es;
        delete s_pes;
        delete s_central;
    }

    void SetUp() override
    {
        // Clears the alarms the previous test left active, lets queued Qt events land, and only
        // then empties the filter, so stale events cannot leak into the new test's counts.
        CAlarmCenter::Instance().Clear();
        lwtest::ProcessQtEvents(50);
        s_filter->m_events.clear();
    }

    // Builds a park alarm for the test lot's event. Status 1 has no end time, while status 0 ends
    // at 1767614500, 100 seconds after the start. The plate is "AB-" plus the guid, so "N1" gives
    // "AB-N1".
    static linkmoor::wire::AlarmPush Alarm(const std::string& guid, int status)
    {
        sitesim::AlarmPushSpec spec;
        spec.alarmGuid = guid;
        spec.eventId = s_eventId;
        spec.status = status;
        spec.plate = "AB-" + guid;
        spec.happenTime = 1767614400;
        spec.endTime = status == 0 ? 1767614500 : 0;
        spec.vehicleListId = s_vehicleList.indexCode;
        return sitesim::MakeAlarm(spec);
    }

    // Waits for `count` events at the filter.
    static bool WaitForEvents(std::size_t count)
    {
        // The wait uses >= so that the wait itself never fails on extra events; the tests check
        // exact counts or positions afterwards.
        return lwtest::WaitUntil([count] { return s_filter->m_events.size() >= count; });
    }

    // Suite-wide state created in SetUpTestSuite and released in TearDownTestSuite. All tests
    // share one login, one set of simulated servers and one filter.
    static lwtest::TempProgramFolder* s_folder;
    static CBaseMainThreadSynch* s_dispatcher;
    static sitesim::CCentralServer* s_central;
    static sitesim::CParkEventServer* s_pes;
    static sitesim::CEventServer* s_es;
    // The id of the logged-in SPM, which PushAlarm uses to address the event server's alarm link.
    static unsigned s_cmsId;
    static unsigned s_cameraEvent;
    static unsigned s_moduleEvent;
    static CPublicClientController* s_controller;
    static CAlarmEventFilter* s_filter;
    // The handle from the park event server login; it stays -1 until SetUpTestSuite sets it.
    static int s_handle;
    static std::string s_lot;
    static std::string s_eventId;
    static sitesim::SiteVehicleList s_vehicleList;
};

lwtest::TempProgramFolder* AlarmRoadTest::s_folder = nullptr;
CBaseMainThreadSynch* AlarmRoadTest::s_dispatcher = nullptr;
sitesim::CCentralServer* AlarmRoadTest::s_central = nullptr;
sitesim::CParkEventServer* AlarmRoadTest::s_pes = nullptr;
sitesim::CEventServer* AlarmRoadTest::s_es = nullptr;
unsigned AlarmRoadTest::s_cmsId = 0;
unsigned AlarmRoadTest::s_cameraEvent = 0;
unsigned AlarmRoadTest::s_moduleEvent = 0;
CPublicClientController* AlarmRoadTest::s_controller = nullptr;
CAlarmEventFilter* AlarmRoadTest::s_filter = nullptr;
int AlarmRoadTest::s_handle = -1;
std::string AlarmRoadTest::s_lot;
std::string AlarmRoadTest::s_eventId;
sitesim::SiteVehicleList AlarmRoadTest::s_vehicleList;

// The same guid pushed with status 1 and then 0 yields a new event and an ended event that carry
// one shared alarm object, and no further event follows.
TEST_F(AlarmRoadTest, ACarParkAlarmArrivesNewAndThenEnded)
{
    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("N1", 1))), 1);
    ASSERT_TRUE(WaitForEvents(1));
    const ParkAlarmEventStruct first = s_filter->m_events[0];
    EXPECT_EQ(first.kind, ParkAlarmEventStruct::AlarmNew);
    ASSERT_TRUE(first.alarm);
    const ParkingLotAlarmData& d = *first.alarm->GetAlarmData();
    EXPECT_EQ(d.struBase.strAlarmId, "N1");
    EXPECT_EQ(d.struBase.strEventId, s_eventId);
    EXPECT_EQ(d.struBase.tmStartTime, 1767614400);
    EXPECT_EQ(d.struVehicle.strPlateNo, "AB-N1");
    // 6 is the source kind of alarms from the park event server, against 1 for event-server camera
    // alarms in a later test.
    EXPECT_EQ(d.nSourceKind, 6);

    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("N1", 0))), 1);
    ASSERT_TRUE(WaitForEvents(2));
    const ParkAlarmEventStruct second = s_filter->m_events[1];
    EXPECT_EQ(second.kind, ParkAlarmEventStruct::AlarmEnded);
    EXPECT_EQ(second.alarm, first.alarm) << "the same alarm, shared";
    EXPECT_EQ(second.alarm->GetAlarmData()->struBase.tmEndTime, 1767614500);
    // A further wait shows that the end produces no extra event.
    lwtest::ProcessQtEvents(600);
    EXPECT_EQ(s_filter->m_events.size(), 2u);
}

// With the alarm centre's monotonic clock moved ahead by kSilenceSeconds, an alarm that is never
// ended is closed abnormally. Its end time comes from the wall clock shifted by kTimeDifference.
TEST_F(AlarmRoadTest, ASilentAlarmEndsAbnormallyWithTheServersTime)
{
    // The alarm centre's clock jumps ahead on request; the wall clock stays real.
    std::shared_ptr<std::atomic<std::int64_t>> skip = std::make_shared<std::atomic<std::int64_t>>(0);
    CAlarmCenter::Clock clock;
    // Steady-clock seconds plus skip, so writing kSilenceSeconds into skip makes the whole silence
    // period appear to pass at once, while the wall clock stays real.
    clock.monotonicSeconds = [skip] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
                   .count() +
               skip->load();
    };
    clock.wallSeconds = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    clock.pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    CAlarmCenter::Instance().SetClock(clock);

    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("S1", 1))), 1);
    ASSERT_TRUE(WaitForEvents(1));
    // before and after bracket the moment of the abnormal end. With before 1000 and after 1002,
    // the end time must lie between 4600 and 4602.
    const std::int64_t before = std::time(nullptr);
    *skip = CAlarmCenter::kSilenceSeconds;
    ASSERT_TRUE(WaitForEvents(2));
    const std::int64_t after = std::time(nullptr);
    CAlarmCenter::Instance().SetClock(CAlarmCenter::Clock{}); // the system's again

    const ParkAlarmEventStruct ended = s_filter->m_events[1];
    EXPECT_EQ(ended.kind, ParkAlarmEventStruct::AlarmEndedAbnormally);
    const std::int64_t endTime = ended.alarm->GetAlarmData()->struBase.tmEndTime;
    EXPECT_GE(endTime, before + kTimeDifference);
    EXPECT_LE(endTime, after + kTimeDifference);
}

TEST_F(AlarmRoadTest, EventServerAlarmsArriveWithTheirPictureAndNumber)
{
    sitesim::EsAlarmSpec camera;
    camera.eventId = s_cameraEvent;
    camera.alarmId = "CAM-";
    camera.number = 3;
    camera.triggerTime = 1767614400;
    camera.endTime = 1767614460;
    // The explicit length of 20 keeps the embedded NUL, so the comparison checks that the picture
    // is carried as bytes rather than as a C string.
    camera.picture = std::string("\xff\xd8\xff\xe0 picture \0 bytes", 20);
    camera.plate = "EF-789";
    ASSERT_EQ(s_es->PushAlarm(s_cmsId, sitesim::MakeCameraAlarm(camera)), 1);
    ASSERT_TRUE(WaitForEvents(1));
    const ParkAlarmEventStruct cam = s_filter->m_events[0];
    EXPECT_EQ(cam.kind, ParkAlarmEventStruct::AlarmNew);
    const ParkingLotAlarmData& d = *cam.alarm->GetAlarmData();
    EXPECT_EQ(d.struBase.strAlarmId, "CAM-3") << "one alarm per channel";
    EXPECT_EQ(d.struBase.strPictureData, camera.picture);
    EXPECT_EQ(d.struVehicle.strPlateNo, "EF-789");
    // Event-server camera alarms come with source kind 1 and alarm category 0.
    EXPECT_EQ(d.nSourceKind, 1);
    EXPECT_EQ(cam.alarm->GetAlarmCategory(), 0);

    sitesim::EsAlarmSpec module;
    module.eventId = s_moduleEvent;
    module.alarmId = "MOD-";
    module.number = 2;
    module.triggerTime = 1767614400;
    ASSERT_EQ(s_es->PushAlarm(s_cmsId, sitesim::MakeModuleAlarm(module)), 1);
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(s_filter->m_events[1].alarm->GetAlarmId(), "MOD-2");
    // The module event, registered with type 9100, comes back with source type 10 and the id
    // "MOD-2".
    EXPECT_EQ(s_filter->m_events[1].alarm->GetSourceType(), 10);

    // Reusing the spec with status 0 forms the same id, "CAM-3", so the push ends the existing
    // alarm and the ended event carries the same object.
    camera.status = 0;
    camera.endTime = 1767614999;
    ASSERT_EQ(s_es->PushAlarm(s_cmsId, sitesim::MakeCameraAlarm(camera)), 1);
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_EQ(s_filter->m_events[2].kind, ParkAlarmEventStruct::AlarmEnded);
    EXPECT_EQ(s_filter->m_events[2].alarm, cam.alarm);
    EXPECT_EQ(cam.alarm->GetAlarmData()->struBase.tmEndTime, 1767614999);
}

// With the client listener stopped, the alarm still becomes active in the alarm centre, but no
// event reaches the filter. Listening is started again for the tests that follow.
TEST_F(AlarmRoadTest, AfterStopListenNothingArrives)
{
    ASSERT_TRUE(CClientAlarmListener::Instance().StopListen());
    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("Q1", 1))), 1);
    ASSERT_TRUE(lwtest::WaitUntil([] { return CAlarmCenter::Instance().ActiveCount() == 1; }));
    lwtest::ProcessQtEvents(600);
    EXPECT_TRUE(s_filter->m_events.empty());
    ASSERT_TRUE(CClientAlarmListener::Instance().StartListen());
}

// The vehicle list's name and colour resolve through the lists set on the SPM. An unknown list id
// makes both getters return false and leaves the output string as it was.
TEST_F(AlarmRoadTest, VehicleListsOfTheCurrentServer)
{
    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("V1", 1))), 1);
    ASSERT_TRUE(WaitForEvents(1));
    const std::shared_ptr<CParkingLotAlarm> alarm = s_filter->m_events[0].alarm;
    std::string name, color;
    EXPECT_TRUE(alarm->GetVehicleListName(name));
    EXPECT_TRUE(alarm->GetVehicleListColor(color));
    EXPECT_EQ(name, s_vehicleList.name);
    EXPECT_EQ(color, s_vehicleList.color);

    ParkingLotAlarmData data = *alarm->GetAlarmData();
    data.struBase.strVehicleListId = "no-such-list";
    // A copy of the received alarm's data with only the list id changed, so the unknown id is the
    // only difference.
    const CParkingLotAlarm unknown(data);
    std::string text = "untouched";
    EXPECT_FALSE(unknown.GetVehicleListName(text));
    EXPECT_FALSE(unknown.GetVehicleListColor(text));
    EXPECT_EQ(text, "untouched");
}

// The push gives 120 and then 35 for the lot, and the relay's signal carries them the other way
// round, as (lot, 35, 120), with free spaces first.
TEST_F(AlarmRoadTest, ASpaceCountReachesTheRelayFreeSpacesFirst)
{
    CParkingDataNotifyController* relay = CParkingDataNotifyController::Instance();
    std::vector<std::tuple<std::string, int, int>> received;
    QObject receiver;
    // The connection is queued, so the lambda runs on the receiver's thread only when Qt events
    // are processed, and received is touched from that one thread.
    QObject::connect(relay, &CParkingDataNotifyController::SignalParkingSpace, &receiver,
                     [&](std::string lot, int first, int second) { received.emplace_back(lot, first, second); },
                     Qt::QueuedConnection);
    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeSpaceCountPush(s_lot, 120, 35)), 1);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], std::make_tuple(s_lot, 35, 120));
}

} // namespace

namespace {

// The generator pushes five alarms at 50 per second and ends each one, so exactly five new and
// five ended events must arrive.
TEST_F(AlarmRoadTest, GeneratedAlarmsArriveNewAndEnded)
{
    sitesim::CAlarmPushGenerator::Config config;
    config.alarmsPerSecond = 50;
    config.count = 5;
    config.parkingLotId = s_lot;
    config.eventIds = {s_eventId};
    config.guidPrefix = "GEN-";
    config.endEach = true;
    sitesim::CAlarmPushGenerator generator(*s_pes, config);
    ASSERT_TRUE(generator.Start());
    ASSERT_TRUE(generator.WaitDone(10000));
    ASSERT_TRUE(WaitForEvents(10));
    int fresh = 0, ended = 0;
    for (const ParkAlarmEventStruct& e : s_filter->m_events) {
        fresh += e.kind == ParkAlarmEventStruct::AlarmNew;
        ended += e.kind == ParkAlarmEventStruct::AlarmEnded;
    }
    EXPECT_EQ(fresh, 5);
    EXPECT_EQ(ended, 5);
}

} // namespace

namespace {

// The play windows' alarm states: event-server alarms reach the process's
// play-window alarm listener through the client alarm listener and the UI
// data library, while the client listens.
TEST_F(AlarmRoadTest, EventServerAlarmsReachThePlayWindowsAlarmStates)
{
    using CorvelPlayWindow::CStreamPlayWindowAlarmListener;
    using State = std::tuple<unsigned, int, bool, std::string>;
    // Creates the UI data library's controller for the play-window listener to follow; the test
    // deletes it at the end.
    Datawick::CPublicClientController::CreateInstance(nullptr);
    CStreamPlayWindowAlarmListener& listener = CStreamPlayWindowAlarmListener::Instance();
    listener.FollowClientController();
    EXPECT_TRUE(listener.IsListening()) << "listening began before the listener followed the library";
    std::vector<State> states;
    QObject receiver;
    QObject::connect(&listener, &CStreamPlayWindowAlarmListener::SignalUpdateAlarmState, &receiver,
                     [&](tessel::ID camera, tessel::Alarm::AlarmType type, bool on, QString name) {
                         states.emplace_back(camera, type, on, name.toStdString());
                     });
    const std::string cameraEventName = s_central->Site().Index()->Site().events[0].name;
    // Pushes an alarm with number 1 and the given event, camera, linked camera, pulse flag and
    // status; its id is the prefix plus 1, such as "LOSS-1".
    const auto push = [](unsigned event, const char* id, int camera, int linked, bool pulse, int status) {
        sitesim::EsAlarmSpec spec;
        spec.eventId = event;
        spec.alarmId = id;
        spec.number = 1;
        spec.status = status;
        spec.triggerTime = 1767614400;
        spec.cameraId = camera;
        spec.linkCameraId = linked;
        spec.pulse = pulse;
        return s_es->PushAlarm(s_cmsId, sitesim::MakeCameraAlarm(spec));
    };

    // In order: a camera-event alarm on camera 7, an input on source 31 linked to camera 8, a
    // pulse on camera 9, and an alarm of type 10110 on camera 7.
    ASSERT_EQ(push(s_cameraEvent, "LOSS-", 7, -1, false, 1), 1);
    ASSERT_EQ(push(kInputEvent, "INPUT-", 31, 8, false, 1), 1);
    ASSERT_EQ(push(s_cameraEvent, "PULSE-", 9, -1, true, 1), 1);
    ASSERT_EQ(push(kOtherCameraEvent, "OTHER-", 7, -1, false, 1), 1);
    // Ends every alarm of the camera event, the pulse too.
    ASSERT_EQ(push(s_cameraEvent, "LOSS-", 7, -1, false, 0), 1);
    // The wait needs at least three states; the exact vector check below then catches any extra or
    // missing one.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return states.size() >= 3; }));
    const std::string& lossName = cameraEventName;
    EXPECT_EQ(states, (std::vector<State>{State{7, 10000, true, lossName}, State{8, 20000, true, "event 900001"},
                                          State{7, 10000, false, lossName}}))
        << "the input under its linked camera; the pulse and the type not shown are left out";
    // The input's alarm and the other type's stay active.
    ASSERT_TRUE(lwtest::WaitUntil([] { return CAlarmCenter::Instance().ActiveCount() == 2; }));

    // Not listening: the listener forgets and hears nothing.
    ASSERT_TRUE(CClientAlarmListener::Instance().StopListen());
    EXPECT_FALSE(listener.IsListening());
    ASSERT_EQ(push(s_cameraEvent, "AGAIN-", 7, -1, false, 1), 1);
    // The alarm centre still counts the new alarm, making three active, while the listener emits
    // nothing.
    ASSERT_TRUE(lwtest::WaitUntil([] { return CAlarmCenter::Instance().ActiveCount() == 3; }));
    lwtest::ProcessQtEvents();
    EXPECT_EQ(states.size(), 3u);

    ASSERT_TRUE(CClientAlarmListener::Instance().StartListen());
    EXPECT_TRUE(listener.IsListening());
    // Once listening is started again, a new alarm on camera 7 is reported as before.
    ASSERT_EQ(push(s_cameraEvent, "LATER-", 7, -1, false, 1), 1);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return states.size() >= 4; }));
    EXPECT_EQ(states.back(), (State{7, 10000, true, lossName}));
    Datawick::CPublicClientController::DeleteInstance();
}

} // namespace
