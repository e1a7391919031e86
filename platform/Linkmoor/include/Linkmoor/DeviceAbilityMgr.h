#pragma once

#include <Linkmoor/Linkmoor.h>

#include <Plinth/Singleton.h>

namespace linkmoor {

// The 16-bit device types that devices report at log-in.
enum DeviceType : unsigned short {
    kDeviceDVR = 1,
    kDeviceVideoEncoder = 2,
    kDeviceIPCamera = 3,
    kDeviceIPDome = 4,
    kDeviceLaneCamera = 5,  // plate-recognition camera of a lane
    kDeviceHybridDVR = 6,
    kDeviceNVR = 20,
    kDeviceCVR = 30,
    kDeviceDecoder = 40,
};

// Which device types the network library can use as what. Reached through
// Plinth::CSingleton<CDeviceAbilityMgr>::Instance(); read-only, any thread.
class LINKMOOR_API CDeviceAbilityMgr : public Plinth::CSingleton<CDeviceAbilityMgr> {
    friend class Plinth::CSingleton<CDeviceAbilityMgr>;
    CDeviceAbilityMgr() = default;

public:
    // Cameras, DVRs and video encoders: devices with encoding channels.
    bool IsEncodeDevice(unsigned short deviceType) const;
    bool IsCVRServer(unsigned short deviceType) const;
};

} // namespace linkmoor
