// Pushes of the simulated park event server through the network library and
// the park-event-server listener to the hub's listeners and the alarm consumer.

#include "PesCommTestSupport.h"

#include "logical/Alarm/AlarmFactory.h"
#include "logical/AlarmWorkThread.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"

#include <Linkmoor/AlarmMsg.h>
#include <Linkmoor/PESCommListener.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>
#include <StandinProbe/StandinProbe.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>

namespace {

using namespace ParkingLot;
using linkmoor::wire::VehicleRecord;
using lwtest::CHubRecorder;
using lwtest::WaitFor;

const char kPushLot[] = "PL1";
const char kGate[] = "G1";

linkmoor::CParkEventServerCommWrapper& Wrapper()
{
    // The wrapper singleton that the manager starts, and on which the listeners are registered.
    return Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Instance();
}

// Stands for the task executor's listener: registered twice, as it will be.
class CExecutorLikeListener : public linkmoor::PESCommListener {
public:
    // Records the call, signals that a callback is inside, then blocks while held, so a test can
    // keep a callback running while it unregisters the listener or shuts the library down.
    void OnRecvVehicleInfo(int handle, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_handles.push_back(handle);
        m_sizes.push_back(vehicles.size());
        // A passage with no records gives an empty picture, which is the trailing empty string the
        // first push test expects.
        m_pictures.push_back(vehicles.empty() ? std::string() : vehicles.front().strVehiclePicture);
        m_inside = true;
        m_changed.notify_all();
        // Waiting releases the lock, so Hold and Inside can still run while a callback is parked
        // here.
        m_changed.wait(guard, [this] { return !m_hold; });
        m_inside = false;
    }
    std::vector<int> Handles()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_handles;
    }
    // The first record's vehicle picture of each passage.
    std::vector<std::string> Pictures()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_pictures;
    }
    void Hold(bool hold)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hold = hold;
        m_changed.notify_all();
    }
    bool WaitInside()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // True as soon as a callback is inside; false after ten seconds without one.
        return m_changed.wait_for(guard, std::chrono::seconds(10), [this] { return m_inside; });
    }
    bool Inside()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inside;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_hold = false;
    bool m_inside = false;
    std::vector<int> m_handles;
    std::vector<std::size_t> m_sizes;
    std::vector<std::string> m_pictures;
};

VehicleRecord Vehicle(const std::string& id, int direction, const std::string& lane = "G1-in")
{
    // Every field gets a value derived from id, so a field copied into the wrong slot shows up.
    // direction also sets the pass time and skip flag; for example, exit X1 gets base time + 1 and
    // skip flag 1.
    VehicleRecord r;
    r.set_record_id(id);
    r.set_parking_lot_id(kPushLot);
    r.set_lane_id(lane);
    r.set_direction(direction);
    r.set_plate_no("P-" + id);
    r.set_parking_type(2);
    r.set_extra_value1(11);
    r.set_pass_time(1767614400 + direction);
    r.set_skip_flag(direction);
    r.set_extra_text4("x4-" + id);
    r.set_vehicle_picture_url(sitesim::VehiclePictureUrl("pes-1", "/path/" + id));
    // Both pictures contain a zero byte and are built with an explicit length of 11, so a picture
    // cut at the first zero would not compare equal.
    r.set_plate_picture(std::string("\x89PNG\0plate-", 11) + id);
    r.set_vehicle_picture(std::string("\xff\xd8\0vehicle-", 11) + id);
    r.set_extra_text1("x1-" + id);
    r.set_extra_text2("x2-" + id);
    r.set_extra_text3("x3-" + id);
    r.set_extra_value2(22);
    r.set_extra_value3(33);
    return r;
}

void ExpectBase(const PlateBaseInfo& info, const VehicleRecord& r)
{
    // Compares every field that the push carries with the record it came from.
    EXPECT_EQ(info.strGuid, r.record_id());
    EXPECT_EQ(info.strPlateNo, r.plate_no());
    EXPECT_EQ(info.strParkingLotGUID, r.parking_lot_id());
    EXPECT_EQ(info.nParkingType, r.parking_type());
    EXPECT_EQ(info.nExtra1, r.extra_value1());
    EXPECT_EQ(info.strEntranceGUID, r.lane_id());
    EXPECT_EQ(info.nSkipFlag, r.skip_flag());
    EXPECT_EQ(info.nDirection, r.direction());
    EXPECT_EQ(info.tmPassTime, r.pass_time());
    EXPECT_EQ(info.strExtra1, r.extra_text1());
    EXPECT_EQ(info.strExtra2, r.extra_text2());
    EXPECT_EQ(info.strExtra3, r.extra_text3());
    EXPECT_EQ(info.nExtra2, r.extra_value2());
    EXPECT_EQ(info.nExtra3, r.extra_value3());
    EXPECT_EQ(info.strPlatePicture, r.plate_picture());
    EXPECT_EQ(info.strVehiclePicture, r.vehicle_picture());
    EXPECT_EQ(info.strExtra4, r.extra_text4());
    EXPECT_EQ(info.strVehiclePictureUrl, r.vehicle_picture_url());
}

bool IsDefault(const PlateBaseInfo& info)
{
    // Checks enough fields to tell a default-constructed part from a filled one.
    return info.strGuid.empty() && info.strPlateNo.empty() && info.nDirection == 0 && info.tmPassTime == 0 &&
           info.strPlatePicture.empty() && info.strVehiclePictureUrl.empty() && info.nParkingType == 0;
}

class PushChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPlateMetaTypes();
        CAlarmWorkThread::Instance().Start();
        ASSERT_TRUE(CParkEventServerCommMgr::Instance().InitLib());
        Wrapper().RegisterCommListener(&m_executor);
        Wrapper().RegisterCommListener(&m_executor); // the executor hands it over twice
        ASSERT_TRUE(CParkingDataNotify::Instance()->RegisterListener(&m_hub));
        ASSERT_TRUE(m_pes.Start());
        int error = 0;
        // Logs in as user 7 with the session "session"; this simulator accepts any user and
        // session. Valid handles start at 1.
        m_handle = Wrapper().LoginCommModule("127.0.0.1", m_pes.Port(), 7, "session", error);
        ASSERT_GE(m_handle, 1);
        linkmoor::PESGuardData guard;
        guard.strParkingLotId = kPushLot;
        guard.strGatewayId = kGate;
        guard.bArm = true;
        // Arming G1 of PL1 is what makes this connection receive the simulator's pushes for that
        // gateway.
        ASSERT_TRUE(Wrapper().Guard(m_handle, guard));
    }
    void TearDown() override
    {
        // Releases any held callback first, since UninitLib waits for running callbacks and would
        // otherwise not return.
        m_executor.Hold(false);
        CParkingDataNotify::Instance()->UnregisterListener(&m_hub);
        Wrapper().UnregisterCommListener(&m_executor);
        CParkEventServerCommMgr::Instance().UninitLib();
        // Drops the consumer, so no later alarm calls a lambda that refers to a finished test's
        // locals.
        CAlarmFactory::SetConsumer(nullptr);
    }

    // Pushes to the armed gateway and waits for the hub's listener.
    PlateInfo Passage(const std::vector<VehicleRecord>& vehicles)
    {
        // Cleared first, so front() is this passage and not an earlier one.
        m_hub.Clear();
        // Push gives 1 here and, as the end of the test shows, 0 for a gateway that is not armed.
        EXPECT_EQ(m_pes.Push(kPushLot, kGate, sitesim::MakePassagePush(vehicles)), 1);
        EXPECT_TRUE(WaitFor([&] { return !m_hub.Plates().empty(); }));
        const auto plates = m_hub.Plates();
        return plates.empty() ? PlateInfo() : plates.front();
    }

    sitesim::CParkEventServer m_pes{[](const std::string&, const std::string&) { return true; }};
    CHubRecorder m_hub;
    CExecutorLikeListener m_executor;
    int m_handle = -1;
};

TEST_F(PushChannelTest, PassagesReachTheHubOnceAndEveryListener)
{
    const VehicleRecord entry = Vehicle("E1", 0);
    const VehicleRecord exit = Vehicle("X1", 1, "G1-out");
    const VehicleRecord other = Vehicle("O1", 0);
    const VehicleRecord third = Vehicle("T1", 0);
    {
        SCOPED_TRACE("an exit with its entry");
        // Given exit first, so the first record becomes the passage and the second record its
        // match.
        const PlateInfo info = Passage({exit, entry});
        ExpectBase(info.struPlateBaseInfo, exit);
        ExpectBase(info.struMatchPlateBaseInfo, entry);
        EXPECT_EQ(info.struPlateBaseInfo.strVehiclePictureUrl, "http://pes-1/path/X1");
        EXPECT_EQ(info.struExtInfo.strExtra1, "x1-X1");
        EXPECT_EQ(info.struExtInfo.strExtra3, "x3-X1");
        EXPECT_EQ(info.struExtInfo.nExtra2, 22);
        EXPECT_EQ(info.struExtInfo.nExtra3, 33);
    }
    {
        SCOPED_TRACE("an entry and a second record");
        const PlateInfo info = Passage({entry, other});
        ExpectBase(info.struPlateBaseInfo, entry);
        EXPECT_TRUE(IsDefault(info.struMatchPlateBaseInfo));
    }
    {
        SCOPED_TRACE("a third record is never read");
        // Only the first two records are mapped: the exit's match is other, and third is dropped.
        const PlateInfo info = Passage({exit, other, third});
        ExpectBase(info.struMatchPlateBaseInfo, other);
    }
    {
        SCOPED_TRACE("an empty push");
        // Even an empty push reaches the hub, with every part left default.
        const PlateInfo info = Passage({});
        EXPECT_TRUE(IsDefault(info.struPlateBaseInfo));
        EXPECT_TRUE(IsDefault(info.struMatchPlateBaseInfo));
        EXPECT_TRUE(info.struExtInfo.strExtra1.empty());
    }
    // The pause gives a duplicate delivery time to arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(m_hub.Plates().size(), 1u) << "the hub's listener gets each passage exactly once";
    // Four passages reach the executor once each, although it was registered twice.
    EXPECT_EQ(m_executor.Handles(), std::vector<int>(4, m_handle))
        << "every registered listener, once, with the connection's handle";
    // One picture per passage: the first record's vehicle picture for exit, entry and exit, and an
    // empty string for the empty push.
    EXPECT_EQ(m_executor.Pictures(), (std::vector<std::string>{exit.vehicle_picture(), entry.vehicle_picture(),
                                                               exit.vehicle_picture(), std::string()}))
        << "the pictures, taken out of the frame once, reach every listener whole";

    EXPECT_EQ(m_pes.Push(kPushLot, "G2", sitesim::MakePassagePush({entry})), 0) << "only armed gateways get pushes";
}

TEST_F(PushChannelTest, SnapshotResultsAndSpaceCounts)
{
    linkmoor::wire::ManualSnapResultPush snap;
    snap.set_record_id("S1");
    snap.set_parking_lot_id(kPushLot);
    snap.set_lane_id("G1-out");
    snap.set_direction(1);
    snap.set_plate_no("NoPlate");
    snap.set_plate_picture("pp");
    snap.set_vehicle_picture("vp");
    snap.set_result(3);
    ASSERT_EQ(m_pes.Push(kPushLot, kGate, sitesim::MakeSnapResultPush(snap)), 1);
    // Sent without a gateway and with a negative remaining count.
    ASSERT_EQ(m_pes.Push(kPushLot, "", sitesim::MakeSpaceCountPush(kPushLot, 250, -3)), 1);
    ASSERT_TRUE(WaitFor([&] { return m_hub.Snaps().size() == 1 && m_hub.Spaces().size() == 1; }));

    const PlateManualSnapInfo info = m_hub.Snaps()[0];
    EXPECT_EQ(info.struSnapPlateInfo.strGuid, "S1");
    EXPECT_EQ(info.struSnapPlateInfo.strParkingLotGUID, kPushLot);
    EXPECT_EQ(info.struSnapPlateInfo.strEntranceGUID, "G1-out");
    EXPECT_EQ(info.struSnapPlateInfo.nDirection, 1);
    EXPECT_EQ(info.struSnapPlateInfo.strPlateNo, "NoPlate");
    EXPECT_EQ(info.struSnapPlateInfo.strPlatePicture, "pp");
    EXPECT_EQ(info.struSnapPlateInfo.strVehiclePicture, "vp");
    // The snapshot carries no pass time or parking type, so both stay 0.
    EXPECT_EQ(info.struSnapPlateInfo.tmPassTime, 0);
    EXPECT_EQ(info.struSnapPlateInfo.nParkingType, 0);
    EXPECT_EQ(info.nSnapResult, 3);

    const ParkingSpaceCount count = m_hub.Spaces()[0];
    EXPECT_EQ(count.strParkingLotGUID, kPushLot);
    EXPECT_EQ(count.nTotal, 250);
    EXPECT_EQ(count.nRemain, -3) << "handed on unchanged";
}

TEST_F(PushChannelTest, AlarmsReachTheConsumerOnTheAlarmThread)
{
    std::mutex lock;
    std::vector<linkmoor::VUZIAlarmMsg> alarms;
    // Starts true and is only ever set to false, so a single call off the alarm thread makes the
    // check fail.
    std::atomic<bool> onAlarmThread{true};
    CAlarmFactory::SetConsumer([&](CAlarmFactory&, const linkmoor::VUZIAlarmMsg& msg) {
        if (!CAlarmWorkThread::Instance().IsCurrentThread())
            onAlarmThread = false;
        std::lock_guard<std::mutex> guard(lock);
        alarms.push_back(msg);
    });

    linkmoor::wire::AlarmPush a;
    a.set_alarm_guid("A-1");
    a.set_event_id("EV-9");
    a.set_alarm_status(1);
    a.set_plate_no("P-1");
    a.set_vehicle_text1("vt1");
    a.set_value1(1);
    a.set_value2(2);
    a.set_vehicle_code1(3);
    a.set_extra_text("extra");
    a.set_text2("t2");
    a.set_vehicle_number(4);
    a.set_vehicle_code2(5);
    a.set_text3("t3");
    a.set_vehicle_text2("vt2");
    a.set_vehicle_text3("vt3");
    a.set_text4("t4");
    a.set_happen_time(1767614400);
    a.set_end_time(0);
    a.set_value3(6);
    a.set_plate_flag(true);
    a.set_plate_text1("pt1");
    a.set_plate_value(7000000000LL);
    a.set_plate_text2("pt2");
    a.set_plate_number(8);
    a.set_vehicle_code3(9);
    a.set_vehicle_list_id("VL-1");
    ASSERT_EQ(m_pes.Push(kPushLot, "", sitesim::MakeAlarmPush(a)), 1);
    // A copy with the same guid, marked as ended with an end time.
    linkmoor::wire::AlarmPush ended = a;
    ended.set_alarm_status(0);
    ended.set_end_time(1767614500);
    ASSERT_EQ(m_pes.Push(kPushLot, "", sitesim::MakeAlarmPush(ended)), 1);

    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> guard(lock);
        return alarms.size() == 2;
    }));
    EXPECT_TRUE(onAlarmThread);
    // The alarms arrive in push order: alarms[0] is the active alarm and alarms[1] the ended one.
    const linkmoor::VUZIAlarmMsg msg = alarms[0];
    EXPECT_EQ(msg.nKind, 0);
    const linkmoor::PESAlarmMsg& m = msg.struPESAlarm;
    EXPECT_EQ(m.strAlarmGuid, "A-1");
    EXPECT_EQ(m.strEventId, "EV-9");
    EXPECT_EQ(m.nAlarmStatus, 1);
    EXPECT_EQ(m.strPlateNo, "P-1");
    EXPECT_EQ(m.strVehicleText1, "vt1");
    EXPECT_EQ(m.nValue1, 1);
    EXPECT_EQ(m.nValue2, 2);
    EXPECT_EQ(m.nVehicleCode1, 3);
    EXPECT_EQ(m.strExtraText, "extra");
    EXPECT_EQ(m.strText2, "t2");
    EXPECT_EQ(m.nVehicleNumber, 4);
    EXPECT_EQ(m.nVehicleCode2, 5);
    EXPECT_EQ(m.strText3, "t3");
    EXPECT_EQ(m.strVehicleText2, "vt2");
    EXPECT_EQ(m.strVehicleText3, "vt3");
    EXPECT_EQ(m.strText4, "t4");
    EXPECT_EQ(m.tmHappenTime, 1767614400);
    EXPECT_EQ(m.nValue3, 6);
    EXPECT_TRUE(m.bPlateFlag);
    EXPECT_EQ(m.strPlateText1, "pt1");
    EXPECT_EQ(m.nPlateValue, 7000000000LL);
    EXPECT_EQ(m.strPlateText2, "pt2");
    EXPECT_EQ(m.nPlateNumber, 8);
    EXPECT_EQ(m.nVehicleCode3, 9);
    EXPECT_EQ(m.strVehicleListId, "VL-1");
    EXPECT_EQ(msg.struEsAlarm.nEventId, 0u) << "the event-server part stays default";
    EXPECT_EQ(alarms[1].struPESAlarm.nAlarmStatus, 0);
    EXPECT_EQ(alarms[1].struPESAlarm.tmEndTime, 1767614500);
}

TEST_F(PushChannelTest, UnregisteringAndShuttingDownWaitForRunningCallbacks)
{
    // Held, so the first callback keeps running while the listener is unregistered.
    m_executor.Hold(true);
    ASSERT_EQ(m_pes.Push(kPushLot, kGate, sitesim::MakePassagePush({Vehicle("E1", 0)})), 1);
    ASSERT_TRUE(m_executor.WaitInside());

    // Runs on another thread because UnregisterCommListener blocks until the held callback
    // returns.
    auto unregistered = std::async(std::launch::async, [&] { Wrapper().UnregisterCommListener(&m_executor); });
    EXPECT_EQ(unregistered.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "returns only when the listener's callback has ended";
    m_executor.Hold(false);
    ASSERT_EQ(unregistered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(m_executor.Inside());

    // Registered again, so a callback can be held while the library is shut down.
    Wrapper().RegisterCommListener(&m_executor);
    m_executor.Hold(true);
    ASSERT_EQ(m_pes.Push(kPushLot, kGate, sitesim::MakePassagePush({Vehicle("E2", 0)})), 1);
    ASSERT_TRUE(m_executor.WaitInside());
    auto shutDown = std::async(std::launch::async, [] { CParkEventServerCommMgr::Instance().UninitLib(); });
    EXPECT_EQ(shutDown.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    m_executor.Hold(false);
    ASSERT_EQ(shutDown.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The number of calls after shut-down; any later increase would be a delivery through a closed
    // library.
    const std::size_t seen = m_executor.Handles().size();
    // The simulator may not have seen the close yet; whatever it still sends is not delivered.
    m_pes.Push(kPushLot, kGate, sitesim::MakePassagePush({Vehicle("E3", 0)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(m_executor.Handles().size(), seen) << "nothing after shut-down";
}

// The network library is started once however often it is asked, a failed
// start is tried again, and without a start there is nothing to end.
TEST(ParkEventServerLibraryTest, StartedOnceRetriedAfterAFailureEndedOnlyWhenStarted)
{
    // The probe records calls to the library's entry points for the length of the test. calls()
    // keeps only Init and Uninit and shortens them to "Init()" and "Uninit()".
    StandinProbe::ScopedProbe probe;
    CParkEventServerCommMgr& manager = CParkEventServerCommMgr::Instance();
    const auto calls = [] {
        std::vector<std::string> out;
        for (const std::string& entry : StandinProbe::Entries())
            if (entry == "Linkmoor::CParkEventServerCommWrapper::Init()" ||
                entry == "Linkmoor::CParkEventServerCommWrapper::Uninit()")
                out.push_back(entry.substr(entry.rfind("::") + 2));
        return out;
    };
    // Nothing has been started yet, so ending records no Uninit call.
    manager.UninitLib();
    EXPECT_TRUE(calls().empty()) << "ended without a start";

    // The failing Init is still recorded as a call, which is why two Init() entries appear below
    // after one successful start.
    StandinProbe::InjectFailure("Linkmoor::CParkEventServerCommWrapper::Init");
    EXPECT_FALSE(manager.InitLib());
    manager.UninitLib(); // the failed start left nothing to end
    StandinProbe::ClearFailures();
    EXPECT_TRUE(manager.InitLib());
    // The library is already started, so this call records no further Init.
    EXPECT_TRUE(manager.InitLib());
    EXPECT_EQ(calls(), (std::vector<std::string>{"Init()", "Init()"})) << "tried again, then started once";

    manager.UninitLib();
    // A second end after the first records no second Uninit.
    manager.UninitLib();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Init()", "Init()", "Uninit()"}));
}

// Once the hub's listeners are cleared, a push reaches none of them.
TEST(ParkingDataHubTest, AfterClearListenersNobodyIsCalled)
{
    // Stack objects are safe to use here only because ClearListeners removes them before they go
    // out of scope.
    CHubRecorder first, second;
    ASSERT_TRUE(CParkingDataNotify::Instance()->RegisterListener(&first));
    ASSERT_TRUE(CParkingDataNotify::Instance()->RegisterListener(&second));
    ParkingLot::ParkingSpaceCount count;
    count.strParkingLotGUID = "PL-9";
    CParkingDataNotify::Instance()->NotifyParkingSpace(count);
    ASSERT_EQ(first.Spaces().size(), 1u);
    ASSERT_EQ(second.Spaces().size(), 1u);

    CParkingDataNotify::Instance()->ClearListeners();
    CParkingDataNotify::Instance()->NotifyParkingSpace(count);
    // Neither a passage nor a snapshot reaches a cleared listener.
    CParkingDataNotify::Instance()->NotifyPlateInfo({linkmoor::PESVehicleInfo()});
    CParkingDataNotify::Instance()->NotifyManualSnapResult(linkmoor::PESManualSnapResult());
    EXPECT_EQ(first.Spaces().size(), 1u);
    EXPECT_EQ(second.Spaces().size(), 1u);
    EXPECT_TRUE(first.Plates().empty() && second.Plates().empty());
    EXPECT_TRUE(first.Snaps().empty() && second.Snaps().empty());
    // ClearListeners already removed the entry, so unregistering finds nothing and returns false.
    EXPECT_FALSE(CParkingDataNotify::Instance()->UnregisterListener(&first)) << "no entry left";
}

} // namespace
