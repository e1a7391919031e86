#pragma once

namespace ParkingLot {
namespace DeviceNotify {

// The notice kinds a device, its channels and its alarm inputs post to their observers.
enum Kind { kOnline = 0, kOffline = 1, kLoggedIn = 2, kLoginFailed = 3, kCameraStatus = 7, kDiskStatus = 11 };

} // namespace DeviceNotify
} // namespace ParkingLot
