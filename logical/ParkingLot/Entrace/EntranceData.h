#pragma once

#include "logical/ParkingLot/LED/LEDData.h"
#include "logical/ParkingLot/Ramp/RampData.h"

#include <string>

namespace ParkingLot {

// One lane (passage) of a gateway, with the car park's and the gateway's ids
// beside its own. All three barrier records are present; nBarrierType picks one.
struct EntranceData {
    std::string strGatewayId; // the pair's key and the resource code of the barrier right
    std::string strGatewayName;
    std::string strPassageId;
    std::string strParkingLotId;
    int nCameraId = -1;
    int nDirection = 0; // 0 entry, 1 exit
    bool bBarrierEnabled = false;
    int nBarrierType = 3; // 1 serial relay, 2 GPIO, 3 camera relay; others: no controller
    RampIPCData ipcRampData;
    RampSerialData serialRampData;
    RampWinEData winERampData;
    bool bLEDEnabled = false;
    int nLEDMode = 0; // 0 network, 1 serial
    LEDData ledData;
};

} // namespace ParkingLot
