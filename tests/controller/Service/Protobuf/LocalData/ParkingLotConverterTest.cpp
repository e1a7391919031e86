// Car parks, their lanes and the charging rules asked for on the same thread.

#include "ConverterFixture.h"

#include "vuzi_interface.pb.h"

#include <thread>

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;

// Derives the name from the index code, so "lot-A" gives "Parkhaus lot-A" and each converted car
// park can be matched to its input. It sets 120 total and 37 free spaces.
vm::ParkingLotInfo* AddLot(vi::GetAllParkingLotsRsp& reply, const std::string& strIndexCode)
{
    vm::ParkingLotInfo* lot = reply.add_parking_lots();
    lot->set_parking_lot_index_code(strIndexCode);
    lot->set_id(1);
    lot->set_name("Parkhaus " + strIndexCode);
    lot->set_release_rule(vm::AutoAllowed);
    lot->set_total_num(120);
    lot->set_remaining_num(37);
    return lot;
}

// Every passage starts with camera sign 2; callers override it where a test needs another value.
vm::PassageInfo* AddPassage(vm::GatewayInfo* gateway, const std::string& strId, vm::PassageType type)
{
    vm::PassageInfo* passage = gateway->add_passage_infos();
    passage->set_passage_id(strId);
    passage->set_passage_type(type);
    passage->set_camera_sign(2);
    return passage;
}

// Plays the web client: records the nested request and answers it with a canned reply
// through the real charging-rule conversion, on the caller's thread.
struct FakeChargingRules {
    // Canned reply that is converted into the caller's list only when nResult is 0.
    vi::FetchChargingRuleRsp reply;
    // Value the fake returns. Any non-zero value skips the conversion, so the car parks get no
    // rules.
    int nResult = 0;
    int nCalls = 0;
    vi::FetchChargingRuleReq lastRequest;
    std::thread::id callerThread;

    // The session lambda copies the string, but fetchChargingRule captures this. The fake must
    // therefore outlive every Convert that uses these hooks; the fixture clears them in TearDown.
    rpc_protobuf::CProtoBuf2Local::WebClientHooks Hooks(const std::string& strSession)
    {
        rpc_protobuf::CProtoBuf2Local::WebClientHooks hooks;
        hooks.getSessionId = [strSession] { return strSession; };
        hooks.fetchChargingRule = [this](const vi::FetchChargingRuleReq& request,
                                         SPMDataList<SPMParkingLotInfo>& lots) {
            ++nCalls;
            lastRequest = request;
            callerThread = std::this_thread::get_id();
            if (nResult == 0)
                Plinth::CSingleton<CProtoBuf2Local>::Instance().ProtobufData2SPMData(reply, lots);
            return nResult;
        };
        return hooks;
    }
};

// Each rule names its car park by index code and starts as TemporaryVehicle; callers may override
// the vehicle type.
vm::ChargingRuleDTO* AddRule(vi::FetchChargingRuleRsp& reply, const std::string& strLot, const std::string& strCode,
                             vm::ChargingRuleDTO::FeeType fee)
{
    vm::ChargingRuleDTO* rule = reply.add_chargingruledtos();
    rule->set_pakring_lot_id(strLot);
    rule->set_index_code(strCode);
    rule->set_vehicle_type(vm::TemporaryVehicle);
    rule->set_feetype(fee);
    return rule;
}

// Builds one car park with a PES index code, a vehicle list and two gateways, plus a second bare
// car park. Conversion should ask once for rules covering both, in list order, and attach rule-1
// only to lot-A. Each gateway becomes an entry/exit pair: the PT_IN passage fills first, PT_OUT
// fills second, and gw-2 has only an exit.
TEST_F(ConverterTest, CarParksBuildLanePairsAndAskForTheirRules)
{
    vi::GetAllParkingLotsRsp reply;
    vm::ParkingLotInfo* lot = AddLot(reply, "lot-A");
    lot->set_pes_index_code("pes-8");
    vm::ParkingLotVehicleList* vehicleList = lot->add_vehicle_list_infos();
    vehicleList->set_indexcode("vl-1");
    vehicleList->set_name("Mitarbeiter");
    vehicleList->set_color("#ff0000");
    vehicleList->set_parkinglot_id("11");
    vehicleList->set_parkinglot_indexcode("lot-A");

    vm::GatewayInfo* both = lot->add_gateway_infos();
    both->set_gateway_id("gw-1");
    both->set_gateway_name("Tor Süd");
    vm::PassageInfo* in = AddPassage(both, "p-in", vm::PT_IN);
    in->set_enable_barrier(true);
    vm::BarrierInfo* barrier = in->mutable_barrier_info();
    barrier->set_name("Schranke 1");
    barrier->set_barriertype(vm::BarrierInfo::TPE);
    vm::BarrierSetting* open = barrier->add_barriersettings();
    open->set_type(vm::BarrierSetting::B_OPEN);
    open->set_baud_rate(9600);
    open->set_relay_no(2);
    open->set_serial_port(3);
    vm::BarrierSetting* close = barrier->add_barriersettings();
    close->set_type(vm::BarrierSetting::B_CLOSE);
    close->set_relay_no(4);
    vm::PassageInfo* out = AddPassage(both, "p-out", vm::PT_OUT);
    // Camera sign 0 on the wire is expected as -1 after conversion, while the entry lane's 2 is
    // kept.
    out->set_camera_sign(0);
    out->set_enable_screen(true);
    vm::ScreenInfo* screen = out->mutable_screen_infos();
    screen->set_name("Anzeige");
    screen->set_modetype(vm::ScreenInfo::NetWork);
    screen->set_ip_addr("10.0.0.50");
    screen->set_control_port(5005);
    screen->set_font_color(vm::ScreenInfo::yellow);
    screen->set_rolling_mode(vm::ScreenInfo::RM_LEFT);
    screen->set_rolling_speed(4);
    screen->set_default_content("Willkommen");
    screen->set_display_content("${licencePlate} ${charges}");
    AddPassage(both, "p-na", vm::PT_NA); // neither lane

    vm::GatewayInfo* exitOnly = lot->add_gateway_infos();
    exitOnly->set_gateway_id("gw-2");
    AddPassage(exitOnly, "p-out-2", vm::PT_OUT);

    AddLot(reply, "lot-B");

    // The fake answers the nested request with rule-1 for lot-A only.
    FakeChargingRules fake;
    AddRule(fake.reply, "lot-A", "rule-1", vm::ChargingRuleDTO::Free);
    Converter().SetWebClientHooks(fake.Hooks("sess-1"));

    SPMDataList<SPMParkingLotInfo> lots(nullptr);
    Convert(reply, lots);

    // One nested request on this thread, for every car park in list order.
    EXPECT_EQ(1, fake.nCalls);
    // The same thread id shows the request is made inside Convert itself, so the rules are already
    // attached when Convert returns.
    EXPECT_EQ(std::this_thread::get_id(), fake.callerThread);
    EXPECT_EQ("sess-1", fake.lastRequest.session_id());
    ASSERT_EQ(2, fake.lastRequest.parkinglotid_array_size());
    EXPECT_EQ("lot-A", fake.lastRequest.parkinglotid_array(0));
    EXPECT_EQ("lot-B", fake.lastRequest.parkinglotid_array(1));

    ASSERT_EQ(2u, lots.m_vecData.size());
    const SPMParkingLotInfo& a = lots.m_vecData[0];
    EXPECT_EQ("lot-A", a.m_strIndexCode);
    EXPECT_EQ("Parkhaus lot-A", a.m_strName);
    // The AutoAllowed release rule is expected as 1.
    EXPECT_EQ(1, a.m_nReleaseRule);
    EXPECT_EQ(120, a.m_nTotalSpaces);
    EXPECT_EQ(37, a.m_nFreeSpaces);
    EXPECT_EQ("pes-8", a.m_strPesIndexCode);
    EXPECT_EQ("", lots.m_vecData[1].m_strPesIndexCode);
    ASSERT_EQ(1u, a.m_vecVehicleLists.size());
    EXPECT_EQ("vl-1", a.m_vecVehicleLists[0].m_strIndexCode);
    EXPECT_EQ("Mitarbeiter", a.m_vecVehicleLists[0].m_strName);
    EXPECT_EQ("#ff0000", a.m_vecVehicleLists[0].m_strColor);
    EXPECT_EQ("11", a.m_vecVehicleLists[0].m_strParkingLotId);
    // Both parking-lot id fields are expected to take the wire parkinglot_id, 11, not the lot's
    // index code.
    EXPECT_EQ("11", a.m_vecVehicleLists[0].m_strParkingLotId2);
    ASSERT_EQ(1u, a.m_vecChargingRules.size());
    EXPECT_EQ("rule-1", a.m_vecChargingRules[0].m_strIndexCode);
    EXPECT_TRUE(lots.m_vecData[1].m_vecChargingRules.empty());

    ASSERT_EQ(2u, a.m_vecGateways.size());
    const SPMEntrance& entry = a.m_vecGateways[0].first;
    EXPECT_EQ("lot-A", entry.m_strParkingLotIndexCode);
    EXPECT_EQ("gw-1", entry.m_strGatewayId);
    EXPECT_EQ("Tor Süd", entry.m_strGatewayName);
    EXPECT_EQ("p-in", entry.m_strPassageId);
    EXPECT_EQ(2, entry.m_nCameraSign);
    EXPECT_TRUE(entry.m_stBarrier.m_bEnabled);
    EXPECT_EQ("Schranke 1", entry.m_stBarrier.m_strName);
    // TPE is expected as 2. The exit lane, which has no barrier, keeps the default 3 checked
    // further down.
    EXPECT_EQ(2, entry.m_stBarrier.m_nBarrierType);
    EXPECT_EQ(9600, entry.m_stBarrier.m_stOpen.m_nBaudRate);
    EXPECT_EQ(2, entry.m_stBarrier.m_stOpen.m_nRelayNo);
    EXPECT_EQ(3, entry.m_stBarrier.m_stOpen.m_nSerialPort);
    EXPECT_EQ(4, entry.m_stBarrier.m_stClose.m_nRelayNo);
    // The entry lane's screen is not enabled, so its comm mode stays at the default 1. The exit
    // lane's NetWork screen gives 0.
    EXPECT_FALSE(entry.m_stLedScreen.m_bEnabled);
    EXPECT_EQ(1, entry.m_stLedScreen.m_nCommMode);

    const SPMEntrance& exit = a.m_vecGateways[0].second;
    EXPECT_EQ("p-out", exit.m_strPassageId);
    EXPECT_EQ(-1, exit.m_nCameraSign);
    EXPECT_FALSE(exit.m_stBarrier.m_bEnabled);
    EXPECT_EQ(3, exit.m_stBarrier.m_nBarrierType);
    const SPMLedScreen& led = exit.m_stLedScreen;
    EXPECT_TRUE(led.m_bEnabled);
    EXPECT_EQ("Anzeige", led.m_strName);
    EXPECT_EQ(0, led.m_nCommMode);
    EXPECT_EQ("10.0.0.50", led.m_strIpAddress);
    EXPECT_EQ(5005, led.m_nControlPort);
    EXPECT_EQ(0, led.m_nSerialPort);
    // The yellow font colour and RM_LEFT rolling mode are expected as 4 and 28.
    EXPECT_EQ(4, led.m_nFontColor);
    EXPECT_EQ(28, led.m_nRollingMode);
    EXPECT_EQ(4, led.m_nRollingSpeed);
    EXPECT_EQ("Willkommen", led.m_strDefaultContent);
    EXPECT_EQ("${licencePlate} ${charges}", led.m_strDisplayContent);

    // A gateway with only an exit: its entry lane keeps every default.
    const SPMEntrance& none = a.m_vecGateways[1].first;
    EXPECT_EQ("", none.m_strPassageId);
    // Even the car park's index code stays empty, so it is written only into lanes the wire
    // actually supplies.
    EXPECT_EQ("", none.m_strParkingLotIndexCode);
    EXPECT_EQ(-1, none.m_nCameraSign);
    EXPECT_EQ("p-out-2", a.m_vecGateways[1].second.m_strPassageId);
    EXPECT_TRUE(m_asserts.empty());
}

// Converts a rule reply straight into an existing list. Each rule goes to every car park with a
// matching index code, so lot-A at positions 0 and 2 both get r-dur. r-lost, addressed to lot-X,
// lands on none of the three.
TEST_F(ConverterTest, ChargingRulesGoToEveryCarParkOfTheirIndexCode)
{
    SPMDataList<SPMParkingLotInfo> lots(nullptr);
    lots.m_vecData.resize(3);
    lots.m_vecData[0].m_strIndexCode = "lot-A";
    lots.m_vecData[1].m_strIndexCode = "lot-B";
    lots.m_vecData[2].m_strIndexCode = "lot-A";

    vi::FetchChargingRuleRsp reply;
    vm::ChargingRuleDTO* duration = AddRule(reply, "lot-A", "r-dur", vm::ChargingRuleDTO::Duration);
    vm::ChargingDurationDTO* d = duration->mutable_charging_duration();
    d->set_free_duration(15);
    d->set_first_period_duration(60);
    d->set_first_period_charges(2.5);
    d->set_interval_duration(30);
    d->set_interval_charges(1.25);
    d->set_daily_ceiling_type(1);
    d->set_daily_ceiling(20.0);
    vm::ChargingAbnormalDTO* abnormal = duration->mutable_charging_abnormal();
    abnormal->set_charges_amount(50.0);
    abnormal->set_start_time(1700000000);
    abnormal->set_end_time(1700086400);

    vm::ChargingRuleDTO* period = AddRule(reply, "lot-B", "r-per", vm::ChargingRuleDTO::Period);
    period->set_vehicle_type(vm::BlackVehicle);
    vm::ChargingPeriodDTO* p = period->mutable_charging_period();
    p->set_daily_ceiling(30.0);
    p->set_daily_ceiling_type(2);
    vm::ChargingPeriodDetailDTO* detail = p->add_charging_period_details();
    detail->set_start_time("08:00");
    detail->set_end_time("18:00");
    detail->set_periodcharges(3.0);

    AddRule(reply, "lot-X", "r-lost", vm::ChargingRuleDTO::Exception);

    Convert(reply, lots);

    ASSERT_EQ(1u, lots.m_vecData[0].m_vecChargingRules.size());
    ASSERT_EQ(1u, lots.m_vecData[2].m_vecChargingRules.size());
    const SPMChargingRule& rule = lots.m_vecData[0].m_vecChargingRules[0];
    EXPECT_EQ("r-dur", rule.m_strIndexCode);
    // The rule's own parking-lot id stays empty; which car park it belongs to is known only from
    // the list that holds it.
    EXPECT_EQ("", rule.m_strParkingLotId);
    EXPECT_EQ(vm::TemporaryVehicle, rule.m_nVehicleType);
    // Duration is expected as fee type 0 and Period as 1.
    EXPECT_EQ(0, rule.m_nFeeType);
    EXPECT_EQ(15, rule.m_nDurationFreeLength);
    EXPECT_EQ(60, rule.m_nDurationFirstPeriodLength);
    EXPECT_DOUBLE_EQ(2.5, rule.m_dDurationFirstPeriodCharge);
    EXPECT_EQ(30, rule.m_nDurationIntervalLength);
    EXPECT_DOUBLE_EQ(1.25, rule.m_dDurationIntervalCharge);
    EXPECT_EQ(1, rule.m_nDurationDailyCeilingType);
    EXPECT_DOUBLE_EQ(20.0, rule.m_dDurationDailyCeiling);
    EXPECT_DOUBLE_EQ(50.0, rule.m_dExceptionCharge);
    EXPECT_EQ(1700000000, rule.m_llExceptionStart);
    EXPECT_EQ(1700086400, rule.m_llExceptionEnd);
    // A duration rule is expected to carry no period details.
    EXPECT_TRUE(rule.m_vecPeriodDetails.empty());
    EXPECT_EQ("r-dur", lots.m_vecData[2].m_vecChargingRules[0].m_strIndexCode);

    ASSERT_EQ(1u, lots.m_vecData[1].m_vecChargingRules.size());
    const SPMChargingRule& byPeriod = lots.m_vecData[1].m_vecChargingRules[0];
    EXPECT_EQ(1, byPeriod.m_nFeeType);
    EXPECT_EQ(vm::BlackVehicle, byPeriod.m_nVehicleType);
    EXPECT_DOUBLE_EQ(30.0, byPeriod.m_dPeriodDailyCeiling);
    EXPECT_EQ(2, byPeriod.m_nPeriodDailyCeilingType);
    ASSERT_EQ(1u, byPeriod.m_vecPeriodDetails.size());
    EXPECT_EQ("08:00", byPeriod.m_vecPeriodDetails[0].m_strStartTime);
    EXPECT_EQ("18:00", byPeriod.m_vecPeriodDetails[0].m_strEndTime);
    EXPECT_DOUBLE_EQ(3.0, byPeriod.m_vecPeriodDetails[0].m_dCharge);
    // The period rule had no abnormal charge set, so its exception charge stays 0.0.
    EXPECT_DOUBLE_EQ(0.0, byPeriod.m_dExceptionCharge);
}

// An empty session id is still sent as an explicitly set field rather than left absent, and it is
// reported once through the assertion on !strSessionId.empty(). The fetch's non-zero result then
// leaves the car park without rules.
TEST_F(ConverterTest, CarParksWithoutSessionStillAskAndAFailedAskLeavesNoRules)
{
    vi::GetAllParkingLotsRsp reply;
    AddLot(reply, "lot-A");
    FakeChargingRules fake;
    AddRule(fake.reply, "lot-A", "rule-1", vm::ChargingRuleDTO::Free);
    fake.nResult = -1;
    Converter().SetWebClientHooks(fake.Hooks(""));

    SPMDataList<SPMParkingLotInfo> lots(nullptr);
    Convert(reply, lots);

    EXPECT_EQ(1, fake.nCalls);
    EXPECT_EQ("", fake.lastRequest.session_id());
    EXPECT_TRUE(fake.lastRequest.has_session_id());
    ASSERT_EQ(1u, m_asserts.size());
    EXPECT_EQ("!strSessionId.empty()", m_asserts[0]);
    ASSERT_EQ(1u, lots.m_vecData.size());
    EXPECT_TRUE(lots.m_vecData[0].m_vecChargingRules.empty());
}

// With the hooks left empty by the fixture, conversion still yields the car park. The missing
// hooks show up only as assertion reports.
TEST_F(ConverterTest, CarParksWithoutAWebClientReportTheMissingSeam)
{
    vi::GetAllParkingLotsRsp reply;
    AddLot(reply, "lot-A");
    SPMDataList<SPMParkingLotInfo> lots(nullptr);
    Convert(reply, lots);
    ASSERT_EQ(1u, lots.m_vecData.size());
    EXPECT_EQ(2u, m_asserts.size()); // no session id, no charging-rule request
}

} // namespace
