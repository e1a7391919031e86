#pragma once

#include <functional>

namespace ParkingLot {
namespace details {

// How long a relay or GPIO pulse holds.
constexpr int kPulseMs = 500;

// A pulse's second edge, written kPulseMs after its first on the pulse
// thread, so that no caller (the GUI thread drives the lanes) waits out a
// pulse. `owner` is the controller: its next command first ends its running
// pulse (EndPulseNow), so the lines see its commands in their order.
void SchedulePulseEnd(const void* owner, std::function<void()> end);
// Writes the owner's pending second edge now, on the calling thread; waits
// while the pulse thread is writing it. Nothing pending: nothing happens.
void EndPulseNow(const void* owner);
// Waits until no second edge is pending or being written; false after
// `timeoutMs`.
bool WaitPulsesEnded(int timeoutMs);

} // namespace details
} // namespace ParkingLot
