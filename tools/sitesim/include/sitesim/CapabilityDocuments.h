#pragma once

// Plausible capability documents for the simulated devices: every element
// the console reads, with values that vary with the seed (a device or
// camera id). Deterministic.

#include <string>

namespace sitesim {

// The basic capability of a device with this many analog and IP channels.
std::string MakeBasicCapabilityDocument(int seed, int analogChannels, int ipChannels);
std::string MakeRecordAbilityDocument(int seed);
std::string MakeFishEyeAbilityDocument(int seed, int channel);

} // namespace sitesim
