#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// One passage of a plate as the charging screen lists it, from the park
// event server's answer to a vehicle query.
struct ChargeInfoData {
    std::string strRecordId;
    std::string strParkingLotId;
    std::string strLaneId;
    std::string strExtraText2;
    std::string strExtraText3;
    int nExtraValue2 = 0;
    std::string strExtraText1;
    int nParkingType = 0;
    std::int64_t tmPassTime = 0;
    int nDirection = 0;
    std::string strPlateNo;
    std::string strVehiclePictureUrl;
    std::string strExtraText4; // the text that precedes the picture URL
    int nExtraValue1 = 0;
    int nExtraValue3 = 0;
    std::int32_t nAmount = 0; // not filled by the query
    std::string strGuid;      // a fresh braced UUID per record
};

} // namespace ParkingLot
