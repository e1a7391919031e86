#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// One passage record of a park event server's answer to a vehicle query, as
// the exit charging lists it. A default record has empty texts and zero numbers.
struct ChargeInfoData {
    std::string strRecordId; // empty in a chosen entry record: none chosen
    std::string strParkingLotId;
    std::string strGateWayId;
    std::string strPhone;
    std::string strDepartment;
    int nCountry = 0;
    std::string strOwnerName;
    int nVehicleListType = 0; // the parking type: 0 list, 1 reserved, 2 unknown, 3 exception vehicle
    std::int64_t tmPassTime = 0; // seconds since 1970; an entry record's entry time
    int nDirection = 0;          // 0 entry, 1 exit
    std::string strPlateNo;
    std::string strVehiclePicUrl;
    std::string strPlatePicUrl;
    int nReleaseType = 0;
    int nGender = 0;
    std::int32_t nReserved = 0; // not filled by the query
    std::string strKey;         // a fresh braced UUID per record
};

} // namespace ParkingLot
