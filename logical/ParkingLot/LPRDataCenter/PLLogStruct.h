#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// The owner of the vehicle of a pass row.
struct PLLogOwnerInfo {
    std::string strOwnerName;
    std::string strContact;
    int nGender = 2; // 0 male, 1 female, 2 temporary
    std::string strDepartment;
};

// The passage of a pass row.
struct PLLogPassInfo {
    std::string strText1;
    std::string strText2;
    int nVehicleColor = 4;
    int nCountry = 28;
    int nPassageType = 0;
    int nVehicleType = -1;
    int nReleaseRule = 1;
    std::int64_t tmPassTime = -1;
    std::string strCharge; // as the server writes it
    std::int64_t tmStayTime = -1;
};

// What the camera read, for a recognition row.
struct PLLogRecogInfo {
    int nRecogVehicleColor = -1;
    int nRecogVehicleType = -2;
    int nVehicleLogo = -1;
    int nPlateColor = -1;
    int nRecogExtra = 0;
    std::int64_t tmTriggerTime = 0;
};

// One row of a plate-record search: a pass record or a recognition record.
struct PLLogStruct {
    int nReserved = -1;
    std::string strGuid;
    std::string strParkingLotGUID;
    std::string strGatewayGUID;
    int nCameraId = -1;
    std::string strPlateNo;
    std::string strCameraName;
    std::string strVehicleListName;
    std::string strVehicleImageUrl;
    std::string strPlateImageUrl;
    PLLogOwnerInfo struOwnerInfo;
    PLLogPassInfo struPassInfo;
    PLLogRecogInfo struRecogInfo;
    int nSourceKind = 0; // 0 pass record, 1 recognition record
};

} // namespace ParkingLot
