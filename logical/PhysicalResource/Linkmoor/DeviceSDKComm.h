#pragma once

#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace ParkingLot {

// The outcome of an encoding-device or CVR log-in through the device SDK.
// It carries an error when errorModule (0 the console's codes, 1 the device
// SDK's) or errorCode is not 0.
struct DeviceLoginData {
    int loginHandle = -1;
    std::string serialNo;
    int deviceType = -1; // the 16-bit type the device reports
    int audioChannelCount = 0;
    std::uint8_t support1 = 0;
    std::uint8_t support2 = 0;
    std::uint8_t support3 = 0;
    std::uint8_t multiStreamByte = 0;
    int analogStartChannel = -1;
    int digitalStartChannel = -1;
    int digitalTalkStartChannel = -1;
    int analogChannelCount = 0;
    int ipChannelCount = 0;
    int zeroChannelCount = 0;
    int alarmInputCount = 0;
    std::string addressUsed; // what the log-in contacted
    std::uint16_t portUsed = 0;
    int errorModule = 0;
    int errorCode = 0;
    bool startFlag = true; // cleared when an attempt begins

    bool HasError() const { return errorModule != 0 || errorCode != 0; }

    // Logs in on the calling thread and checks that the device is an
    // encoding device or a CVR. True with `out` filled; false with its error
    // fields set and no SDK log-in left open.
    static bool RequestLoginData(DeviceLoginData& out, const tessel::LoginParam& param);
};

// The outcome of a server log-in through the device SDK.
struct ServerLoginData {
    int loginHandle = -1;
    std::string serialNo;
    int deviceType = -1;
    std::string addressUsed;
    std::uint16_t portUsed = 0;
    int errorModule = 0;
    int errorCode = 0;
    bool startFlag = true;

    bool HasError() const { return errorModule != 0 || errorCode != 0; }

    // As RequestLoginData, without the device-kind check.
    static bool RequestLoginServerData(ServerLoginData& out, const tessel::LoginParam& param);
};

} // namespace ParkingLot
