#pragma once

#include <string>

namespace ParkingLot {

// The LED screen settings of a lane, as the central server configures them.
struct LEDData {
    int baudRate = 9600; // not used: screens are always added at 57600 baud
    int extraValue1 = 0;
    int communicationMode = 0; // 0 network, 1 serial
    int controlPort = 0;
    std::string defaultContent; // idle text template
    std::string displayContent; // passage text template
    int fontColor = 0;          // 1 red, 2 green, 4 yellow
    int extraValue2 = 0;
    std::string screenName;
    int extraValue3 = 0;
    int rollingMode = 0;
    int serialPort = 0; // COM<n>
    int rollingSpeed = 0;
    std::string parkingLotIndexCode; // first key of the screen in the LED library
    std::string passageId;           // second key
    bool isEntrance = true;
    int firmType = 0;
};

} // namespace ParkingLot
