// The alarm road end to end: a simulated park event server pushes alarms
// over the network library's link; the park-event-server listener, the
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
#include "logical/LogicalResource/EventManager.h"
#include "logical/LogicalResource/ParkEvent.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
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

const char* const kGate = "G1";
const int kTimeDifference = 3600;

// Takes the real-time alarm events as the alarm page does.
class CAlarmEventFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != AlarmEvent::EventType())
            return QObject::eventFilter(watched, event);
        m_events.push_back(static_cast<AlarmEvent*>(event)->GetData());
        return true;
    }
    std::vector<ParkAlarmEventStruct> m_events; // GUI thread only
};

class AlarmRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new lwtest::TempProgramFolder;
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, s_folder->path() + "ParkingLotClient");
        CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s_dispatcher = new CBaseMainThreadSynch;
        s_dispatcher->Start();
        CInterfaceSet::Instance().SetMainThreadSynch(s_dispatcher);
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        s_central = new sitesim::CCentralServer;
        ASSERT_TRUE(s_central->Start());
        const std::shared_ptr<CSPM> spm =
            CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(s_central->Port()));
        ASSERT_TRUE(spm);
        ASSERT_TRUE(CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
        ASSERT_TRUE(lwtest::WaitUntil([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }));
        spm->SetTimeDifference(kTimeDifference);

        // The site's car park, its parking event and vehicle list.
        const sitesim::SiteDescription& site = s_central->Site().Index()->Site();
        ASSERT_FALSE(site.parkingEvents.empty());
        ASSERT_FALSE(site.vehicleLists.empty());
        s_lot = site.parkingEvents[0].parkingLot;
        s_eventId = site.parkingEvents[0].indexCode;
        s_vehicleList = site.vehicleLists[0];
        std::vector<tessel::SPMLprVehicleList> lists;
        for (const sitesim::SiteVehicleList& list : site.vehicleLists)
            lists.push_back({list.name, list.color, list.indexCode});
        spm->SetLprVehicleList(lists);
        ParkEventStruct event;
        event.eventKey = s_eventId;
        event.eventName = site.parkingEvents[0].name;
        event.eventType = 60105; // a car-park alarm
        event.sourceId = s_lot;
        ASSERT_TRUE(CEventManager::Instance().Add(s_eventId, std::make_shared<CParkEvent>(event)));

        // The console's side of the road.
        CAlarmWorkThread::Instance().Start();
        CAlarmCenter::Instance().Start();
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
        s_handle = linkmoor::CParkEventServerCommWrapper::Instance().LoginCommModule(
            "127.0.0.1", s_pes->Port(), user.userId, user.sessionId, error);
        ASSERT_GE(s_handle, 1);
        linkmoor::PESGuardData guard;
        guard.strParkingLotId = s_lot;
        guard.strGatewayId = kGate;
        guard.bArm = true;
        ASSERT_TRUE(linkmoor::CParkEventServerCommWrapper::Instance().Guard(s_handle, guard));
    }

    static void TearDownTestSuite()
    {
        CClientAlarmListener::Instance().StopListen();
        CAlarmCenter::Instance().Stop();
        CParkEventServerCommMgr::Instance().UninitLib();
        CAlarmWorkThread::Instance().Stop();
        CPublicClientController::DeleteInstance();
        delete s_filter;
        CEventManager::Instance().Clear();
        CSPMWorkThread::Instance().Stop();
        CUserManager::Instance().RemoveAllUsers();
        CUserManager::Instance().SetCurrentUser(0);
        CSPMManager::Instance().Clear();
        lwtest::DrainNotifyLoop();
        CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s_dispatcher->Stop();
        lwtest::ProcessQtEvents();
        delete s_dispatcher;
        delete s_pes;
        delete s_central;
    }

    void SetUp() override
    {
        CAlarmCenter::Instance().Clear();
        lwtest::ProcessQtEvents(50);
        s_filter->m_events.clear();
    }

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
        return lwtest::WaitUntil([count] { return s_filter->m_events.size() >= count; });
    }

    static lwtest::TempProgramFolder* s_folder;
    static CBaseMainThreadSynch* s_dispatcher;
    static sitesim::CCentralServer* s_central;
    static sitesim::CParkEventServer* s_pes;
    static CPublicClientController* s_controller;
    static CAlarmEventFilter* s_filter;
    static int s_handle;
    static std::string s_lot;
    static std::string s_eventId;
    static sitesim::SiteVehicleList s_vehicleList;
};

lwtest::TempProgramFolder* AlarmRoadTest::s_folder = nullptr;
CBaseMainThreadSynch* AlarmRoadTest::s_dispatcher = nullptr;
sitesim::CCentralServer* AlarmRoadTest::s_central = nullptr;
sitesim::CParkEventServer* AlarmRoadTest::s_pes = nullptr;
CPublicClientController* AlarmRoadTest::s_controller = nullptr;
CAlarmEventFilter* AlarmRoadTest::s_filter = nullptr;
int AlarmRoadTest::s_handle = -1;
std::string AlarmRoadTest::s_lot;
std::string AlarmRoadTest::s_eventId;
sitesim::SiteVehicleList AlarmRoadTest::s_vehicleList;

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
    EXPECT_EQ(d.nSourceKind, 6);

    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("N1", 0))), 1);
    ASSERT_TRUE(WaitForEvents(2));
    const ParkAlarmEventStruct second = s_filter->m_events[1];
    EXPECT_EQ(second.kind, ParkAlarmEventStruct::AlarmEnded);
    EXPECT_EQ(second.alarm, first.alarm) << "the same alarm, shared";
    EXPECT_EQ(second.alarm->GetAlarmData()->struBase.tmEndTime, 1767614500);
    lwtest::ProcessQtEvents(600);
    EXPECT_EQ(s_filter->m_events.size(), 2u);
}

TEST_F(AlarmRoadTest, ASilentAlarmEndsAbnormallyWithTheServersTime)
{
    // The alarm centre's clock jumps ahead on request; the wall clock stays real.
    std::shared_ptr<std::atomic<std::int64_t>> skip = std::make_shared<std::atomic<std::int64_t>>(0);
    CAlarmCenter::Clock clock;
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

TEST_F(AlarmRoadTest, AfterStopListenNothingArrives)
{
    ASSERT_TRUE(CClientAlarmListener::Instance().StopListen());
    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeAlarmPush(Alarm("Q1", 1))), 1);
    ASSERT_TRUE(lwtest::WaitUntil([] { return CAlarmCenter::Instance().ActiveCount() == 1; }));
    lwtest::ProcessQtEvents(600);
    EXPECT_TRUE(s_filter->m_events.empty());
    ASSERT_TRUE(CClientAlarmListener::Instance().StartListen());
}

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
    const CParkingLotAlarm unknown(data);
    std::string text = "untouched";
    EXPECT_FALSE(unknown.GetVehicleListName(text));
    EXPECT_FALSE(unknown.GetVehicleListColor(text));
    EXPECT_EQ(text, "untouched");
}

TEST_F(AlarmRoadTest, ASpaceCountReachesTheRelayFreeSpacesFirst)
{
    CParkingDataNotifyController* relay = CParkingDataNotifyController::Instance();
    std::vector<std::tuple<std::string, int, int>> received;
    QObject receiver;
    QObject::connect(relay, &CParkingDataNotifyController::SignalParkingSpace, &receiver,
                     [&](std::string lot, int first, int second) { received.emplace_back(lot, first, second); },
                     Qt::QueuedConnection);
    ASSERT_EQ(s_pes->Push(s_lot, "", sitesim::MakeSpaceCountPush(s_lot, 120, 35)), 1);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], std::make_tuple(s_lot, 35, 120));
}

} // namespace

namespace {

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
