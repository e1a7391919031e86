#pragma once

#include <QVector>

#include <cstdint>
#include <string>

namespace ParkingLot {

// The conditions of one plate-record search.
struct PLLogQueryStruct {
    int nSearchType = 0; // 0 pass records, otherwise recognition records
    std::int64_t tmStart = 0;
    std::int64_t tmEnd = 0;
    int nVehicleColor = -1;
    int nCountry = -1; // 0-based index, -1 any
    int nQueryExtra = 0;
    int nVehicleType = -1;
    int nPassageType = -1;
    int nReleaseRule = -1;
    std::string strPlateNo;
    std::string strOwnerName;
    int nPage = 1;
    int nPageSize = 20;
    QVector<int> vecCameraIds;
    std::string strQueryText1;
    std::string strQueryText2;
    int nRecogVehicleType = -1;
    int nVehicleLogo = -1;
    int nPlateColor = -1;
    std::string strParkingLotGUID;
    std::string strGatewayGUID; // an entrance pair, of the car park when one is given
    QVector<std::string> vecVehicleListIds;
};

} // namespace ParkingLot
