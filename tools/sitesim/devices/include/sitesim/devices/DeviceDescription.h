#pragma once

#include <chrono>
#include <cstdint>
#include <map>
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
    // Capability documents the device answers (empty: "not supported"), and
    // the fish-eye document of each channel that has one.
    std::string basicCapability;
    std::string recordAbility;
    std::map<std::uint32_t, std::string> fishEyeAbilities;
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

// A fault a device injects into its answers to capability requests.
struct AbilityFault {
    enum class Kind {
        None,
        TooSmallBelow,    // "too small" (`tooSmallCode`) while the buffer is below `minBufferSize`
        AlwaysTooSmall,   // "too small" (`tooSmallCode`) whatever the buffer
        NotSupported,     // "not supported"
        Delay,            // answer only after `delay`
        DropConnection,   // read the request, close the session without answering
        NotXml,           // a document that is not XML
        OtherRoot,        // a document whose root element has another name
        IgnoreBufferSize, // the document even when it does not fit the buffer
    };

    Kind kind = Kind::None;
    std::uint32_t abilityType = 0;    // the ability type it applies to; 0 every type
    std::uint32_t tooSmallCode = 43;  // 43 or 1001: the device's two "too small" forms
    std::uint32_t minBufferSize = 0;  // TooSmallBelow
    std::chrono::milliseconds delay{0};

    static AbilityFault Make(Kind kind, std::uint32_t abilityType = 0)
    {
        AbilityFault fault;
        fault.kind = kind;
        fault.abilityType = abilityType;
        return fault;
    }
};

// One capability request a device received on a session.
struct DeviceAbilityRequest {
    int deviceId = -1;
    std::uint32_t abilityType = 0;
    std::string input;
    std::uint32_t bufferSize = 0;
    // "ok", "too small", "too large", "not supported", "bad request",
    // "dropped", "not xml", "other root"
    std::string outcome;
};

// One channel's work state as a device reports it.
struct ChannelWorkState {
    int channelNo = 1;
    int channelType = 1; // 0 analog, 1 digital: counted from the device's start channel of that kind
    int record = 0;      // 0 not recording
    int signal = 0;      // 0 normal, else video lost
    int hardware = 0;    // 0 normal, else exception
    int links = 0;       // clients linked to the channel's streams
    int ipLinks = 0;
};

} // namespace sitesim
