// The simulated park event server's pushes, scripted from a JSON scenario,
// as the network library delivers them; refused log-ins.
#include <Linkmoor/PESCommListener.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <sitesim/PesScenario.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>
#include <sitesim/pictures/PictureMaker.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Stores every push the library delivers, sorted by kind. One mutex guards all the vectors,
// because the wait loop polls Passages while callbacks may be adding to them.
class CCollector : public linkmoor::PESCommListener {
public:
    void OnRecvVehicleInfo(int, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override
    {
        std::lock_guard<std::mutex> guard(lock);
        passages.push_back(vehicles);
    }
    void OnRecvParkingSpace(int, const ParkingLot::ParkingSpaceCount& count) override
    {
        std::lock_guard<std::mutex> guard(lock);
        spaces.push_back(count);
    }
    void OnRecvActiveNotify(int, const std::string& xml) override
    {
        std::lock_guard<std::mutex> guard(lock);
        notices.push_back(xml);
    }
    void OnRecvAlarmMsg(int, const linkmoor::PESAlarmMsg& alarm) override
    {
        std::lock_guard<std::mutex> guard(lock);
        alarms.push_back(alarm);
    }
    void OnRecvManualSnapResult(int, const linkmoor::PESManualSnapResult& result) override
    {
        std::lock_guard<std::mutex> guard(lock);
        snaps.push_back(result);
    }
    // Used by the wait loop. The other vectors are read without the lock, but only after the
    // listener has been unregistered.
    std::size_t Passages()
    {
        std::lock_guard<std::mutex> guard(lock);
        return passages.size();
    }

    std::mutex lock;
    std::vector<std::vector<linkmoor::PESVehicleInfo>> passages;
    std::vector<ParkingLot::ParkingSpaceCount> spaces;
    std::vector<std::string> notices;
    std::vector<linkmoor::PESAlarmMsg> alarms;
    std::vector<linkmoor::PESManualSnapResult> snaps;
};

// The wrapper is a process-wide singleton, so this test brackets its use with Init and Uninit.
linkmoor::CParkEventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Instance();
}

// The first step waits up to 10000 ms for PL1/G1 to be armed, so the player can start before the
// log-in. The G9 passage targets an unarmed gateway, and the change notice's text is passed on
// even though it is unclosed.
const char kScenario[] = R"({"steps": [
  {"wait_armed": {"parking_lot": "PL1", "gateway": "G1"}, "timeout_ms": 10000},
  {"push": "passage", "parking_lot": "PL1", "gateway": "G1", "vehicles": [
     {"record_id": "X1", "lane": "out-1", "direction": 1, "plate": "AB-1", "pass_time": 1767614400, "skip": 1,
      "plate_picture_bytes": 10, "vehicle_picture_bytes": 20, "vehicle_picture_path": "/pics/X1"},
     {"record_id": "E1", "lane": "in-1", "direction": 0, "plate": "AB-1"}]},
  {"push": "passage", "parking_lot": "PL1", "gateway": "G9", "vehicles": [{"record_id": "not-armed"}]},
  {"push": "space_count", "parking_lot": "PL1", "total": 300, "remain": 12},
  {"push": "snap_result", "parking_lot": "PL1", "gateway": "G1", "record_id": "S1", "result": 1},
  {"push": "alarm", "parking_lot": "PL1", "alarm_guid": "A1", "event_id": "EV1", "status": 1},
  {"push": "alarm", "parking_lot": "PL1", "alarm_guid": "A1", "event_id": "EV1", "status": 0, "end_time": 9},
  {"push": "change_notice", "parking_lot": "PL1", "xml": "<Message><Command>not closed"},
  {"generate_alarms": {"rate": 200, "count": 3, "event_ids": ["EV1", "EV2"], "guid_prefix": "S-", "end_each": true},
   "parking_lot": "PL1"},
  {"generate": {"rate": 500, "count": 20, "parking_lot": "PL1", "gateway": "G1", "lanes": 4}}
]})";

TEST(PesScenarioTest, PlaysPushesToTheArmedConnection)
{
    // Accepts every log-in, but RefuseNextLogins below overrides the first two.
    sitesim::CParkEventServer pes([](const std::string&, const std::string&) { return true; });
    ASSERT_TRUE(pes.Start());
    sitesim::CPesScenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.LoadText(kScenario, error)) << error;
    // A top-level array is not a scenario, so loading it fails and sets error.
    EXPECT_FALSE(sitesim::CPesScenario().LoadText("[1, 2]", error));

    CCollector collector;
    int initError = 0;
    ASSERT_TRUE(Wrapper().Init(initError));
    Wrapper().RegisterCommListener(&collector);
    std::atomic<bool> stop{false};
    // Play runs on its own thread and blocks at the wait_armed step until the guard below arms
    // PL1/G1. "pes-7" becomes the host of the picture URLs built from path fields.
    std::thread player([&] { scenario.Play(pes, "pes-7", stop); });

    // The next two log-ins each return -1 with loginError set to kPESErrorRefused. The third gets
    // a handle of 1 or more.
    pes.RefuseNextLogins(2);
    int loginError = 0;
    EXPECT_EQ(Wrapper().LoginCommModule("127.0.0.1", pes.Port(), 1, "s", loginError), -1);
    EXPECT_EQ(Wrapper().LoginCommModule("127.0.0.1", pes.Port(), 1, "s", loginError), -1);
    EXPECT_EQ(loginError, linkmoor::kPESErrorRefused);
    const int handle = Wrapper().LoginCommModule("127.0.0.1", pes.Port(), 1, "s", loginError);
    ASSERT_GE(handle, 1) << "the third log-in is accepted";
    linkmoor::PESGuardData guard;
    guard.strParkingLotId = "PL1";
    guard.strGatewayId = "G1";
    guard.bArm = true;
    // Arming G1 releases the scenario's wait step.
    ASSERT_TRUE(Wrapper().Guard(handle, guard));

    // join returns once the player has finished, but the listener can still be receiving, so the
    // loop polls for up to 10 s until all 21 passages have arrived.
    player.join();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (collector.Passages() < 21 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // Unregistering before the vectors are read without the lock stops callbacks from touching
    // them.
    Wrapper().UnregisterCommListener(&collector);
    Wrapper().Uninit();

    // 21 = 1 scripted passage to G1 + 20 from the generate step. The passage to G9 is never
    // delivered.
    ASSERT_EQ(collector.passages.size(), 21u) << "one scripted passage and twenty generated; none for G9";
    const auto& first = collector.passages[0];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].strRecordId, "X1");
    EXPECT_EQ(first[0].nDirection, 1);
    EXPECT_EQ(first[0].nSkipFlag, 1);
    EXPECT_EQ(first[0].tmPassTime, 1767614400);
    // The byte counts in the step set the picture sizes: 10 bytes for the plate and 20 for the
    // vehicle.
    EXPECT_EQ(first[0].strPlatePicture.size(), 10u);
    EXPECT_EQ(first[0].strVehiclePicture.size(), 20u);
    EXPECT_EQ(first[0].strVehiclePictureUrl, "http://pes-7/pics/X1");
    EXPECT_EQ(first[1].strRecordId, "E1");
    // E1 gives no byte counts, so its pictures are the maker's, rebuilt here from its record id
    // and plate.
    const sitesim::PassagePictures made = sitesim::MakePassagePictures("E1", "AB-1");
    EXPECT_EQ(first[1].strPlatePicture, made.plate) << "without byte counts: the maker's real pictures";
    EXPECT_EQ(first[1].strVehiclePicture, made.vehicle);
    // Starting at 1 skips the scripted passage. Each generated one carries a positive send stamp
    // in its first vehicle's strExtra1.
    for (std::size_t i = 1; i < collector.passages.size(); ++i)
        EXPECT_GT(sitesim::SendStampOf(collector.passages[i][0].strExtra1), 0) << "generated passages are stamped";
    ASSERT_EQ(collector.spaces.size(), 1u);
    EXPECT_EQ(collector.spaces[0].nTotal, 300);
    EXPECT_EQ(collector.spaces[0].nRemain, 12);
    ASSERT_EQ(collector.snaps.size(), 1u);
    EXPECT_EQ(collector.snaps[0].nResult, 1);
    // 8 = 2 scripted alarms + 3 generated ones, each sent once with status 1 and, because end_each
    // is set, once more with status 0: 2 + 3 × 2.
    ASSERT_EQ(collector.alarms.size(), 8u) << "two scripted, three generated with their ends";
    EXPECT_EQ(collector.alarms[0].nAlarmStatus, 1);
    EXPECT_EQ(collector.alarms[1].nAlarmStatus, 0);
    EXPECT_EQ(collector.alarms[1].tmEndTime, 9);
    struct Row {
        std::size_t at;
        const char* guid;
        const char* event;
        int status;
    };
    // Guids come from guid_prefix plus a counter, and event ids alternate EV1, EV2, EV1. So
    // S-0/EV1 sits at 2 and 3, S-1/EV2 starts at 4, and S-2/EV1 ends at 7.
    for (const Row& row : {Row{2, "S-0", "EV1", 1}, Row{3, "S-0", "EV1", 0}, Row{4, "S-1", "EV2", 1},
                           Row{7, "S-2", "EV1", 0}}) {
        SCOPED_TRACE(row.at);
        const linkmoor::PESAlarmMsg& alarm = collector.alarms[row.at];
        EXPECT_EQ(alarm.strAlarmGuid, row.guid);
        EXPECT_EQ(alarm.strEventId, row.event);
        EXPECT_EQ(alarm.nAlarmStatus, row.status);
        EXPECT_GT(alarm.tmHappenTime, 0);
    }
    EXPECT_EQ(collector.alarms[4].strPlateNo, "P1");
    // Exactly one notice arrives, with its text unchanged.
    ASSERT_EQ(collector.notices.size(), 1u);
    EXPECT_EQ(collector.notices[0], "<Message><Command>not closed") << "any text is passed on";
}

} // namespace
