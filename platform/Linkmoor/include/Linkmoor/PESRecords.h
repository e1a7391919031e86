#pragma once

// The records that pass between the console and a park event server through
// the network library: what the console sends to arm a gateway, and what the
// server's pushes deliver to the listeners.

#include <cstdint>
#include <string>

namespace ParkingLot {

// The space counts of one car park. Declared here because the network
// library hands it to its listeners; the console uses this one declaration.
struct ParkingSpaceCount {
    std::string strParkingLotGUID;
    std::int32_t nTotal = 0;  // total spaces
    std::int32_t nRemain = 0; // free spaces
};

} // namespace ParkingLot

namespace linkmoor {

// Arms (bArm true) or disarms a gateway of a car park.
struct PESGuardData {
    std::string strParkingLotId;
    std::string strGatewayId;
    std::int32_t nMode = 0; // 0 inspection, 1 change of gateway, 2 the whole list
    bool bArm = false;
};

// One vehicle record of a passage.
struct PESVehicleInfo {
    std::string strRecordId;
    std::string strParkingLotId;
    std::string strLaneId;
    std::int32_t nDirection = 0; // 0 entry, 1 exit
    std::string strPlateNo;
    std::int32_t nParkingType = 0;
    std::int32_t nExtra1 = 0;
    std::int64_t tmPassTime = 0; // seconds since 1970
    std::int32_t nSkipFlag = 0;
    std::string strExtra4;
    std::string strVehiclePictureUrl;
    std::string strPlatePicture;   // image file bytes
    std::string strVehiclePicture; // image file bytes
    std::string strExtra1;
    std::string strExtra2;
    std::string strExtra3;
    std::int32_t nExtra2 = 0;
    std::int32_t nExtra3 = 0;
};

// The result of a manual snapshot at a lane.
struct PESManualSnapResult {
    std::string strRecordId;
    std::string strParkingLotId;
    std::string strLaneId;
    std::int32_t nDirection = 0;
    std::string strPlateNo;
    std::string strPlatePicture;
    std::string strVehiclePicture;
    std::int32_t nResult = 0; // 0 the device took the snapshot
};

// An alarm of a park event server.
struct PESAlarmMsg {
    std::string strAlarmGuid;
    std::string strEventId;
    std::int32_t nAlarmStatus = 0; // 0 the alarm ended, otherwise active
    std::string strPlateNo;
    std::string strVehicleText1;
    std::int32_t nValue1 = 0;
    std::int32_t nValue2 = 0;
    std::int32_t nVehicleCode1 = 0;
    std::string strExtraText;
    std::string strText2;
    std::int32_t nVehicleNumber = 0;
    std::int32_t nVehicleCode2 = 0;
    std::string strText3;
    std::string strVehicleText2;
    std::string strVehicleText3;
    std::string strText4;
    std::int64_t tmHappenTime = 0; // seconds since 1970-01-01 00:00:00 UTC
    std::int64_t tmEndTime = 0;    // handed on with the time when an alarm ends
    std::int32_t nValue3 = 0;
    bool bPlateFlag = false;
    std::string strPlateText1;
    std::int64_t nPlateValue = 0;
    std::string strPlateText2;
    std::int32_t nPlateNumber = -1;
    std::int32_t nVehicleCode3 = -1;
    std::string strVehicleListId;
};

// ---- What the console asks of a park event server (SendTMsg) -------------

// The last passages of a plate at a car park; answered through
// PESCommListener::OnGetReqVehicle.
struct PESGetReqVehicle {
    std::string strParkingLotId;
    std::string strPlateNo;
    std::int32_t nValue = 0;
};

// Asks for a space-count push of the car park.
struct PESGetRemainParkCount {
    std::string strParkingLotId;
};

// Plate, pass type or charge of a pass record; defaults leave a field unchanged.
struct PESGetUpdateVechileRequest {
    std::string strRecordId;
    std::int32_t nDirection = 0;
    std::string strPlateNo;
    std::string strCharge; // two decimals, C locale
    std::int32_t nPassType = -1;
    std::int32_t nOperatorId = -1;
    std::string strOperatorName;
    std::string strEntryRecordId;
    std::string strChargeRuleId;
    std::int64_t tmEntryTime = 0;
};

struct PESGetReqConfirmAlarm {
    std::string strAlarmId;
    std::int32_t nOperatorId = -1;
    std::string strOperatorName;
    std::string strRemark;
    std::int64_t tmConfirmTime = 0; // seconds since 1970, server time
};

struct PESGetReqBarrierCtrl {
    std::string strParkingLotId;
    std::string strGatewayId;
    std::int32_t nDirection = 0;
    std::int32_t nCommand = 0; // 0 close, 1 open, 2 end keep-open, 3 keep open
};

// The result comes as a push (OnRecvManualSnapResult).
struct PESManualSnapCtrl {
    std::string strParkingLotId;
    std::string strGatewayId;
    std::int32_t nDirection = 0;
    std::string strExtra;
};

struct PESManualSnapConfirm {
    std::string strRecordId;
    std::int32_t nConfirm = 0; // 1 confirms the snapped passage, 0 drops it
    std::string strPlateNo;
};

} // namespace linkmoor
