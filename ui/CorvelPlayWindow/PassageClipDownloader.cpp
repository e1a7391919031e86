/*
 * Implements the record clip download used by the passage export: a playback file helper finds the
 * store and the recorded files for a camera and span, and a camera download controller writes them
 * out. The call order matters. GetPlaybackFile fills m_vecFiles, and StartDownloadByTimeWithName
 * then hands those kept files to the controller, not the caller's list, which it only compares by
 * count. Controller events reach the handler from SetEventHandler on the thread that emits them.
 * Install registers a factory so later exports each build their own instance.
 */
#include "ui/CorvelPlayWindow/PassageClipDownloader.h"

#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"
#include "logical/PlayBack/PlayBackFileHelp.h"
#include "ui/CorvelPlayWindow/DownloadController.h"

#include <Rewindle/PlaybackFile.h>

namespace ParkingLot {

CPassageClipDownloader::CPassageClipDownloader()
    : m_pHelp(std::make_unique<CPlayBackFileHelp>()), m_pController(std::make_unique<CCameraDownloadController>())
{
}

CPassageClipDownloader::~CPassageClipDownloader()
{
    // The controller is reset before any other member is destroyed, including m_vecFiles and the
    // helper whose files it may have been given.
    m_pController.reset();
}

void CPassageClipDownloader::SetEventHandler(EventHandler handler)
{
    // Every connection of this signal on the controller is dropped first, so repeated calls never
    // deliver an event twice and an empty handler leaves no listener.
    QObject::disconnect(m_pController.get(), &CCameraDownloadController::SignalPlaybackDownloadEvent, nullptr,
                        nullptr);
    if (!handler)
        return;
    // On the library's thread: the export queues the event itself.
    QObject::connect(m_pController.get(), &CCameraDownloadController::SignalPlaybackDownloadEvent,
                     m_pController.get(), [handler](const CPlaybackDownloadEvent& event) { handler(event); },
                     Qt::DirectConnection);
}

bool CPassageClipDownloader::GetPlayBackStore(std::string& storeName, PlaybackStoreParam& param, unsigned cameraId)
{
    unsigned int storeId = static_cast<unsigned int>(-1);
    tessel::Device::DeviceCategory category = tessel::Device::EncodeDevice;
    m_pHelp->SetStoreIndex(0);
    if (!m_pHelp->GetPlayBackStore(storeName, storeId, category, static_cast<int>(cameraId)))
        return false;
    param.storeId = static_cast<int>(storeId);
    param.deviceCategory = static_cast<int>(category);
    return true;
}

bool CPassageClipDownloader::GetPlaybackFile(std::vector<PlaybackRecordFile>& files, unsigned cameraId,
                                             std::int64_t start, std::int64_t stop)
{
    // Both lists are emptied first, so a failed lookup leaves them empty and any later start with
    // a non-empty list fails the size check.
    files.clear();
    m_vecFiles.clear();
    if (!m_pHelp->GetPlaybackFile(m_vecFiles, static_cast<int>(cameraId), start, stop))
        return false;
    // Each kept file gives one entry (name, begin, end), in the helper's order.
    for (const Rewindle::CPlaybackFile* file : m_vecFiles)
        files.push_back({file->GetFileName(), file->GetFileBegTime(), file->GetFileEndTime()});
    return true;
}

bool CPassageClipDownloader::SetCamera(tessel::ICamera* camera)
{
    return m_pController->SetParam(camera);
}

void CPassageClipDownloader::SetDownloadPlateVideo(bool plateVideo)
{
    m_pController->SetDownloadPlateVideo(plateVideo);
}

bool CPassageClipDownloader::StartDownloadByTimeWithName(const std::vector<PlaybackRecordFile>& files,
                                                         std::int64_t start, std::int64_t stop,
                                                         const std::string& path)
{
    // The caller's entries are only counted. For example, if three files were kept and two are
    // passed, the start fails.
    if (files.empty() || files.size() != m_vecFiles.size())
        return false;
    return m_pController->StartDownloadWithName(m_vecFiles, start, stop, path, 0, Mediafen::VideoFileInfo());
}

void CPassageClipDownloader::StopDownload()
{
    m_pController->StopDownload(0, 0);
}

bool CPassageClipDownloader::IsDownloading() const
{
    return m_pController->IsDownloading();
}

void CPassageClipDownloader::Install()
{
    // Each call of the factory builds a fresh downloader with its own helper, controller and file
    // list.
    CBackupVehicleInfoObject::SetClipDownloaderFactory(
        []() -> std::unique_ptr<IRecordClipDownloader> { return std::make_unique<CPassageClipDownloader>(); });
}

} // namespace ParkingLot
