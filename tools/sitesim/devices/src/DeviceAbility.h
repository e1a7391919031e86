#pragma once

// How a simulated device answers a capability request: the document of the
// type (checking the request text), "too small" when it does not fit, and
// the injected faults.

#include "sitesim/devices/DeviceDescription.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace sitesim {
namespace detail {

struct AbilityAnswer {
    enum class Outcome { Ok, TooSmall, TooLarge, NotSupported, BadRequest, Drop };

    Outcome outcome = Outcome::NotSupported;
    std::string document; // with Ok
    std::chrono::milliseconds delay{0};
    std::string text; // the outcome as recorded
};

AbilityAnswer AnswerAbility(const DeviceDescription& device, std::uint32_t abilityType, const std::string& input,
                            std::uint32_t bufferSize, const AbilityFault& fault);

// The channel a fish-eye request names: root FishEyeIPCAbility holding a
// channelNO of decimal digits. False for anything else.
bool FishEyeRequestChannel(const std::string& input, std::uint32_t& channel);
// A record ability request: root RecordAbility of version 2.0.
bool IsRecordAbilityRequest(const std::string& input);

} // namespace detail
} // namespace sitesim
