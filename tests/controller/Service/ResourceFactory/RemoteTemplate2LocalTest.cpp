/*
 * Checks that CRemoteTemplate2Local::Transformation turns the server's rpc_protobuf records into
 * local objects. A whole car-park record becomes a CParking with its gateway pairs, lanes and
 * charge rules, and a single charging-rule record becomes a CParkingChargeRuleMgr. The helpers At,
 * Passage, Rule and Record build the input. The fixture answers every resource-right check through
 * the parking hooks and restores default hooks after each test. Lanes are read back through
 * FindPairEntrace and their EntranceData, and fees through ChargeAmount at fixed UTC times.
 */
#include "controller/Service/ResourceFactory/RemoteTemplate2Local.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace ParkingLot;

// Seconds of 2026-03-10 hh:mm UTC (the tests run with TZ=UTC).
std::int64_t At(int hour, int minute)
{
    // timegm reads the fields as UTC, unlike mktime. tm_year counts from 1900 and tm_mon from
    // zero, so the lines below select the year and month named in the comment above.
    std::tm utc{};
    utc.tm_year = 2026 - 1900;
    utc.tm_mon = 2;
    utc.tm_mday = 10;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    return static_cast<std::int64_t>(timegm(&utc));
}

// One lane record of car park PL-7 with an enabled barrier and camera sign 31, which the
// assertions expect back as nCameraId 31. Callers then fill in the barrier type, relays and
// screen.
rpc_protobuf::SPMEntrance Passage(const std::string& gateway, const std::string& passage)
{
    rpc_protobuf::SPMEntrance lane;
    lane.m_strParkingLotIndexCode = "PL-7";
    lane.m_strGatewayId = gateway;
    lane.m_strGatewayName = "Gate " + gateway;
    lane.m_strPassageId = passage;
    lane.m_nCameraSign = 31;
    lane.m_stBarrier.m_bEnabled = true;
    return lane;
}

// A charging rule whose index code is "RULE-" plus the class number, so TemporaryVehicle's rule
// reads back as "RULE-2". Every rule built here shares the same settings: an exception window from
// 12:00 to 14:00 charging 7.5, a 15-minute free length, a first hour at 5, then 2 per 30 minutes,
// a daily ceiling of 6, and one period from 8:00 to 18:00 at 3 under a ceiling of 2.
rpc_protobuf::SPMChargingRule Rule(int vehicleType, int feeType)
{
    rpc_protobuf::SPMChargingRule rule;
    rule.m_strIndexCode = "RULE-" + std::to_string(vehicleType);
    rule.m_nVehicleType = vehicleType;
    rule.m_nFeeType = feeType;
    rule.m_dExceptionCharge = 7.5;
    rule.m_llExceptionStart = At(12, 0);
    rule.m_llExceptionEnd = At(14, 0);
    rule.m_nDurationDailyCeilingType = 1;
    rule.m_dDurationDailyCeiling = 6;
    rule.m_dDurationFirstPeriodCharge = 5;
    rule.m_nDurationFirstPeriodLength = 60;
    rule.m_nDurationFreeLength = 15;
    rule.m_dDurationIntervalCharge = 2;
    rule.m_nDurationIntervalLength = 30;
    rule.m_nPeriodDailyCeilingType = 1;
    rule.m_dPeriodDailyCeiling = 2;
    rule.m_vecPeriodDetails.push_back({3, "8:00", "18:00"});
    return rule;
}

// A car park whose gateways carry the conversion's edge cases.
rpc_protobuf::SPMParkingLotInfo Record()
{
    rpc_protobuf::SPMParkingLotInfo record;
    record.m_strIndexCode = "PL-7";
    record.m_strName = "Harbour";
    record.m_nReleaseRule = 1;
    record.m_nTotalSpaces = 300;
    record.m_nFreeSpaces = 120;
    record.m_strPesIndexCode = "PES-7";
    record.m_vecVehicleLists.push_back({"VL-1", "Staff", "blue", "PL-7", "PL-7"});

    // Gateway A: a GPIO barrier without a closing setting and a serial screen at
    // the entry; a camera-relay barrier with the server's relay numbers and a
    // network screen at the exit.
    rpc_protobuf::SPMEntrance entry = Passage("GA", "in-a");
    entry.m_stBarrier.m_nBarrierType = 2;
    // Only the opening relay, 3, is set. The closing triple stays zero and reads back as
    // nCloseRelayNo 0.
    entry.m_stBarrier.m_stOpen = {0, 3, 0};
    entry.m_stLedScreen.m_bEnabled = true;
    entry.m_stLedScreen.m_nCommMode = 1;
    // Screen texts keep their ${...} placeholders unexpanded through the conversion.
    entry.m_stLedScreen.m_strDefaultContent = "Free ${freeSpace}";
    entry.m_stLedScreen.m_strDisplayContent = "Plate ${licencePlate}";
    entry.m_stLedScreen.m_nFontColor = 2;
    entry.m_stLedScreen.m_nRollingMode = 28;
    entry.m_stLedScreen.m_nRollingSpeed = 9;
    entry.m_stLedScreen.m_nSerialPort = 3;
    entry.m_stLedScreen.m_nFirmType = 5;
    entry.m_stLedScreen.m_nControlPort = 8001;
    entry.m_stLedScreen.m_strName = "Screen A";
    entry.m_stLedScreen.m_strIpAddress = "10.0.0.9";
    rpc_protobuf::SPMEntrance exit = Passage("GA", "out-a");
    exit.m_stBarrier.m_nBarrierType = 3;
    exit.m_stBarrier.m_stOpen = {0, 2, 0};
    exit.m_stBarrier.m_stClose = {0, 1, 0};
    exit.m_stLedScreen.m_bEnabled = true;
    // Communication mode 0 on an enabled screen: the assertions expect the lane's ledData to stay
    // at its defaults, so this default text does not arrive.
    exit.m_stLedScreen.m_nCommMode = 0;
    exit.m_stLedScreen.m_strDefaultContent = "not carried";
    record.m_vecGateways.emplace_back(entry, exit);

    // Gateway B: only an exit passage, on a serial relay controller.
    rpc_protobuf::SPMEntrance onlyExit = Passage("GB", "out-b");
    onlyExit.m_stBarrier.m_nBarrierType = 1;
    // Barrier triples read as baud rate, relay and port. {19200, 1, 4} comes back as nOpenBaudRate
    // 19200, nOpenRelayNo 1 and nOpenPort 4.
    onlyExit.m_stBarrier.m_stOpen = {19200, 1, 4};
    onlyExit.m_stBarrier.m_stClose = {4800, 3, 5};
    // A default-constructed record fills the entry slot. The conversion still builds an entry lane
    // from it, with the defaults the exit-only section checks.
    record.m_vecGateways.emplace_back(rpc_protobuf::SPMEntrance(), onlyExit);

    // TemporaryVehicle gets fee type 0, whose fees the stays table checks. ExceptionVehicle gets
    // fee type 2, which is read back through GetFeeType.
    record.m_vecChargingRules.push_back(Rule(TemporaryVehicle, 0));
    record.m_vecChargingRules.push_back(Rule(ExceptionVehicle, 2)); // free, yet every block copied
    return record;
}

class RemoteTemplate2LocalTest : public ::testing::Test {
protected:
    // For each test the hook answers every resource-right check with true. TearDown installs
    // default-constructed hooks again so no later test inherits this.
    void SetUp() override
    {
        ParkingHooks hooks;
        hooks.checkResourceRight = [](int, const std::string&) { return true; };
        SetParkingHooks(hooks);
    }
    void TearDown() override { SetParkingHooks(ParkingHooks()); }

    // Looks up the gateway's pair and then its entry or exit lane. When either is missing it
    // records a non-fatal failure and returns a default EntranceData, so the caller's checks still
    // run.
    static EntranceData LaneData(const CParking& parking, const std::string& gateway, bool entry)
    {
        std::shared_ptr<CPairEntrace> pair;
        EXPECT_TRUE(parking.FindPairEntrace(pair, gateway));
        if (!pair)
            return EntranceData();
        const std::shared_ptr<CEntrance> lane = entry ? pair->GetEntrance() : pair->GetExit();
        EXPECT_TRUE(lane);
        return lane ? lane->GetEntranceData() : EntranceData();
    }
};

TEST_F(RemoteTemplate2LocalTest, ACarParkRecordBecomesAWholeCarPark)
{
    std::shared_ptr<CParking> parking;
    // Transformation fills a null shared pointer. The second test shows what it does with one
    // already set.
    CRemoteTemplate2Local::Transformation(parking, Record());
    ASSERT_TRUE(parking);

    const ParkingLotData& data = *parking->GetParkingLotInfo();
    EXPECT_EQ("PL-7", data.strId);
    EXPECT_EQ("Harbour", data.strName);
    EXPECT_EQ(300, data.nTotal);
    EXPECT_EQ(120, data.nRemaining);
    EXPECT_EQ(1, data.nReleaseRule);
    EXPECT_EQ("PES-7", data.strPESId);
    ASSERT_EQ(1u, data.vecVehicleList.size());
    EXPECT_EQ("Staff", data.vecVehicleList[0].m_strName);
    std::vector<std::string> gateways;
    parking->GetAllPairEntraceIds(gateways);
    // Gateways come back in the record's order, GA then GB.
    EXPECT_EQ((std::vector<std::string>{"GA", "GB"}), gateways);

    {
        SCOPED_TRACE("GPIO barrier without closing setting, serial screen");
        const EntranceData lane = LaneData(*parking, "GA", true);
        EXPECT_EQ("GA", lane.strGatewayId);
        EXPECT_EQ("Gate GA", lane.strGatewayName);
        EXPECT_EQ("in-a", lane.strPassageId);
        EXPECT_EQ("PL-7", lane.strParkingLotId);
        EXPECT_EQ(31, lane.nCameraId);
        EXPECT_EQ(0, lane.nDirection);
        EXPECT_TRUE(lane.bBarrierEnabled);
        // Barrier type 2 fills winERampData. The record's opening triple {0, 3, 0} yields relay 3,
        // and the absent closing triple yields relay 0.
        EXPECT_EQ(2, lane.nBarrierType);
        EXPECT_EQ(3, lane.winERampData.nOpenRelayNo);
        EXPECT_EQ(0, lane.winERampData.nCloseRelayNo);
        EXPECT_EQ("PL-7", lane.winERampData.strParkingLotId);
        EXPECT_EQ("GA", lane.winERampData.strGatewayId);
        EXPECT_TRUE(lane.winERampData.bEntry);
        EXPECT_EQ("", lane.serialRampData.strGatewayId); // the records not chosen keep their defaults
        // An unfilled serial record keeps nOpenPort 1 by default, unlike gateway B's filled one
        // with port 4.
        EXPECT_EQ(1, lane.serialRampData.nOpenPort);
        EXPECT_EQ("", lane.ipcRampData.strGatewayId);
        EXPECT_TRUE(lane.bLEDEnabled);
        // Mode 1 copies every screen setting into ledData and adds the car park, passage and entry
        // flag. baudRate is 9600 even though the record carries no baud rate.
        EXPECT_EQ(1, lane.nLEDMode);
        const LEDData& led = lane.ledData;
        EXPECT_EQ("Free ${freeSpace}", led.defaultContent);
        EXPECT_EQ("Plate ${licencePlate}", led.displayContent);
        EXPECT_EQ(2, led.fontColor);
        EXPECT_EQ(28, led.rollingMode);
        EXPECT_EQ(9, led.rollingSpeed);
        EXPECT_EQ(3, led.serialPort);
        EXPECT_EQ(5, led.firmType);
        EXPECT_EQ("PL-7", led.parkingLotIndexCode);
        EXPECT_EQ("in-a", led.passageId);
        EXPECT_TRUE(led.isEntrance);
        EXPECT_EQ("Screen A", led.screenName);
        EXPECT_EQ(1, led.communicationMode);
        EXPECT_EQ(8001, led.controlPort);
        EXPECT_EQ(9600, led.baudRate);
        EXPECT_EQ(0, led.extraValue1 + led.extraValue2 + led.extraValue3);
    }
    {
        SCOPED_TRACE("camera relay drops the server's relay numbers; network screen");
        const EntranceData lane = LaneData(*parking, "GA", false);
        EXPECT_EQ(1, lane.nDirection);
        // Type 3 fills ipcRampData. The test expects open relay 1 and close relay 2, whatever the
        // record's open 2 and close 1.
        EXPECT_EQ(3, lane.nBarrierType);
        EXPECT_EQ(1, lane.ipcRampData.nOpenRelayNo);
        EXPECT_EQ(2, lane.ipcRampData.nCloseRelayNo);
        EXPECT_EQ("PL-7", lane.ipcRampData.strParkingLotId);
        EXPECT_EQ("GA", lane.ipcRampData.strGatewayId);
        EXPECT_FALSE(lane.ipcRampData.bEntry);
        EXPECT_TRUE(lane.bLEDEnabled);
        EXPECT_EQ(0, lane.nLEDMode);
        // bLEDEnabled stays true, but in mode 0 ledData keeps its defaults: neither the default
        // text nor the passage is copied.
        EXPECT_EQ("", lane.ledData.defaultContent);
        EXPECT_EQ("", lane.ledData.passageId);
        EXPECT_EQ(0, lane.ledData.communicationMode);
    }
    {
        SCOPED_TRACE("exit-only gateway");
        std::shared_ptr<CPairEntrace> pair;
        ASSERT_TRUE(parking->FindPairEntrace(pair, "GB"));
        // The pair takes its name and car park from the exit passage, the only one the record
        // gives.
        EXPECT_EQ("Gate GB", pair->GetName());
        EXPECT_EQ("PL-7", pair->GetParkingLotId());
        const EntranceData entry = LaneData(*parking, "GB", true);
        EXPECT_EQ("", entry.strGatewayId);
        EXPECT_EQ("", entry.strPassageId);
        // The empty entry record yields camera -1, barrier type 3 with an empty ipcRampData still
        // marked as entry, and LED mode 1 with the screen disabled.
        EXPECT_EQ(-1, entry.nCameraId);
        EXPECT_FALSE(entry.bBarrierEnabled);
        EXPECT_EQ(3, entry.nBarrierType);
        EXPECT_EQ("", entry.ipcRampData.strParkingLotId);
        EXPECT_EQ("", entry.ipcRampData.strGatewayId);
        EXPECT_TRUE(entry.ipcRampData.bEntry);
        EXPECT_FALSE(entry.bLEDEnabled);
        EXPECT_EQ(1, entry.nLEDMode);
        EXPECT_EQ("", entry.ledData.defaultContent);
        EXPECT_EQ(0, entry.ledData.serialPort);
        EXPECT_TRUE(entry.ledData.isEntrance);
        const EntranceData exit = LaneData(*parking, "GB", false);
        EXPECT_EQ(1, exit.nBarrierType);
        const RampSerialData& serial = exit.serialRampData;
        // Opening {19200, 1, 4} and closing {4800, 3, 5} come back field by field as baud rate,
        // relay and port.
        EXPECT_EQ(4, serial.nOpenPort);
        EXPECT_EQ(19200, serial.nOpenBaudRate);
        EXPECT_EQ(1, serial.nOpenRelayNo);
        EXPECT_EQ(5, serial.nClosePort);
        EXPECT_EQ(4800, serial.nCloseBaudRate);
        EXPECT_EQ(3, serial.nCloseRelayNo);
        EXPECT_EQ("GB", serial.strGatewayId);
        EXPECT_FALSE(serial.bEntry);
    }
    {
        SCOPED_TRACE("rules by vehicle class, every block copied");
        EXPECT_EQ("RULE-2", parking->GetChargeRuleId(TemporaryVehicle));
        const struct {
            int fromHour, fromMinute, toHour, toMinute;
            double fee;
        } stays[] = {{10, 0, 10, 15, 0}, {10, 0, 10, 30, 2.5}, {10, 0, 12, 0, 6}};
        for (const auto& stay : stays) {
            double fee = -1;
            ASSERT_TRUE(parking->ChargeAmount(fee, TemporaryVehicle, At(stay.fromHour, stay.fromMinute),
                                              At(stay.toHour, stay.toMinute)));
            EXPECT_NEAR(stay.fee, fee, 1e-9);
        }
        int feeType = -1;
        EXPECT_TRUE(parking->GetFeeType(feeType, ExceptionVehicle));
        EXPECT_EQ(2, feeType);
        double fee = -1;
        // Entry at time 0 and exit at 13:00, inside the 12:00 to 14:00 exception window. The
        // expected fee is the rule's exception charge of 7.5.
        ASSERT_TRUE(parking->ChargeAmount(fee, TemporaryVehicle, 0, At(13, 0))); // the free rule's window
        EXPECT_NEAR(7.5, fee, 1e-9);
    }
}

TEST_F(RemoteTemplate2LocalTest, ACarParkWithoutGatewaysOrRulesKeepsItsRecord)
{
    rpc_protobuf::SPMParkingLotInfo record;
    // Only id, name and total spaces are set. The conversion still returns a car park, but it has
    // no gateway pair (GetCount is 0) and no charge rule, so GetFeeType fails.
    record.m_strIndexCode = "PL-EMPTY";
    record.m_strName = "Empty";
    record.m_nTotalSpaces = 10;
    std::shared_ptr<CParking> parking;
    CRemoteTemplate2Local::Transformation(parking, record);
    ASSERT_TRUE(parking);
    EXPECT_EQ("PL-EMPTY", parking->GetParkingLotId());
    EXPECT_EQ(10, parking->GetParkingLotInfo()->nTotal);
    EXPECT_EQ(0u, parking->GetCount());
    int feeType = -1;
    EXPECT_FALSE(parking->GetFeeType(feeType, TemporaryVehicle));

    // A pointer already set is reported and replaced.
    AssertRecorder asserts;
    const std::shared_ptr<CParking> previous = parking;
    CRemoteTemplate2Local::Transformation(parking, Record());
    EXPECT_EQ((std::vector<std::string>{"!pLocal.get()"}), asserts.Texts());
    // previous keeps the old car park alive, and the pointer now holds a new one built from
    // Record().
    EXPECT_NE(previous, parking);
    EXPECT_EQ("PL-7", parking->GetParkingLotId());
}

TEST_F(RemoteTemplate2LocalTest, AChargingRuleRecordBecomesAOneRuleManager)
{
    // Fee type 1 this time, so the car park's fee type for this class changes from 0 to 1 once
    // this manager replaces its rule.
    rpc_protobuf::SPMChargingRule record = Rule(TemporaryVehicle, 1);
    std::shared_ptr<CParkingChargeRuleMgr> manager;
    CRemoteTemplate2Local::Transformation(manager, record);
    ASSERT_TRUE(manager);
    EXPECT_EQ("RULE-2", manager->GetChargeRuleId(TemporaryVehicle));
    double fee = -1;
    ASSERT_TRUE(manager->ChargeAmount(fee, TemporaryVehicle, At(7, 0), At(9, 0)));
    EXPECT_NEAR(2, fee, 1e-9); // the period's 3.00 under its ceiling of 2

    // It replaces the car park's rule of that class.
    std::shared_ptr<CParking> parking;
    CRemoteTemplate2Local::Transformation(parking, Record());
    // UpdateChargeRule swaps in the manager for the vehicle class it holds, replacing the
    // fee-type-0 rule that Record() gave.
    EXPECT_TRUE(parking->UpdateChargeRule(manager));
    int feeType = -1;
    EXPECT_TRUE(parking->GetFeeType(feeType, TemporaryVehicle));
    EXPECT_EQ(1, feeType);
}

} // namespace
