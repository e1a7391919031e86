#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <string>
#include <vector>

namespace ParkingLot {

// A car park's own record.
struct ParkingLotData {
    std::string strId; // index code; the car park's key
    std::string strName;
    int nTotal = 0;
    int nRemaining = 0;
    int nReleaseRule = -1; // -1 unset, 0 not allowed, 1 automatic, 2 manual
    std::string strPESId;  // index code of the park event server; may be empty
    std::vector<rpc_protobuf::SPMParkingLotVehicleList> vecVehicleList;
};

// One car park of the park-event-server arming list.
struct ParkingPESInfo {
    std::string strParkingLotId;
    std::string strPESId;
    std::vector<std::string> vecGatewayId;
};

} // namespace ParkingLot
