/*
 * Implements the UI data library's service interface by forwarding most calls to the console's own
 * singletons and static controllers. Rights and operation logs go to CPublicClientController,
 * error texts to CErrorInfoMgr, notices to CInformationMgr, and space checks to
 * CSystemStatusMonitor. Camera and device lookups are the stateful part. They reach the managers
 * through the Links functions on every call, and they keep each interface they return in id-keyed
 * maps under one mutex, so the raw pointers they hand back have an owner.
 */
#include "controller/Public/ConsoleClientServices.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/SystemStatusMonitor.h"

#include <Datawick/ResourceKeeper.h>
#include <tessel/ICamera.h>
#include <tessel/ICmsManager.h>
#include <tessel/IEncDevice.h>
#include <tessel/IEncDeviceManager.h>

namespace ParkingLot {

CConsoleClientServices::CConsoleClientServices(Links links) : m_links(std::move(links)) {}

CConsoleClientServices::~CConsoleClientServices() = default;

bool CConsoleClientServices::CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName,
                                                  QWidget* parent, int way)
{
    return CPublicClientController::CheckCameraOperRight(right, static_cast<int>(cameraId), cameraName, parent, way);
}

QString CConsoleClientServices::GetErrorInfoByCode(int module, int code)
{
    return CErrorInfoMgr::Instance()->GetErrorInfoByCode(module, code);
}

void CConsoleClientServices::WriteLiveViewLog(int logType, const tessel::CameraStruct& camera)
{
    CPublicClientController::WriteLiveViewLog(logType, camera);
}

void CConsoleClientServices::WriteSnapshotLog(int logType, const tessel::CameraStruct& camera,
                                              const std::string& picturePath)
{
    CPublicClientController::WriteSnapshotLog(logType, camera, picturePath);
}

void CConsoleClientServices::WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                                           const std::string& videoPath, const std::string& picturePath,
                                           std::int64_t begin, std::int64_t end)
{
    CPublicClientController::WriteClipLog(logType, time, camera, videoPath, picturePath, begin, end);
}

void CConsoleClientServices::WritePlaybackLog(int logType, const tessel::CameraStruct& camera)
{
    CPublicClientController::WritePlaybackLog(logType, camera);
}

void CConsoleClientServices::WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera)
{
    CPublicClientController::WritePlayBackTagOperateLog(logType, camera);
}

tessel::ICamera* CConsoleClientServices::GetICameraByCmsIDAndCameraID(unsigned cameraId, unsigned)
{
    // The console holds the cameras of its current central server only.
    tessel::ICmsManager* cms = m_links.cmsManager ? m_links.cmsManager() : nullptr;
    const int id = static_cast<int>(cameraId);
    // A missing manager, or an id that does not fit in a non-negative int, gives null. The cmsId
    // argument is never read.
    if (!cms || id < 0)
        return nullptr;
    // The camera is acquired outside the lock, so only the map update is serialised.
    std::shared_ptr<tessel::ICamera> camera = Datawick::CResourceKeeper::AcquireCamera(cms, id);
    std::lock_guard<std::mutex> guard(m_mutex);
    // A failed lookup also drops any camera held earlier for this id, so a pointer returned for it
    // before is no longer kept alive here.
    if (!camera) {
        m_cameras.erase(id);
        return nullptr;
    }
    // Replacing the entry releases the camera held before for this id. The returned pointer stays
    // valid while this entry holds it.
    m_cameras[id] = camera;
    return camera.get();
}

tessel::IBaseDevice* CConsoleClientServices::GetIDeviceByID(unsigned deviceId, int category)
{
    tessel::IEncDeviceManager* devices = m_links.encDeviceManager ? m_links.encDeviceManager() : nullptr;
    // Only encoding devices are served; any other category gives null.
    if (!devices || category != tessel::Device::EncodeDevice)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_mutex);
    // operator[] inserts an empty slot for a new id. A failed fetch leaves a null entry, and the
    // next call tries again.
    std::unique_ptr<tessel::IEncDevice>& held = m_devices[deviceId];
    // A held device is reused while its id still matches. Otherwise it is fetched again and the
    // old one destroyed, which invalidates any pointer handed out for it earlier.
    if (!held || held->GetDeviceId() != static_cast<int>(deviceId))
        held.reset(devices->GetEncDevice(static_cast<int>(deviceId)));
    return held.get();
}

unsigned CConsoleClientServices::GetCurrentCmsID()
{
    tessel::ICmsManager* cms = m_links.cmsManager ? m_links.cmsManager() : nullptr;
    tessel::CmsStruct current;
    if (!cms || !cms->GetCurrentCmsInfo(current))
        return static_cast<unsigned>(-1);
    return static_cast<unsigned>(current.id);
}

void CConsoleClientServices::ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                               const QString& operationText, QWidget* parent)
{
    CInformationMgr::Instance()->ShowLastErrorInfo(errorText, resourceName, operationText, parent);
}

void CConsoleClientServices::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, parent, keep);
}

void CConsoleClientServices::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent)
{
    CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(text, parent);
}

void CConsoleClientServices::ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    CInformationMgr::Instance()->ShowSnapshotAtScreenRightBottom(path, parent);
}

void CConsoleClientServices::ShowEventInformation(const QString& text)
{
    CInformationMgr::Instance()->ShowEventInformation(text);
}

void CConsoleClientServices::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    CInformationMgr::Instance()->ShowMessageInfo(title, text, parent);
}

bool CConsoleClientServices::IsRecordSpaceEnough()
{
    return CSystemStatusMonitor::IsRecordSpaceEnough();
}

bool CConsoleClientServices::IsSnapshotSpaceEnough()
{
    // The snapshot question is answered by the monitor's picture-space check.
    return CSystemStatusMonitor::IsPictureSpaceEnough();
}

} // namespace ParkingLot
