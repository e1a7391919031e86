#pragma once

namespace ParkingLot {
namespace details {

// How long a relay or GPIO pulse holds.
constexpr int kPulseMs = 500;

// Blocks the caller for the pulse, looking at the clock every 10 ms.
void WaitPulse();

} // namespace details
} // namespace ParkingLot
