#include "logical/ParkingLot/Ramp/RampPulse.h"

#include <chrono>
#include <thread>

namespace ParkingLot {
namespace details {

void WaitPulse()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPulseMs);
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace details
} // namespace ParkingLot
