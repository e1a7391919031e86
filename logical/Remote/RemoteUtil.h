#pragma once

namespace ParkingLot {
namespace RemoteUtil {

// Sets the device SDK's connect time-out and network environment: mode 0
// 3000 ms on a local network, 1 15000 ms on a local network, 2 30000 ms on
// a wide-area network. False for another mode, or with the SDK's error as
// last error (module 1) when the SDK refuses.
bool SetNetworkMode(int nMode);

} // namespace RemoteUtil
} // namespace ParkingLot
