/*
 * Implements the camera adapter, which locks its weak camera pointer on every call; most getters
 * read one field from a fresh copy of the camera's record built by Record(). Login state,
 * storages, work status, spare text, SMS id and observer calls go to the live camera instead, and
 * the server id comes from the central-server manager. Once the camera is gone, record fields come
 * from a default-constructed record and the direct calls return false, -1 or empty. Unsupported
 * slots assert and then return a fixed value.
 */
#include "logical/Delegate/Resource/CameraDelegate.h"

#include "logical/LogicalResource/Camera.h"
#include "logical/PhysicalResource/CameraStatusStruct.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// Stores only a weak reference, so the adapter never keeps the camera alive; if a null camera gets
// past the assert, every call answers the defaults.
CCameraDelegate::CCameraDelegate(const std::shared_ptr<CCamera>& srCamera) : m_wpCamera(srCamera)
{
    (void)PLINTH_ASSERT(srCamera);
}

CCameraDelegate::~CCameraDelegate() = default;

// Copies the whole record on each call, so two getters called one after another can read different
// snapshots if the camera changes in between; GetCameraStruct gives one consistent copy.
tessel::CameraStruct CCameraDelegate::Record() const
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    return camera ? camera->GetCameraStruct() : tessel::CameraStruct();
}

// tessel::IAreaElement

int CCameraDelegate::GetAreaId()
{
    // The area holding the camera: the record's area part is always empty,
    // and the health page finds a camera's group by this id.
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    // The qualified call reaches CAreaElement's own GetAreaId, skipping any override in CCamera;
    // -1 once the camera is gone.
    return camera ? camera->CAreaElement::GetAreaId() : -1;
}

std::string CCameraDelegate::GetAreaName()
{
    return Record().area.name;
}

int CCameraDelegate::GetAreaParentId()
{
    // Fixed at 0 for every camera, whereas the area adapter reports -1 as its parent id.
    return 0;
}

int CCameraDelegate::GetCmsId()
{
    // The server currently chosen in the manager, not a field of the record, so it is answered
    // even after the camera is gone.
    return CSPMManager::Instance().GetCurrentSPMId();
}

int CCameraDelegate::GetSMSId()
{
    return Record().area.smsId;
}

// tessel::IDeviceElement: the device part of the channel record.

int CCameraDelegate::GetDeviceId()
{
    return Record().channel.device.deviceId;
}

// The device's central-server id is not provided: asserts and reports 0.
int CCameraDelegate::GetDeviceCmsId()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

std::string CCameraDelegate::GetDeviceName()
{
    return Record().channel.device.deviceName;
}

int CCameraDelegate::GetDeviceType()
{
    return Record().channel.device.deviceCategory;
}

int CCameraDelegate::GetDeviceKind()
{
    return Record().channel.device.deviceFamily;
}

int CCameraDelegate::GetDeviceSubKind()
{
    return Record().channel.device.deviceVariant;
}

tessel::LoginParam CCameraDelegate::GetLoginParam()
{
    return Record().channel.device.loginParam;
}

bool CCameraDelegate::IsLogin()
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    // Asks the live camera rather than reading the record; false once the camera is gone.
    return camera && camera->IsLogin();
}

int CCameraDelegate::GetLoginHandle()
{
    return Record().channel.device.loginHandle;
}

std::string CCameraDelegate::GetSerialNo()
{
    return Record().channel.device.serialNo;
}

int CCameraDelegate::GetDeviceTypeCode()
{
    return Record().channel.device.deviceType;
}

int CCameraDelegate::GetVoiceChannelNum()
{
    return Record().channel.device.voiceChannelNum;
}

std::uint8_t CCameraDelegate::GetMultiStreamProto()
{
    return Record().channel.device.multiStreamProto;
}

std::string CCameraDelegate::GetLoginAddress()
{
    return Record().channel.device.loginAddress;
}

std::uint16_t CCameraDelegate::GetLoginPort()
{
    return Record().channel.device.loginPort;
}

// tessel::IEncDeviceElement

int CCameraDelegate::GetAnalogStartChannel()
{
    return Record().channel.device.analogStartChannel;
}

int CCameraDelegate::GetDigitalStartChannel()
{
    return Record().channel.device.digitalStartChannel;
}

int CCameraDelegate::GetIPTalkAbility()
{
    return Record().channel.device.ipTalkAbility;
}

int CCameraDelegate::GetLoginMode()
{
    // The login mode is carried in the device record's reservedValue field.
    return Record().channel.device.reservedValue;
}

std::string CCameraDelegate::EncDeviceElementReserved20()
{
    return Record().channel.device.spareText;
}

std::string CCameraDelegate::GetIndexCode()
{
    // The console's device records carry no index code.
    return std::string();
}

// tessel::ICamera

int CCameraDelegate::GetCameraId()
{
    return Record().cameraId;
}

std::string CCameraDelegate::GetCameraName()
{
    return Record().cameraName;
}

int CCameraDelegate::GetChannelId()
{
    return Record().channel.channelId;
}

int CCameraDelegate::GetChannelType()
{
    return Record().channel.channelKind;
}

int CCameraDelegate::GetChannelNo()
{
    return Record().channel.channelNo;
}

int CCameraDelegate::GetStreamType()
{
    return Record().channel.streamType;
}

int CCameraDelegate::GetConnectType()
{
    return Record().channel.connectType;
}

std::string CCameraDelegate::CameraReserved13()
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    return camera ? camera->GetSpareText() : std::string();
}

bool CCameraDelegate::GetChannelStateFlag()
{
    // Any nonzero online value counts as online.
    return Record().channel.online != 0;
}

int CCameraDelegate::GetChannelStateValue()
{
    return Record().channel.statusValue;
}

std::string CCameraDelegate::CameraReserved16()
{
    (void)PLINTH_ASSERT(0);
    return std::string();
}

bool CCameraDelegate::GetRecordStorages(std::vector<tessel::StorageMediumStruct>& storages)
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    // The camera fills storages; once the camera is gone the result is false and storages is left
    // as it was.
    return camera && camera->GetRecordStorages(storages);
}

std::string CCameraDelegate::GetCameraIndexCode()
{
    return Record().channel.indexCode;
}

int CCameraDelegate::GetStorageServerId()
{
    return Record().channel.storageServerId;
}

bool CCameraDelegate::GetCameraWorkStatus(CameraStatusStruct& status)
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    return camera && camera->GetCameraStatus(status);
}

tessel::CameraStruct CCameraDelegate::GetCameraStruct()
{
    return Record();
}

bool CCameraDelegate::CameraReserved22(void*)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

int CCameraDelegate::CameraReserved23()
{
    (void)PLINTH_ASSERT(0);
    return -1;
}

bool CCameraDelegate::CameraReserved24(void*)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

int CCameraDelegate::GetLinkedCameraId()
{
    // No linked camera is ever reported: fixed 0.
    return 0;
}

bool CCameraDelegate::CameraReserved26(void*)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

std::string CCameraDelegate::GetRecordStorageGuid(int storageKind)
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    return camera ? camera->GetRecordStorageGuid(storageKind) : std::string();
}

int CCameraDelegate::GetCameraSMSId()
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    // Asked of the camera directly, rather than read from the record's area part as GetSMSId does;
    // -1 once the camera is gone.
    return camera ? camera->GetSMSId() : -1;
}

void* CCameraDelegate::GetCameraCapability()
{
    (void)PLINTH_ASSERT(0);
    return nullptr;
}

bool CCameraDelegate::AddObserver(tessel::ICameraObserver* observer)
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    // Registration needs the live camera; once it is gone nothing is registered and false is
    // returned, and the two remove calls likewise return false.
    return camera && camera->AddObserver(observer);
}

bool CCameraDelegate::RemoveObserver(tessel::ICameraObserver* observer)
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    return camera && camera->RemoveObserver(observer);
}

tessel::IPTZStateHolder* CCameraDelegate::GetPTZStateHolder()
{
    (void)PLINTH_ASSERT(0); // not supported
    return nullptr;
}

bool CCameraDelegate::RemoveObserverAndWait(tessel::ICameraObserver* observer)
{
    const std::shared_ptr<CCamera> camera = m_wpCamera.lock();
    return camera && camera->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
