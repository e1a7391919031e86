/*
 * Builds a console car park (CParking), or a rule manager holding one rule, from central-server
 * protobuf records. For a car park, Transformation copies the park's own fields and turns each
 * gateway pair into an entry lane (direction 0) and an exit lane (direction 1) through BuildLane,
 * ConvertLane, FillBarrier and FillLED. It then converts every charging rule with ConvertRule and
 * hands data, rules and pairs to the CParking constructor. The fill helpers decide what to copy
 * from the barrier type and LED mode, so ConvertLane must store those fields in the lane before
 * calling them.
 */
#include "controller/Service/ResourceFactory/RemoteTemplate2Local.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/Parking.h"

#include <Plinth/Assert.h>

#include <vector>

namespace ParkingLot {

namespace {

// Copies barrier parameters into the ramp block that matches the lane's barrier type, then sets
// the fields every block shares. Type 1 copies port, baud rate and relay for both open and close,
// type 2 copies only the two relay numbers, and type 3 copies none.
void FillBarrier(EntranceData& lane, const rpc_protobuf::SPMEntrance& record)
{
    RampBaseData* pBase = nullptr;
    switch (lane.nBarrierType) {
    case 3:
        // The park event server picks the camera's relay: the numbers stay 1 and 2.
        pBase = &lane.ipcRampData;
        break;
    case 1: {
        RampSerialData& serial = lane.serialRampData;
        serial.nOpenPort = record.m_stBarrier.m_stOpen.m_nSerialPort;
        serial.nOpenBaudRate = record.m_stBarrier.m_stOpen.m_nBaudRate;
        serial.nOpenRelayNo = record.m_stBarrier.m_stOpen.m_nRelayNo;
        serial.nClosePort = record.m_stBarrier.m_stClose.m_nSerialPort;
        serial.nCloseBaudRate = record.m_stBarrier.m_stClose.m_nBaudRate;
        serial.nCloseRelayNo = record.m_stBarrier.m_stClose.m_nRelayNo;
        pBase = &serial;
        break;
    }
    case 2:
        lane.winERampData.nOpenRelayNo = record.m_stBarrier.m_stOpen.m_nRelayNo;
        lane.winERampData.nCloseRelayNo = record.m_stBarrier.m_stClose.m_nRelayNo;
        pBase = &lane.winERampData;
        break;
    default:
        return; // no controller: no parameters
    }
    // bEntry follows the lane direction: the entry lane built with 0 gives true, and the exit lane
    // built with 1 gives false.
    pBase->strParkingLotId = record.m_strParkingLotIndexCode;
    pBase->strGatewayId = record.m_strGatewayId;
    pBase->bEntry = lane.nDirection == 0;
}

void FillLED(EntranceData& lane, const rpc_protobuf::SPMEntrance& record)
{
    // Mode 1 copies the whole screen record into ledData. Mode 0 leaves ledData as constructed,
    // and any other mode trips the assertion and returns with no change.
    switch (lane.nLEDMode) {
    case 0:
        return; // a network screen keeps the defaults
    case 1: {
        const rpc_protobuf::SPMLedScreen& screen = record.m_stLedScreen;
        LEDData& led = lane.ledData;
        led.defaultContent = screen.m_strDefaultContent;
        led.displayContent = screen.m_strDisplayContent;
        led.fontColor = screen.m_nFontColor;
        led.rollingMode = screen.m_nRollingMode;
        led.rollingSpeed = screen.m_nRollingSpeed;
        led.serialPort = screen.m_nSerialPort;
        led.firmType = screen.m_nFirmType;
        led.parkingLotIndexCode = record.m_strParkingLotIndexCode;
        led.passageId = record.m_strPassageId;
        led.isEntrance = lane.nDirection == 0;
        led.screenName = screen.m_strName;
        // Fixed at 1 for every screen filled here; it is not taken from the record.
        led.communicationMode = 1;
        led.controlPort = screen.m_nControlPort;
        led.extraValue1 = screen.m_nSpare1;
        led.extraValue2 = screen.m_nSpare2;
        led.extraValue3 = screen.m_nSpare3;
        return;
    }
    default:
        (void)PLINTH_ASSERT(0);
        return;
    }
}

// One lane record into a lane whose direction is already set.
void ConvertLane(EntranceData& lane, const rpc_protobuf::SPMEntrance& record)
{
    lane.strGatewayId = record.m_strGatewayId;
    lane.strGatewayName = record.m_strGatewayName;
    lane.strPassageId = record.m_strPassageId;
    lane.strParkingLotId = record.m_strParkingLotIndexCode;
    lane.nCameraId = record.m_nCameraSign;
    lane.bBarrierEnabled = record.m_stBarrier.m_bEnabled;
    lane.nBarrierType = record.m_stBarrier.m_nBarrierType;
    lane.bLEDEnabled = record.m_stLedScreen.m_bEnabled;
    // nBarrierType and nLEDMode must be set before the two fill calls below, because both calls
    // switch on them.
    lane.nLEDMode = record.m_stLedScreen.m_nCommMode;
    FillBarrier(lane, record);
    FillLED(lane, record);
}

// The direction goes in before ConvertLane because both fill helpers read it to set their entry
// flags.
std::shared_ptr<CEntrance> BuildLane(int nDirection, const rpc_protobuf::SPMEntrance& record)
{
    EntranceData lane;
    lane.nDirection = nDirection;
    ConvertLane(lane, record);
    return std::make_shared<CEntrance>(lane);
}

ChargeRuleData ConvertRule(const rpc_protobuf::SPMChargingRule& record)
{
    ChargeRuleData rule;
    rule.id = record.m_strIndexCode;
    // The vehicle type number is cast to ParkingType as it stands, with no range check.
    rule.parkingType = static_cast<ParkingType>(record.m_nVehicleType);
    rule.feeType = record.m_nFeeType;
    rule.abnormal.chargesAmount = record.m_dExceptionCharge;
    rule.abnormal.startTime = record.m_llExceptionStart;
    rule.abnormal.endTime = record.m_llExceptionEnd;
    rule.duration.dailyCeilingType = record.m_nDurationDailyCeilingType;
    rule.duration.dailyCeiling = record.m_dDurationDailyCeiling;
    rule.duration.firstPeriodCharges = record.m_dDurationFirstPeriodCharge;
    rule.duration.firstPeriodDuration = record.m_nDurationFirstPeriodLength;
    rule.duration.freeDuration = record.m_nDurationFreeLength;
    rule.duration.intervalCharges = record.m_dDurationIntervalCharge;
    rule.duration.intervalDuration = record.m_nDurationIntervalLength;
    rule.period.dailyCeiling = record.m_dPeriodDailyCeiling;
    rule.period.dailyCeilingType = record.m_nPeriodDailyCeilingType;
    // Period details keep the record's order, one detail per record entry.
    rule.period.details.reserve(record.m_vecPeriodDetails.size());
    for (const rpc_protobuf::SPMChargingPeriodDetail& detail : record.m_vecPeriodDetails)
        rule.period.details.push_back(ChargePeriodDetail{detail.m_dCharge, detail.m_strStartTime, detail.m_strEndTime});
    return rule;
}

} // namespace

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CParking>& pLocal,
                                           const rpc_protobuf::SPMParkingLotInfo& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());

    ParkingLotData data;
    data.strId = record.m_strIndexCode;
    data.strName = record.m_strName;
    data.nTotal = record.m_nTotalSpaces;
    data.nRemaining = record.m_nFreeSpaces;
    data.nReleaseRule = record.m_nReleaseRule;
    data.strPESId = record.m_strPesIndexCode;
    data.vecVehicleList = record.m_vecVehicleLists;

    // For each gateway pair, first becomes the entry lane and second the exit lane, and the two
    // are joined in one CPairEntrace in the record's order.
    std::vector<std::shared_ptr<CPairEntrace>> pairs;
    pairs.reserve(record.m_vecGateways.size());
    for (const auto& gateway : record.m_vecGateways) {
        std::shared_ptr<CEntrance> pEntry = BuildLane(0, gateway.first);
        std::shared_ptr<CEntrance> pExit = BuildLane(1, gateway.second);
        pairs.push_back(std::make_shared<CPairEntrace>(std::move(pEntry), std::move(pExit)));
    }

    // Rules keep the record's order.
    std::vector<ChargeRuleData> rules;
    rules.reserve(record.m_vecChargingRules.size());
    for (const rpc_protobuf::SPMChargingRule& rule : record.m_vecChargingRules)
        rules.push_back(ConvertRule(rule));

    // pLocal is set only here, after every lane and rule has been built.
    pLocal = std::make_shared<CParking>(data, rules, pairs);
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CParkingChargeRuleMgr>& pLocal,
                                           const rpc_protobuf::SPMChargingRule& record)
{
    // Unlike the car-park overload, this one does not assert that pLocal is empty; any object it
    // held is released when replaced.
    pLocal = std::make_shared<CParkingChargeRuleMgr>();
    pLocal->SetChargeRules({ConvertRule(record)});
}

} // namespace ParkingLot
