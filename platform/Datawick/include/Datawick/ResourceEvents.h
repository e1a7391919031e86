#pragma once

// The typed events a resource row receives, on the GUI thread, when its
// resource reports a change; and how the resources' notice kinds map to them.
// Ids are unsigned; all bits set (kNoID) means none.

#include <Datawick/Export.h>
#include <Datawick/QID.h>

namespace Datawick {

namespace StateType {
// Cameras (tessel::ICameraObserver kinds 0, 1, 2, 3, 8).
constexpr int CameraLoggedIn = 1;
constexpr int CameraLoginFailed = 2;
constexpr int CameraConnected = 3;
constexpr int CameraDisconnected = 4;
constexpr int CameraWorkStatusChanged = 12;
// Servers (kinds 0, 1, 6; an NVR's log-in result 2; a park event server's status 3).
constexpr int ServerOnline = 1;
constexpr int ServerOffline = 2;
constexpr int ServerLoginStored = 3;
constexpr int ParkEventServerWorkStatusChanged = 4;
constexpr int ServerWorkStatusChanged = 7;
// Encoding devices (tessel::IEncDeviceObserver kinds 0, 2, 1, 3, 11).
constexpr int DeviceOnline = 1;
constexpr int DeviceLoggedIn = 2;
constexpr int DeviceOffline = 3;
constexpr int DeviceLoginFailed = 4;
constexpr int DeviceDiskStatusChanged = 13;

// -1 for a notice kind that no row hears of.
DATAWICK_API int FromCameraNotice(int kind);
DATAWICK_API int FromServerNotice(int kind); // storage servers, CVRs, NVRs, stream media servers
DATAWICK_API int FromParkEventServerNotice(int kind);
DATAWICK_API int FromEncDeviceNotice(int kind);
} // namespace StateType

// What every resource event carries.
class DATAWICK_API CResourceEvent {
public:
    CResourceEvent(int stateType, QID id, QID cmsId) : m_stateType(stateType), m_id(id), m_cmsId(cmsId) {}
    virtual ~CResourceEvent();

    int GetStateType() const { return m_stateType; }
    QID GetID() const { return m_id; }
    QID GetCmsID() const { return m_cmsId; }

private:
    int m_stateType;
    QID m_id;
    QID m_cmsId;
};

class DATAWICK_API CCameraEvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CCameraEvent() override;
    QID GetCameraID() const { return GetID(); }
};

// The event the library hands to camera rows.
class DATAWICK_API CCommonCameraEvent : public CCameraEvent {
public:
    using CCameraEvent::CCameraEvent;
    ~CCommonCameraEvent() override;
};

class DATAWICK_API CEncodeDeviceEvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CEncodeDeviceEvent() override;
};

class DATAWICK_API CStorageServerEvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CStorageServerEvent() override;
};

class DATAWICK_API CCVREvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CCVREvent() override;
};

class DATAWICK_API CNVREvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CNVREvent() override;
};

class DATAWICK_API CStreamMediaServerEvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CStreamMediaServerEvent() override;
};

class DATAWICK_API CParkEventServerEvent : public CResourceEvent {
public:
    using CResourceEvent::CResourceEvent;
    ~CParkEventServerEvent() override;
};

} // namespace Datawick
