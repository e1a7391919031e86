/*
 * Declares the camera adapter, which implements tessel::ICamera together with the area, device and
 * encoding-device interfaces it extends. A private Record() supplies one snapshot of the camera's
 * record per call, and almost all getters read from it, while the weak field lets the camera be
 * destroyed independently of adapters already handed out. Copying is disabled so each handed-out
 * adapter is deleted once.
 */
#pragma once

#include <tessel/ICamera.h>

#include <memory>

namespace ParkingLot {

class CCamera;

// A camera offered through tessel::ICamera. It holds the camera weakly (a
// camera caches its own adapter) and answers the defaults of a vanished
// camera once the camera is gone.
class CCameraDelegate : public tessel::ICamera {
public:
    // Takes a const reference: the weak pointer is formed from it without adding a lasting owner.
    explicit CCameraDelegate(const std::shared_ptr<CCamera>& srCamera);
    ~CCameraDelegate() override;

    CCameraDelegate(const CCameraDelegate&) = delete;
    CCameraDelegate& operator=(const CCameraDelegate&) = delete;

    // tessel::IAreaElement
    int GetAreaId() override;
    std::string GetAreaName() override;
    int GetAreaParentId() override;
    int GetCmsId() override;
    int GetSMSId() override;

    // tessel::IDeviceElement
    int GetDeviceId() override;
    int GetDeviceCmsId() override;
    std::string GetDeviceName() override;
    int GetDeviceType() override;
    int GetDeviceKind() override;
    int GetDeviceSubKind() override;
    tessel::LoginParam GetLoginParam() override;
    bool IsLogin() override;
    int GetLoginHandle() override;
    std::string GetSerialNo() override;
    int GetDeviceTypeCode() override;
    int GetVoiceChannelNum() override;
    std::uint8_t GetMultiStreamProto() override;
    std::string GetLoginAddress() override;
    std::uint16_t GetLoginPort() override;

    // tessel::IEncDeviceElement
    int GetAnalogStartChannel() override;
    int GetDigitalStartChannel() override;
    int GetIPTalkAbility() override;
    int GetLoginMode() override;
    std::string EncDeviceElementReserved20() override;
    // Always empty for this adapter.
    std::string GetIndexCode() override;

    // tessel::ICamera
    int GetCameraId() override;
    std::string GetCameraName() override;
    int GetChannelId() override;
    int GetChannelType() override;
    int GetChannelNo() override;
    int GetStreamType() override;
    int GetConnectType() override;
    std::string CameraReserved13() override;
    bool GetChannelStateFlag() override;
    int GetChannelStateValue() override;
    std::string CameraReserved16() override;
    // Fills the caller's vector through the live camera; false when the camera is gone or the
    // camera itself reports false.
    bool GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages) override;
    std::string GetCameraIndexCode() override;
    int GetStorageServerId() override;
    bool GetCameraWorkStatus(CameraStatusStruct& status) override;
    tessel::CameraStruct GetCameraStruct() override;
    bool CameraReserved22(void* param) override;
    int CameraReserved23() override;
    bool CameraReserved24(void* param) override;
    int GetLinkedCameraId() override;
    bool CameraReserved26(void* param) override;
    // storageKind is passed unchanged to the camera; an empty string when the camera is gone.
    std::string GetRecordStorageGuid(int storageKind) override;
    int GetCameraSMSId() override;
    void* GetCameraCapability() override;
    bool AddObserver(tessel::ICameraObserver* observer) override;
    bool RemoveObserver(tessel::ICameraObserver* observer) override;
    bool RemoveObserverAndWait(tessel::ICameraObserver* observer) override;
    // The console keeps no PTZ state for its cameras.
    tessel::IPTZStateHolder* GetPTZStateHolder() override;

private:
    // The camera's record; the empty record once the camera is gone.
    tessel::CameraStruct Record() const;

    // Const, set once in the constructor; every method locks it anew, so an adapter can outlive
    // its camera without dangling.
    const std::weak_ptr<CCamera> m_wpCamera;
};

} // namespace ParkingLot
