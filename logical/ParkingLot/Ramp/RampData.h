#pragma once

#include <string>

namespace ParkingLot {

// What every barrier controller of a lane knows about the lane.
struct RampBaseData {
    virtual ~RampBaseData() = default;

    std::string strParkingLotId;
    std::string strGatewayId;
    bool bEntry = true; // the lane's direction is 0
};

// Relay output of the lane camera, switched by the park event server; it
// picks the relay itself, so the numbers are never sent.
struct RampIPCData : RampBaseData {
    int nOpenRelayNo = 1;
    int nCloseRelayNo = 2;
};

// Relay controller on the console's serial ports ("COM<n>").
struct RampSerialData : RampBaseData {
    int nOpenPort = 1;
    int nOpenBaudRate = 9600;
    int nOpenRelayNo = 1; // 1 K11_K12, 2 K21_K22, 3 K31_K32
    int nClosePort = 1;
    int nCloseBaudRate = 9600;
    int nCloseRelayNo = 2;
};

// GPIO lines of the console's own host; the line driven is the relay number plus one.
struct RampWinEData : RampBaseData {
    int nOpenRelayNo = 1; // 1 C1_N1 to 4 C4_N4
    int nCloseRelayNo = 2;
};

} // namespace ParkingLot
