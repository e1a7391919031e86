/*
 * Exercises CParkingMgr, CParking, CPairEntrace and CEntrance through the hooks they call to build
 * barrier controllers, check rights and announce space counts. SetUp installs hooks that build a
 * FakeRamp recording each call, log every right check while denying gateway G-NORIGHT, and record
 * each announcement; it then initialises the singleton and adds PL0001 and PL0002, whose pairs
 * cover an exit-only gateway, lanes without a controller and a denied right. TearDown
 * uninitialises the manager, expects it empty and restores default hooks, so every case and every
 * table row starts from the same two car parks.
 */
#include "logical/ParkingLot/ParkingMgr.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/ParkingLot/Ramp/RampBase.h"
#include "tests/logical/Common/AssertRecorder.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace ParkingLot;

// What the fake controllers were asked, as "<gateway>/<direction>:<operation>".
struct RampCalls {
    // Guards calls; RampCallsNow copies under the same lock, so a reader gets a whole vector even
    // while a controller is recording.
    std::mutex lock;
    std::vector<std::string> calls;
    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(lock);
        calls.push_back(call);
    }
};

class FakeRamp : public CRampBase {
public:
    // The base gets its own copy of the lane's IPC ramp data; the name prefix is the gateway plus
    // /in: for direction 0 and /out: for any other.
    FakeRamp(const EntranceData& lane, RampCalls& calls)
        : CRampBase(std::make_shared<RampIPCData>(lane.ipcRampData)),
          m_strName(lane.strGatewayId + (lane.nDirection == 0 ? "/in:" : "/out:")),
          m_calls(calls)
    {
    }
    bool Init() override { return Record("Init"); }
    bool Uninit() override { return Record("Uninit"); }
    bool Open() override { return Record("Open"); }
    bool Close() override { return Record("Close"); }
    bool KeepOpen(bool bKeep) override { return Record(bKeep ? "KeepOpen" : "StopKeepOpen"); }
    bool IsFault() override { return Record("IsFault"); }

private:
    // Every operation, IsFault included, is recorded and answers true.
    bool Record(const char* operation)
    {
        m_calls.Add(m_strName + operation);
        return true;
    }
    std::string m_strName;
    RampCalls& m_calls;
};

// Lanes default to barrier type 3, which the fixture's hook turns into a FakeRamp, with barrier
// and LED enabled.
EntranceData Lane(const std::string& lot, const std::string& gateway, const std::string& passage, int direction,
                  int barrierType = 3)
{
    EntranceData lane;
    lane.strParkingLotId = lot;
    lane.strGatewayId = gateway;
    lane.strGatewayName = "Gate " + gateway;
    lane.strPassageId = passage;
    lane.nDirection = direction;
    lane.bBarrierEnabled = true;
    lane.nBarrierType = barrierType;
    lane.bLEDEnabled = true;
    return lane;
}

// A null pointer leaves that side of the pair empty; each non-null lane is copied into a new
// CEntrance.
std::shared_ptr<CPairEntrace> Pair(const EntranceData* entry, const EntranceData* exit)
{
    return std::make_shared<CPairEntrace>(entry ? std::make_shared<CEntrance>(*entry) : nullptr,
                                          exit ? std::make_shared<CEntrance>(*exit) : nullptr);
}

class ParkingMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParkingHooks hooks;
        hooks.createRamp = [this](const EntranceData& lane) -> std::unique_ptr<CRampBase> {
            // Only barrier types 1 to 3 get a controller, so lanes of type 0 or 4 have none.
            if (lane.nBarrierType < 1 || lane.nBarrierType > 3)
                return nullptr;
            return std::make_unique<FakeRamp>(lane, m_ramps);
        };
        hooks.checkResourceRight = [this](int right, const std::string& code) {
            m_rightChecks.emplace_back(right, code);
            // Every gateway passes except G-NORIGHT, whose lanes are then built without the
            // barrier right.
            return code != "G-NORIGHT";
        };
        hooks.deliverParkingSpace = [this](const std::string& id, int total, int remaining) {
            m_spaces.emplace_back(id, total, remaining);
        };
        SetParkingHooks(hooks);
        // Init comes before any Add; TearDown pairs it with Uninit.
        ASSERT_TRUE(Manager().Init());

        ParkingLotData north;
        north.strId = "PL0001";
        north.strName = "North";
        north.nTotal = 100;
        north.nRemaining = 40;
        north.nReleaseRule = 2;
        north.strPESId = "PES-1";
        // PL0001 alone has a vehicle list and a PES id; PL0002 has neither, which the lookups
        // below rely on.
        north.vecVehicleList.push_back({"VL-1", "Staff", "blue", "PL0001", "PL0001"});
        const EntranceData in1 = Lane("PL0001", "G1", "in-1", 0);
        const EntranceData out1 = Lane("PL0001", "G1", "out-1", 1);
        const EntranceData out2 = Lane("PL0001", "G2", "out-2", 1); // a gateway with an exit lane only
        ASSERT_TRUE(Manager().Add("PL0001", std::make_shared<CParking>(north, std::vector<ChargeRuleData>{},
                                                                       std::vector<std::shared_ptr<CPairEntrace>>{
                                                                           Pair(&in1, &out1), Pair(nullptr, &out2)})));

        ParkingLotData south;
        south.strId = "PL0002";
        south.strName = "South";
        // G-NORIGHT's entrance is type 1 and gets a controller; G4's entrance is type 4 and gets
        // none.
        const EntranceData in3 = Lane("PL0002", "G-NORIGHT", "in-3", 0, 1);
        const EntranceData out3 = Lane("PL0002", "G-NORIGHT", "out-3", 1, 0); // no controller
        const EntranceData in4 = Lane("PL0002", "G4", "in-4", 0, 4);
        ASSERT_TRUE(Manager().Add("PL0002", std::make_shared<CParking>(south, std::vector<ChargeRuleData>{},
                                                                       std::vector<std::shared_ptr<CPairEntrace>>{
                                                                           Pair(&in3, &out3), Pair(&in4, nullptr)})));
    }
    void TearDown() override
    {
        ASSERT_TRUE(Manager().Uninit());
        // Uninit must leave the singleton with no car parks.
        EXPECT_TRUE(Manager().IsEmpty());
        SetParkingHooks(ParkingHooks());
    }
    static CParkingMgr& Manager() { return CParkingMgr::Instance(); }

    // Null when the gateway is unknown or its pair lacks that side.
    std::shared_ptr<CEntrance> LaneOf(const std::string& gateway, bool entry)
    {
        std::shared_ptr<CPairEntrace> pair;
        if (!Manager().FindPairEntrace(pair, gateway))
            return nullptr;
        return entry ? pair->GetEntrance() : pair->GetExit();
    }

    std::vector<std::string> RampCallsNow()
    {
        std::lock_guard<std::mutex> guard(m_ramps.lock);
        return m_ramps.calls;
    }

    RampCalls m_ramps;
    std::vector<std::pair<int, std::string>> m_rightChecks;
    std::vector<std::tuple<std::string, int, int>> m_spaces;
};

TEST_F(ParkingMgrTest, LookUpsAnswerTheCarParksTheyWereBuiltFrom)
{
    // Each row runs against fresh car parks through the loop at the end; an ASSERT inside a row
    // ends only that row's lambda.
    const std::vector<std::pair<const char*, std::function<void()>>> rows = {
        {"exit-only gateway takes its ids from the exit lane",
         [&] {
             std::shared_ptr<CPairEntrace> pair;
             ASSERT_TRUE(Manager().FindPairEntrace(pair, "G2"));
             EXPECT_EQ("G2", pair->GetId());
             EXPECT_EQ("Gate G2", pair->GetName());
             EXPECT_EQ("PL0001", pair->GetParkingLotId());
             EXPECT_FALSE(pair->GetEntrance());
             EXPECT_TRUE(pair->GetExit());
         }},
        {"barrier types 0 and 4 build no controller",
         [&] {
             // For both lanes without a controller every barrier operation and the fault query
             // answer false.
             for (const auto& lane : {LaneOf("G-NORIGHT", false), LaneOf("G4", true)}) {
                 ASSERT_TRUE(lane);
                 EXPECT_FALSE(lane->OpenBarrier());
                 EXPECT_FALSE(lane->ReleaseBarrier());
                 EXPECT_FALSE(lane->CloseBarrier());
                 EXPECT_FALSE(lane->KeepBarrierOpen(true));
                 EXPECT_FALSE(lane->IsRampFault());
             }
         }},
        {"a lane forwards its barrier operations to its controller",
         [&] {
             const auto lane = LaneOf("G1", false);
             ASSERT_TRUE(lane);
             EXPECT_TRUE(lane->IsBarrierEnabled());
             EXPECT_TRUE(lane->OpenBarrier());
             EXPECT_TRUE(lane->ReleaseBarrier()); // the base: Open
             EXPECT_TRUE(lane->KeepBarrierOpen(false));
             // Only the last three calls are compared because m_ramps is never cleared between
             // rows and still holds the Init calls of every setup.
             const std::vector<std::string> expected = {"G1/out:Open", "G1/out:Open", "G1/out:StopKeepOpen"};
             const auto calls = RampCallsNow();
             ASSERT_GE(calls.size(), expected.size());
             EXPECT_EQ(expected, std::vector<std::string>(calls.end() - 3, calls.end()));
         }},
        {"without the barrier right the lane is disabled but its controller built",
         [&] {
             const auto lane = LaneOf("G-NORIGHT", true);
             ASSERT_TRUE(lane);
             EXPECT_FALSE(lane->IsBarrierEnabled());
             EXPECT_FALSE(LaneOf("G-NORIGHT", false)->IsBarrierEnabled());
             const auto calls = RampCallsNow();
             // The controller was still initialised though the right was refused.
             EXPECT_NE(std::find(calls.begin(), calls.end(), "G-NORIGHT/in:Init"), calls.end());
             const auto asked = std::make_pair(kBarrierOperationRight, std::string("G-NORIGHT"));
             EXPECT_NE(std::find(m_rightChecks.begin(), m_rightChecks.end(), asked), m_rightChecks.end());
         }},
        {"every lane asks the barrier right once on its gateway",
         [&] {
             // Six lanes are built, in-1, out-1, out-2, in-3, out-3 and in-4, each asking once
             // with kBarrierOperationRight.
             EXPECT_EQ(6u, m_rightChecks.size());
             for (const auto& check : m_rightChecks)
                 EXPECT_EQ(kBarrierOperationRight, check.first);
         }},
        {"a lane without an LED object answers false",
         [&] {
             // LEDs are enabled on every lane here, yet with no LED object both displays answer
             // false.
             const auto lane = LaneOf("G1", true);
             EXPECT_FALSE(lane->ShowDefaultLED(12, 80));
             EXPECT_FALSE(lane->ShowLED("AB123", "1h", 2.5, "Owner"));
         }},
        {"unknown ids change nothing",
         [&] {
             // A failed lookup leaves its outputs as they were: the pair stays null, the text
             // stays kept and the list keeps its one default element.
             std::shared_ptr<CPairEntrace> pair;
             EXPECT_FALSE(Manager().FindPairEntrace(pair, "G9"));
             EXPECT_FALSE(pair);
             EXPECT_FALSE(Manager().SetParkingSpace("PL0009", 1, 1));
             std::string text = "kept";
             EXPECT_FALSE(Manager().GetParkingLotName(text, "PL0009"));
             EXPECT_FALSE(Manager().GetGatewayIdByPassage(text, "PL0009", "in-1", true));
             EXPECT_FALSE(Manager().GetGatewayIdByPassage(text, "PL0001", "in-9", true));
             EXPECT_EQ("kept", text);
             std::vector<rpc_protobuf::SPMParkingLotVehicleList> lists(1);
             EXPECT_FALSE(Manager().GetVehicleLists(lists, "PL0002")); // known, but no lists
             EXPECT_FALSE(Manager().GetVehicleLists(lists, "PL0009"));
             EXPECT_EQ(1u, lists.size());
             EXPECT_EQ("", lists[0].m_strIndexCode);
             // Setting an unknown gateway keeps the current pair, so G1's car park stays current.
             Manager().SetCurPairEntrace("G1");
             Manager().SetCurPairEntrace("G9");
             EXPECT_EQ("PL0001", Manager().GetCurParkingLotId());
         }},
        {"names, counts and lists by car park",
         [&] {
             std::string name;
             EXPECT_TRUE(Manager().GetParkingLotName(name, "PL0002"));
             EXPECT_EQ("South", name);
             // The new counts replace 100 and 40.
             EXPECT_TRUE(Manager().SetParkingSpace("PL0001", 120, 7));
             std::shared_ptr<CParking> north;
             ASSERT_TRUE(Manager().Find(north, "PL0001"));
             int total = 0;
             int remaining = 0;
             north->GetParkingSpace(total, remaining);
             EXPECT_EQ(120, total);
             EXPECT_EQ(7, remaining);
             // One list, from the single vehicle-list row added in SetUp.
             std::vector<rpc_protobuf::SPMParkingLotVehicleList> lists;
             EXPECT_TRUE(Manager().GetVehicleLists(lists, "PL0001"));
             ASSERT_EQ(1u, lists.size());
             EXPECT_EQ("Staff", lists[0].m_strName);
         }},
        {"gateways by passage, entry and exit lanes apart",
         [&] {
             std::string gateway;
             EXPECT_TRUE(Manager().GetGatewayIdByPassage(gateway, "PL0001", "in-1", true));
             EXPECT_EQ("G1", gateway);
             gateway.clear();
             // in-1 is an entrance passage, so a lookup among exit lanes fails.
             EXPECT_FALSE(Manager().GetGatewayIdByPassage(gateway, "PL0001", "in-1", false));
             EXPECT_TRUE(Manager().GetGatewayIdByPassage(gateway, "PL0001", "out-2", false));
             EXPECT_EQ("G2", gateway);
             EXPECT_FALSE(Manager().GetGatewayIdByPassage(gateway, "PL0002", "", true));
         }},
        {"arming list and pair count",
         [&] {
             // One entry per car park in id order, each with its gateways in id order; PL0002 has
             // no PES id and gets an empty one. The four pairs are G1, G2, G-NORIGHT and G4.
             std::vector<ParkingPESInfo> arming;
             Manager().GetAllParkingPES(arming);
             ASSERT_EQ(2u, arming.size());
             EXPECT_EQ("PL0001", arming[0].strParkingLotId);
             EXPECT_EQ("PES-1", arming[0].strPESId);
             EXPECT_EQ((std::vector<std::string>{"G1", "G2"}), arming[0].vecGatewayId);
             EXPECT_EQ("PL0002", arming[1].strParkingLotId);
             EXPECT_EQ("", arming[1].strPESId);
             EXPECT_EQ((std::vector<std::string>{"G-NORIGHT", "G4"}), arming[1].vecGatewayId);
             EXPECT_EQ(4, Manager().GetPairEntraceCount());
         }},
        {"a fresh car park of the same id hands over its counts and announces them once",
         [&] {
             ParkingLotData fresh;
             fresh.strId = "PL0001";
             fresh.strName = "Renamed";
             fresh.nTotal = 200;
             fresh.nRemaining = 15;
             fresh.nReleaseRule = 0;
             std::shared_ptr<CParking> north;
             ASSERT_TRUE(Manager().Find(north, "PL0001"));
             // An update with the same id takes only the counts, 200 and 15, and announces them
             // once through deliverParkingSpace; the name, release rule and PES id stay those of
             // the old car park.
             EXPECT_TRUE(north->UpdateParkingLotInfo(std::make_shared<CParking>(
                 fresh, std::vector<ChargeRuleData>{}, std::vector<std::shared_ptr<CPairEntrace>>{})));
             EXPECT_EQ((std::vector<std::tuple<std::string, int, int>>{{"PL0001", 200, 15}}), m_spaces);
             int total = 0;
             int remaining = 0;
             north->GetParkingSpace(total, remaining);
             EXPECT_EQ(std::make_pair(200, 15), std::make_pair(total, remaining));
             EXPECT_EQ("North", north->GetParkingLotInfo()->strName);
             EXPECT_EQ(2, north->GetParkingLotInfo()->nReleaseRule);
             EXPECT_EQ("PES-1", north->GetParkingLotInfo()->strPESId);
         }},
        {"a fresh car park of another id changes and announces nothing",
         [&] {
             ParkingLotData other;
             other.strId = "PL0002";
             other.nTotal = 5;
             std::shared_ptr<CParking> north;
             ASSERT_TRUE(Manager().Find(north, "PL0001"));
             // A different id and a null update both answer false, announce nothing and leave the
             // total at 100.
             EXPECT_FALSE(north->UpdateParkingLotInfo(std::make_shared<CParking>(
                 other, std::vector<ChargeRuleData>{}, std::vector<std::shared_ptr<CPairEntrace>>{})));
             EXPECT_FALSE(north->UpdateParkingLotInfo(nullptr));
             EXPECT_TRUE(m_spaces.empty());
             int total = 0;
             int remaining = 0;
             north->GetParkingSpace(total, remaining);
             EXPECT_EQ(100, total);
         }},
        {"after Clear nothing is current or found",
         [&] {
             Manager().SetCurPairEntrace("G2");
             const std::shared_ptr<CPairEntrace> held = Manager().GetCurPairEntrace();
             ASSERT_TRUE(held);
             // Clear also forgets the current pair and its car park id.
             Manager().Clear();
             EXPECT_EQ("", Manager().GetCurParkingLotId());
             EXPECT_FALSE(Manager().GetCurPairEntrace());
             std::shared_ptr<CPairEntrace> pair;
             for (const char* id : {"G1", "G2", "G-NORIGHT", "G4", ""})
                 EXPECT_FALSE(Manager().FindPairEntrace(pair, id));
             EXPECT_EQ(0, Manager().GetPairEntraceCount());
             EXPECT_EQ("G2", held->GetId()); // a pair held elsewhere outlives its car park
         }},
    };
    // TearDown and SetUp rebuild the manager and hooks for each row, and the recorded checks and
    // announcements are emptied; m_ramps is left to grow.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        TearDown();
        m_spaces.clear();
        m_rightChecks.clear();
        SetUp();
        row.second();
    }
}

// The ids come sorted and added to what the set held; the answer tells
// only whether the set is empty.
TEST_F(ParkingMgrTest, AllKeysFillASortedSetAndAnswerWhetherItIsEmpty)
{
    std::set<std::string> keys = {"PL0000"};
    EXPECT_FALSE(Manager().GetAllKeys(keys));
    EXPECT_EQ((std::set<std::string>{"PL0000", "PL0001", "PL0002"}), keys);

    Manager().Clear();
    std::set<std::string> none;
    // After Clear nothing is added, so the set stays empty and the answer is true.
    EXPECT_TRUE(Manager().GetAllKeys(none));
    EXPECT_TRUE(none.empty());
}

TEST_F(ParkingMgrTest, BrokenPairsAreReportedAndSkipped)
{
    AssertRecorder asserts;
    // A pair with neither lane has an empty id and car park id.
    const std::shared_ptr<CPairEntrace> empty = Pair(nullptr, nullptr);
    EXPECT_EQ("", empty->GetId());
    EXPECT_EQ("", empty->GetParkingLotId());

    const EntranceData first = Lane("PL0003", "G5", "in-5", 0);
    EntranceData second = Lane("PL0003", "G5", "in-6", 0);
    // Two entrance pairs share gateway G5 and the third is null; only the first G5 pair is kept,
    // so the count is 1.
    const CParking parking(ParkingLotData{}, {}, {Pair(&first, nullptr), Pair(&second, nullptr), nullptr});
    EXPECT_EQ(1u, parking.GetCount());
    std::shared_ptr<CPairEntrace> kept;
    ASSERT_TRUE(parking.FindPairEntrace(kept, "G5"));
    EXPECT_EQ("in-5", kept->GetEntrance()->GetEntranceData().strPassageId);
    EXPECT_EQ(3u, asserts.Texts().size());
}

TEST_F(ParkingMgrTest, WithoutAnInstalledCheckNobodyLoggedInHasNoBarrierRight)
{
    ParkingHooks hooks = GetParkingHooks();
    // With the check hook removed every right is denied: the lane is built with its barrier
    // disabled and the free function answers false.
    hooks.checkResourceRight = nullptr;
    SetParkingHooks(hooks);
    const CEntrance lane(Lane("PL0001", "G1", "in-1", 0));
    EXPECT_FALSE(lane.IsBarrierEnabled());
    EXPECT_FALSE(CheckResourceRight(kBarrierOperationRight, "G1"));
}

TEST_F(ParkingMgrTest, PassageNamesComeFromTheLanesOfTheirDirection)
{
    const struct {
        const char* lot;
        const char* passage;
        bool entry;
        bool found;
        const char* name;
    } cases[] = {
        {"PL0001", "in-1", true, true, "Gate G1"},  {"PL0001", "out-2", false, true, "Gate G2"},
        {"PL0001", "in-1", false, false, "none"},   {"PL0001", "", true, false, "none"},
        {"PL0001", "out-9", false, false, "none"},  {"PL0002", "in-1", true, false, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lot << " " << c.passage << (c.entry ? " entry" : " exit"));
        // Preset to none so a failed lookup is seen to leave it unchanged; passages are looked up
        // only in the named car park and direction, so in-1 under PL0002 or as an exit fails.
        std::string name = "none";
        EXPECT_EQ(c.found, Manager().GetPassageName(name, c.lot, c.passage, c.entry));
        EXPECT_EQ(c.name, name);
    }
}

TEST_F(ParkingMgrTest, ParkingAlarmsNameTheirLaneWhileStarted)
{
    QUILLON_VUZI_INTERFACE::QueryParkingAlarmLogByPageRsp reply;
    reply.mutable_response_info()->set_error_code(QUILLON_VUZI_INTERFACE::CMS_SUCCESSED);
    auto* alarm = reply.add_logs_info_array();
    alarm->set_parkinglot_index_code("PL0001");
    alarm->set_passageid("out-1");
    alarm->set_pass_type(QUILLON_VUZI_MESSAGE::PT_OUT);
    rpc_protobuf::SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> page;
    // The conversion takes the passage name from the manager: exit passage out-1 of PL0001 belongs
    // to G1, whose lanes are named Gate G1.
    Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance().ProtobufData2SPMData(reply, page);
    ASSERT_EQ(1u, page.m_vecData.size());
    EXPECT_EQ("Gate G1", page.m_vecData[0].m_strPassageName);
}

// The screens pick the gateway on the GUI thread while the inspection and the
// executor read the current pair on theirs.
TEST_F(ParkingMgrTest, TheCurrentPairIsReadWholeWhileItChanges)
{
    // Four readers fetch the current pair and car park id in a loop while this thread cycles G1,
    // G4 and G2 for 300 ms; any other gateway, or a non-empty car park id other than PL0001 and
    // PL0002, counts as torn.
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::shared_ptr<CPairEntrace> pair = Manager().GetCurPairEntrace();
                const std::string lot = Manager().GetCurParkingLotId();
                // A null pair and an empty car park id are not counted as torn.
                if (pair && pair->GetId() != "G1" && pair->GetId() != "G2" && pair->GetId() != "G4")
                    ++torn;
                if (!lot.empty() && lot != "PL0001" && lot != "PL0002")
                    ++torn;
                ++reads;
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    const char* gateways[] = {"G1", "G4", "G2"};
    // i % 3 steps through the three gateways in turn until the deadline.
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i)
        Manager().SetCurPairEntrace(gateways[i % 3]);
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(0, torn.load());
    // Ensures the readers ran at all, so zero torn reads means something.
    EXPECT_GT(reads.load(), 0);
}

} // namespace
