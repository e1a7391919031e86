#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace sitesim {

// One simulated encoding device, NVR or CVR: what it checks at log-in and
// what it tells about itself.
struct DeviceDescription {
    int id = 0; // the central server's device id; names the device in records
    std::string name;
    std::string serialNo; // the console sees at most 48 bytes
    std::string userName = "admin";
    std::string password;
    std::uint32_t deviceType = 3; // 16-bit: 1-6 encoding devices, 20 NVR, 30 CVR
    std::uint32_t analogChannelCount = 0;
    std::uint32_t analogStartChannel = 1;
    std::uint32_t ipChannelCount = 0;
    std::uint32_t digitalStartChannel = 33;
    std::uint32_t digitalTalkStartChannel = 0;
    std::uint32_t zeroChannelCount = 0;
    std::uint32_t audioChannelCount = 0;
    std::uint32_t alarmInputCount = 0;
    std::uint32_t support1 = 0;
    std::uint32_t support2 = 0;
    std::uint32_t support3 = 0;
    std::uint32_t multiStream = 0;
    // Where the device listens on 127.0.0.1: a fixed port, or 0 for one
    // chosen at run time. Devices with the same non-zero port, or with the
    // same non-zero group, share one listener and are told apart by the
    // log-in (user name, then password).
    std::uint16_t port = 0;
    int portGroup = 0;
};

// A fault a device (at log-in) or the resolve server (at a look-up) injects.
struct DeviceFault {
    enum class Kind {
        None,
        Refuse,         // answer with a refusal
        Delay,          // answer only after `delay` (e.g. past the client's connect time)
        DropConnection, // read the request, close without answering
    };

    Kind kind = Kind::None;
    std::chrono::milliseconds delay{0};

    static DeviceFault Make(Kind kind, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        DeviceFault fault;
        fault.kind = kind;
        fault.delay = delay;
        return fault;
    }
};

// One request a device or the resolve server received. Passwords are never
// recorded.
struct DeviceRequest {
    enum class Kind { Login, Logout, Resolve };

    Kind kind = Kind::Login;
    std::uint16_t port = 0;
    int deviceId = -1;      // the device it concerned; -1 when none matched
    std::string userName;   // Login
    std::string lookupName; // Resolve
    std::string lookupSerial;
    // "ok", "bad credentials", "refused", "dropped", "delayed" (recorded on
    // arrival, answered later), "not found", "bad request"
    std::string outcome;
};

} // namespace sitesim
