/*
 * Maps the raw notice kinds of cameras, servers, park-event servers and encoding devices onto the
 * shared StateType values, and defines the event classes' destructors out of line. Each mapper
 * returns -1 for any kind it does not list, and the row code drops such notices.
 */
#include <Datawick/ResourceEvents.h>

namespace Datawick {

namespace StateType {

// Only kinds 0 to 3 and 8 produce a state: kind 8 gives CameraWorkStatusChanged, while kind 4
// gives -1.
int FromCameraNotice(int kind)
{
    switch (kind) {
    case 0: return CameraConnected;
    case 1: return CameraDisconnected;
    case 2: return CameraLoggedIn;
    case 3: return CameraLoginFailed;
    case 8: return CameraWorkStatusChanged;
    default: return -1;
    }
}

int FromServerNotice(int kind)
{
    switch (kind) {
    case 0: return ServerOnline;
    case 1: return ServerOffline;
    case 2: return ServerLoginStored;
    case 6: return ServerWorkStatusChanged;
    default: return -1;
    }
}

// Shares ServerOnline and ServerOffline with ordinary servers, but here the work-status notice is
// kind 3, not kind 6 as in FromServerNotice.
int FromParkEventServerNotice(int kind)
{
    switch (kind) {
    case 0: return ServerOnline;
    case 1: return ServerOffline;
    case 3: return ParkEventServerWorkStatusChanged;
    default: return -1;
    }
}

// Kinds 0 to 3 and 11 are mapped; kind 11 gives DeviceDiskStatusChanged.
int FromEncDeviceNotice(int kind)
{
    switch (kind) {
    case 0: return DeviceOnline;
    case 1: return DeviceOffline;
    case 2: return DeviceLoggedIn;
    case 3: return DeviceLoginFailed;
    case 11: return DeviceDiskStatusChanged;
    default: return -1;
    }
}

} // namespace StateType

CResourceEvent::~CResourceEvent() = default;
CCameraEvent::~CCameraEvent() = default;
CCommonCameraEvent::~CCommonCameraEvent() = default;
CEncodeDeviceEvent::~CEncodeDeviceEvent() = default;
CStorageServerEvent::~CStorageServerEvent() = default;
CCVREvent::~CCVREvent() = default;
CNVREvent::~CNVREvent() = default;
CStreamMediaServerEvent::~CStreamMediaServerEvent() = default;
CParkEventServerEvent::~CParkEventServerEvent() = default;

} // namespace Datawick
