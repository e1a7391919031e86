/*
 * Wraps a Rewindle downloader so its notifications reach Qt as signals. The base class relays each
 * notification as a download event and guards the stop and state calls against a missing
 * downloader. The camera subclass creates, configures and deletes a camera downloader and starts
 * named downloads, while the base only borrows the pointer that the subclass owns and clears.
 */
#include "ui/CorvelPlayWindow/DownloadController.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"

#include <CorvelGUIToolkit/ParentWindow.h>
#include <Rewindle/BaseDownloader.h>
#include <Rewindle/DownloaderCamera.h>
#include <tessel/ICamera.h>

namespace ParkingLot {

CBaseDownloadController::CBaseDownloadController(Rewindle::CBaseDownloader* downloader, QObject* parent)
    : QObject(parent), m_pDownloader(downloader)
{
    // Registering the event type lets the signal, emitted on the library's thread, be queued to
    // receivers on other threads.
    CorvelPlayWindow::CPlaybackDownloadEvent::RegisterMetaType();
}

CBaseDownloadController::~CBaseDownloadController() = default;

void CBaseDownloadController::OnDownloadNotify(const Rewindle::DownloadNotify& notify)
{
    Q_EMIT SignalPlaybackDownloadEvent(CorvelPlayWindow::CPlaybackDownloadEvent(notify));
}

bool CBaseDownloadController::IsDownloading() const
{
    return m_pDownloader && m_pDownloader->IsDownloading();
}

void CBaseDownloadController::StopDownload(int reserved1, int reserved2)
{
    if (IsDownloading())
        m_pDownloader->StopDownload(reserved1, reserved2);
}

CCameraDownloadController::CCameraDownloadController(QObject* parent)
    : CBaseDownloadController(new Rewindle::CDownloaderCamera, parent)
{
    // The cast holds because the pointer was made as a CDownloaderCamera in this constructor's
    // base initialiser.
    m_pCameraDownloader = static_cast<Rewindle::CDownloaderCamera*>(m_pDownloader);
    m_pCameraDownloader->RegisterObserver(this);
}

CCameraDownloadController::~CCameraDownloadController()
{
    // Unregistering before the delete keeps notifications from reaching an object that is being
    // destroyed; both pointers are then cleared, so the base sees no downloader.
    m_pCameraDownloader->SyncUnregisterObserver(this);
    StopDownload(0, 0);
    delete m_pCameraDownloader;
    m_pCameraDownloader = nullptr;
    m_pDownloader = nullptr;
}

void CCameraDownloadController::SetDownloadPlateVideo(bool plateVideo)
{
    m_pCameraDownloader->SetDownloadPlateVideo(plateVideo);
}

bool CCameraDownloadController::SetParam(tessel::ICamera* camera)
{
    if (!camera)
        return false;
    // The camera's record is stored before the downloader answers, so GetCameraStruct gives this
    // camera even after a refusal.
    m_struCamera = camera->GetCameraStruct();
    if (m_pCameraDownloader->SetParam(camera))
        return true;
    QWidget* window = CorvelGUIToolkit::GetParentWindow(parent());
    CInformationMgr::Instance()->ShowLastErrorInfo(CErrorInfoMgr::Instance()->GetErrorInfo(), QString(),
                                                  tr("Start remote download failed!"), window);
    return false;
}

bool CCameraDownloadController::StartDownloadWithName(const std::vector<Rewindle::CPlaybackFile*>& files,
                                                      std::int64_t begin, std::int64_t end, const std::string& name,
                                                      int option, const Mediafen::VideoFileInfo& fileInfo)
{
    if (files.empty())
        return false;
    // Mode and format are fixed at 1 for every call; only the files, the span, the option and the
    // file details vary.
    Rewindle::DownloadParam param;
    param.mode = 1;
    param.format = 1;
    param.files = files;
    param.beginTime = begin;
    param.endTime = end;
    param.option = option;
    param.fileInfo = fileInfo;
    return m_pCameraDownloader->StartDownloadWithName(param, name);
}

} // namespace ParkingLot
