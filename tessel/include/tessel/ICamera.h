#pragma once

#include <tessel/IAreaElement.h>
#include <tessel/IBaseObserver.h>
#include <tessel/IDeviceElement.h>
#include <tessel/Types.h>

#include <string>
#include <vector>

namespace ParkingLot {
struct CameraStatusStruct;
}

namespace tessel {

class TESSEL_API ICameraObserver : public IBaseObserver {
public:
    struct Param {
        int cmsId = -1;
        int cameraId = -1;
        int kind = 0;
    };

    ~ICameraObserver() override;
    virtual void OnCameraNotify(const Param& param) = 0;
};

// One camera: its area first, its encoding device as the second base.
class IPTZStateHolder;

class TESSEL_API ICamera : public IAreaElement, public IEncDeviceElement {
public:
    ~ICamera() override;
    virtual int GetCameraId() = 0;
    virtual std::string GetCameraName() = 0;
    virtual int GetChannelId() = 0;
    virtual int GetChannelType() = 0;  // 0 analog, 1 digital, 2 zero channel
    virtual int GetChannelNo() = 0;
    virtual int GetStreamType() = 0;   // a Stream::StreamType value
    virtual int GetConnectType() = 0;
    virtual std::string CameraReserved13() = 0;
    virtual bool GetChannelStateFlag() = 0;
    virtual int GetChannelStateValue() = 0;
    virtual std::string CameraReserved16() = 0;
    virtual bool GetRecordStorages(std::vector<StorageMediumStruct>& storages) = 0;
    virtual std::string GetCameraIndexCode() = 0;
    virtual int GetStorageServerId() = 0;
    virtual bool GetCameraWorkStatus(ParkingLot::CameraStatusStruct& status) = 0;
    virtual CameraStruct GetCameraStruct() = 0;
    virtual bool CameraReserved22(void* param) = 0;
    virtual int CameraReserved23() = 0;
    virtual bool CameraReserved24(void* param) = 0;
    virtual int GetLinkedCameraId() = 0;
    virtual bool CameraReserved26(void* param) = 0;
    // storageKind: 1 device, 2 storage server, 3 CVR, 4 NVR; empty when none.
    virtual std::string GetRecordStorageGuid(int storageKind) = 0;
    virtual int GetCameraSMSId() = 0;
    virtual void* GetCameraCapability() = 0;
    virtual bool AddObserver(ICameraObserver* observer) = 0;
    virtual bool RemoveObserver(ICameraObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(ICameraObserver* observer) = 0;
    // Appended after every existing slot: the camera's PTZ state, or null
    // when it has none (the default).
    virtual IPTZStateHolder* GetPTZStateHolder();
};

} // namespace tessel
