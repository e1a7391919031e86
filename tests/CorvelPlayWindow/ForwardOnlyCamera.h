/*
 * Wraps an existing camera and passes every ICamera call straight to it, except GetCameraStruct.
 * That method returns a copy of the inner camera's record with the device family set to 999 and
 * the variant to 2. Separate getters such as GetDeviceType and GetDeviceKind still report the
 * inner camera's values, so only code that reads the struct sees the change. The wrapper holds a
 * plain pointer and never deletes it, so the inner camera must outlive it. Observers added or
 * removed through the wrapper are added to or removed from the inner camera.
 */
#pragma once

// A camera of the test site seen as one whose device cannot play back in
// step with others (device kind 999, variant 2); everything else is the
// site camera's.
#include <tessel/ICamera.h>

namespace lwtest {
namespace forwardonly {
using namespace tessel;

class CForwardOnlyCamera : public tessel::ICamera {
public:
    // Every method calls through inner, so it must be non-null for the wrapper's whole life.
    explicit CForwardOnlyCamera(tessel::ICamera* inner) : m_inner(inner) {}

    tessel::CameraStruct GetCameraStruct() override
    {
        // A copy by value, so the inner camera's own record keeps its values.
        tessel::CameraStruct record = m_inner->GetCameraStruct();
        record.channel.device.deviceFamily = 999;
        record.channel.device.deviceVariant = 2;
        return record;
    }
    int GetAreaId() override { return m_inner->GetAreaId(); }
    std::string GetAreaName() override { return m_inner->GetAreaName(); }
    int GetAreaParentId() override { return m_inner->GetAreaParentId(); }
    int GetCmsId() override { return m_inner->GetCmsId(); }
    int GetSMSId() override { return m_inner->GetSMSId(); }
    int GetDeviceId() override { return m_inner->GetDeviceId(); }
    int GetDeviceCmsId() override { return m_inner->GetDeviceCmsId(); }
    std::string GetDeviceName() override { return m_inner->GetDeviceName(); }
    // Device type, kind and sub-kind come from the inner camera and are not altered to match the
    // overwritten struct fields.
    int GetDeviceType() override { return m_inner->GetDeviceType(); }
    int GetDeviceKind() override { return m_inner->GetDeviceKind(); }
    int GetDeviceSubKind() override { return m_inner->GetDeviceSubKind(); }
    LoginParam GetLoginParam() override { return m_inner->GetLoginParam(); }
    bool IsLogin() override { return m_inner->IsLogin(); }
    int GetLoginHandle() override { return m_inner->GetLoginHandle(); }
    std::string GetSerialNo() override { return m_inner->GetSerialNo(); }
    int GetDeviceTypeCode() override { return m_inner->GetDeviceTypeCode(); }
    int GetVoiceChannelNum() override { return m_inner->GetVoiceChannelNum(); }
    std::uint8_t GetMultiStreamProto() override { return m_inner->GetMultiStreamProto(); }
    std::string GetLoginAddress() override { return m_inner->GetLoginAddress(); }
    std::uint16_t GetLoginPort() override { return m_inner->GetLoginPort(); }
    int GetAnalogStartChannel() override { return m_inner->GetAnalogStartChannel(); }
    int GetDigitalStartChannel() override { return m_inner->GetDigitalStartChannel(); }
    int GetIPTalkAbility() override { return m_inner->GetIPTalkAbility(); }
    int GetLoginMode() override { return m_inner->GetLoginMode(); }
    std::string EncDeviceElementReserved20() override { return m_inner->EncDeviceElementReserved20(); }
    std::string GetIndexCode() override { return m_inner->GetIndexCode(); }
    int GetCameraId() override { return m_inner->GetCameraId(); }
    std::string GetCameraName() override { return m_inner->GetCameraName(); }
    int GetChannelId() override { return m_inner->GetChannelId(); }
    int GetChannelType() override { return m_inner->GetChannelType(); }
    int GetChannelNo() override { return m_inner->GetChannelNo(); }
    int GetStreamType() override { return m_inner->GetStreamType(); }
    int GetConnectType() override { return m_inner->GetConnectType(); }
    std::string CameraReserved13() override { return m_inner->CameraReserved13(); }
    bool GetChannelStateFlag() override { return m_inner->GetChannelStateFlag(); }
    int GetChannelStateValue() override { return m_inner->GetChannelStateValue(); }
    std::string CameraReserved16() override { return m_inner->CameraReserved16(); }
    // The inner camera fills the caller's vector, and its result is returned as is.
    bool GetRecordStorages(std::vector<StorageMediumStruct>& storages) override { return m_inner->GetRecordStorages(storages); }
    std::string GetCameraIndexCode() override { return m_inner->GetCameraIndexCode(); }
    int GetStorageServerId() override { return m_inner->GetStorageServerId(); }
    bool GetCameraWorkStatus(ParkingLot::CameraStatusStruct& status) override { return m_inner->GetCameraWorkStatus(status); }
    bool CameraReserved22(void* param) override { return m_inner->CameraReserved22(param); }
    int CameraReserved23() override { return m_inner->CameraReserved23(); }
    bool CameraReserved24(void* param) override { return m_inner->CameraReserved24(param); }
    int GetLinkedCameraId() override { return m_inner->GetLinkedCameraId(); }
    bool CameraReserved26(void* param) override { return m_inner->CameraReserved26(param); }
    std::string GetRecordStorageGuid(int storageKind) override { return m_inner->GetRecordStorageGuid(storageKind); }
    int GetCameraSMSId() override { return m_inner->GetCameraSMSId(); }
    void* GetCameraCapability() override { return m_inner->GetCameraCapability(); }
    // The caller's observer pointer is registered on the inner camera itself, so removing it
    // through either object has the same effect.
    bool AddObserver(ICameraObserver* observer) override { return m_inner->AddObserver(observer); }
    bool RemoveObserver(ICameraObserver* observer) override { return m_inner->RemoveObserver(observer); }
    bool RemoveObserverAndWait(ICameraObserver* observer) override { return m_inner->RemoveObserverAndWait(observer); }

private:
    // Not owned. The wrapper neither copies nor frees the camera it points to.
    tessel::ICamera* m_inner;
};

} // namespace forwardonly
using forwardonly::CForwardOnlyCamera;
} // namespace lwtest
