/*
 * Sorts device type codes into encoding devices and CVR servers.
 */
#include <Linkmoor/DeviceAbilityMgr.h>

namespace linkmoor {

bool CDeviceAbilityMgr::IsEncodeDevice(unsigned short deviceType) const
{
    switch (deviceType) {
    case kDeviceDVR:
    case kDeviceVideoEncoder:
    case kDeviceIPCamera:
    case kDeviceIPDome:
    case kDeviceLaneCamera:
    case kDeviceHybridDVR:
        return true;
    // Any other code, known or not, counts as no encoding device.
    default:
        return false;
    }
}

bool CDeviceAbilityMgr::IsCVRServer(unsigned short deviceType) const
{
    return deviceType == kDeviceCVR;
}

} // namespace linkmoor
