#pragma once

// What the parking-data hub hands to its listeners for a passage and for a
// manual snapshot. Plain values, copied through queued Qt signals.

#include "logical/ParkingLot/Charge/ParkingType.h"

#include <QMetaType>

#include <cstdint>
#include <string>

namespace ParkingLot {

// One passage record.
struct PlateBaseInfo {
    std::string strGuid;           // record id; the key for later plate corrections
    std::string strPlateNo;        // in a snapshot result "NoPlate" in it: no plate read
    std::string strParkingLotGUID;
    ParkingType nParkingType = WhiteVehicle;
    std::int32_t nExtra1 = 0;
    std::string strEntranceGUID;   // the lane
    std::int32_t nSkipFlag = 0;    // not 0: lane screens ignore it
    std::int32_t nDirection = 0;   // 0 entered, 1 left
    std::int64_t tmPassTime = 0;   // seconds since 1970; 0 or less: missing
    std::string strExtra1;
    std::string strExtra2;
    std::string strExtra3;
    std::int32_t nExtra2 = 0;
    std::int32_t nExtra3 = 0;
    std::string strPlatePicture;   // image file bytes
    std::string strVehiclePicture; // image file bytes
    std::string strExtra4;
    std::string strVehiclePictureUrl;
};

// A second copy of the carried values of the first record.
struct PlateExtInfo {
    std::string strExtra1;
    std::string strExtra2;
    std::string strExtra3;
    std::int32_t nExtra2 = 0;
    std::int32_t nExtra3 = 0;
};

// What one passage push delivers.
struct PlateInfo {
    PlateBaseInfo struPlateBaseInfo;
    // For an exit that came with a second record: the matching entry.
    PlateBaseInfo struMatchPlateBaseInfo;
    PlateExtInfo struExtInfo;
};

// The result of a manual snapshot.
struct PlateManualSnapInfo {
    PlateBaseInfo struSnapPlateInfo;
    std::int32_t nSnapResult = 0; // 0 the device took the snapshot
};

// Registers "PlateInfo" and "PlateManualSnapInfo" with Qt; any thread, any number of times.
void RegisterPlateMetaTypes();

} // namespace ParkingLot

Q_DECLARE_METATYPE(ParkingLot::PlateInfo)
Q_DECLARE_METATYPE(ParkingLot::PlateManualSnapInfo)
