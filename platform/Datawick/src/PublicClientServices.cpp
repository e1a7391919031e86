// The client controller's services of play windows: each asks the host's
// provider.
#include <Datawick/ClientServiceProvider.h>
#include <Datawick/LogicModels.h>

#include <Plinth/Error.h>

namespace Datawick {

namespace {

// Every service below goes through this accessor, so each call reaches whichever provider
// CClientServiceProvider::Current() returns at that moment; nothing is cached here.
CClientServiceProvider& Host()
{
    return CClientServiceProvider::Current();
}

} // namespace

// The text describes the last error recorded through Plinth: GetErrorCode overwrites both zeros,
// and the host's provider turns the pair into text.
QString CPublicClientController::GetErrorInfo()
{
    int module = 0;
    int code = 0;
    GetErrorCode(module, code);
    return GetErrorInfoByCode(module, code);
}

// Both out-parameters are always written, taken from the module and code of Plinth's last error.
void CPublicClientController::GetErrorCode(int& module, int& code)
{
    const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
    module = error.module;
    code = error.code;
}

// The controller keeps no message table of its own; the host's provider does the lookup for any
// module and code pair.
QString CPublicClientController::GetErrorInfoByCode(int module, int code)
{
    return Host().GetErrorInfoByCode(module, code);
}

// Like every Write*Log method here, this passes its arguments unchanged to the host's provider,
// which does the actual logging.
void CPublicClientController::WriteLiveViewLog(tessel::OperationLogStruct::LogType type,
                                               const tessel::CameraStruct& camera)
{
    Host().WriteLiveViewLog(type, camera);
}

// The picture path is taken by value and handed on as received.
void CPublicClientController::WriteSnapshotLog(tessel::OperationLogStruct::LogType type,
                                               const tessel::CameraStruct& camera, std::string picturePath)
{
    Host().WriteSnapshotLog(type, camera, picturePath);
}

// The time and the begin and end values are passed through untouched; no range check is made here.
void CPublicClientController::WriteVideoLog(tessel::OperationLogStruct::LogType type, std::int64_t time,
                                            const tessel::CameraStruct& camera, std::string videoPath,
                                            std::string picturePath, std::int64_t begin, std::int64_t end)
{
    Host().WriteVideoLog(type, time, camera, videoPath, picturePath, begin, end);
}

void CPublicClientController::WritePlaybackLog(tessel::OperationLogStruct::LogType type,
                                               const tessel::CameraStruct& camera)
{
    Host().WritePlaybackLog(type, camera);
}

void CPublicClientController::WritePlayBackTagOperateLog(tessel::OperationLogStruct::LogType type,
                                                         const tessel::CameraStruct& camera)
{
    Host().WritePlayBackTagOperateLog(type, camera);
}

// Returns the host's setting unchanged.
bool CPublicClientController::IsShowPlayWindowToolbar()
{
    return Host().IsShowPlayWindowToolbar();
}

// The host answers with a plain int, so it is range-checked before the cast: a value from FillPane
// to PictureRatio becomes that DisplayScale, and any value above PictureRatio yields FillPane
// rather than an undefined enumerator.
tessel::ISystemConfig::DisplayScale CPublicClientController::GetPlayWindowScaleType()
{
    const int scale = Host().GetPlayWindowScaleType();
    return scale >= tessel::ISystemConfig::FillPane && scale <= tessel::ISystemConfig::PictureRatio
               ? static_cast<tessel::ISystemConfig::DisplayScale>(scale)
               : tessel::ISystemConfig::FillPane;
}

// The arguments reach the host in the order received, camera id first and CMS id second.
tessel::ICamera* CPublicClientController::GetICameraByCmsIDAndCameraID(unsigned int cameraId, unsigned int cmsId)
{
    return Host().GetICameraByCmsIDAndCameraID(cameraId, cmsId);
}

tessel::IBaseDevice* CPublicClientController::GetIDeviceByID(unsigned int deviceId,
                                                             tessel::Device::DeviceCategory category)
{
    return Host().GetIDeviceByID(deviceId, category);
}

// The camera and parent widget go to the host as given, and its answer is returned unchanged.
bool CPublicClientController::CheckCameraTime(tessel::ICamera* camera, QWidget* parent)
{
    return Host().CheckCameraTime(camera, parent);
}

void CPublicClientController::ShowSingleObjArmCtrlWindow(tessel::IAlarm::ObjectType type, unsigned int cameraId,
                                                         QWidget* parent)
{
    Host().ShowSingleObjArmCtrlWindow(type, cameraId, parent);
}

// The picture record is filled in by the host, and the host's success flag is returned.
bool CPublicClientController::FindPictureFileByPath(tessel::PictureFileStruct& picture, const std::string& path)
{
    return Host().FindPictureFileByPath(picture, path);
}

} // namespace Datawick
