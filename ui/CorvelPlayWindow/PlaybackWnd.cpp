/*
 * Plays the recorded files around a passage into a video area through the camera playback
 * controller and keeps a separate frameless control bar in step. Controller signals set the
 * slider's range and position and enable export; bar signals play, pause, seek and export. The
 * slider follows the on-screen time through an offset fixed at the first time after each start. An
 * export asks for a file, downloads the kept files over the slider's span, and waits in a modal
 * dialog until a shared flag is cleared by the success or failure event, cancel, or EndExport.
 */
#include "ui/CorvelPlayWindow/PlaybackWnd.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "ui/CorvelPlayWindow/DownloadController.h"
#include "ui/CorvelPlayWindow/PlayControllBar.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/Compositing.h>
#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/FileDialog.h>
#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>
#include <Rewindle/BasePlayback.h>
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <thread>

namespace ParkingLot {
namespace {

const char kPlaybackWndLogger[] = "VehicleMonitoring";

// A function-local static, made on first use and shared by every window for the whole run.
QString& LastExportFolder()
{
    static QString folder; // the whole run, every window
    return folder;
}

// Plate text from a record: separators, "..", control and reserved
// characters become "_", so the proposed name stays one file in its folder.
std::string CleanPlate(const std::string& plate)
{
    std::string out;
    for (std::size_t i = 0; i < plate.size(); ++i) {
        const auto c = static_cast<unsigned char>(plate[i]);
        // Example: "A..B" becomes "A_B", because the pair gives one "_" and the second dot is
        // skipped; "A...B" becomes "A_.B", and a single dot stays.
        const bool dots = plate[i] == '.' && i + 1 < plate.size() && plate[i + 1] == '.';
        // Bytes from 0x80 up pass unchanged, so multibyte plate text is kept.
        if (c < 0x20 || c == 0x7f || std::string("/\\:*?\"<>|").find(plate[i]) != std::string::npos || dots) {
            out += '_';
            if (dots)
                ++i;
        } else {
            out += plate[i];
        }
    }
    return out;
}

} // namespace

CPlaybackWnd::CPlaybackWnd(QWidget* parent) : QFrame(parent)
{
    m_pController = new CorvelPlayWindow::CBaseCameraPlaybackController(this);
    // Parented for ownership, but Qt::Window makes the bar a top-level window, so its geometry is
    // in global coordinates.
    m_pControlBar = new CPlayControllBar(this, Qt::Window | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("CPlaybackWnd"));

    m_pVideoArea = new QWidget(this);
    (void)PLINTH_ASSERT(m_pVideoArea && "pWidget");
    m_pVideoArea->setObjectName(QStringLiteral("pWidget"));
    m_pVideoArea->setStyleSheet(QStringLiteral("QWidget#pWidget{border: 1px solid; border-color: rgb(35, 35, 35); "
                                               "background-color: rgb(49, 49, 49);}"));
    auto* layout = new QGridLayout(this);
    (void)PLINTH_ASSERT(layout && "pGridLayout");
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pVideoArea);

    // A window of its own over the video: translucent only where the desktop
    // composites, else it would show black where it leaves the video out.
    if (CorvelGUIToolkit::IsCompositingManagerRunning())
        m_pControlBar->setAttribute(Qt::WA_TranslucentBackground);
    // The controller draws into the bordered video area, not into this frame.
    m_pController->SetDisplayWindow(m_pVideoArea);
    connect(m_pController.data(), &CorvelPlayWindow::CBaseCameraPlaybackController::SignalUpdateOSDTime, this,
            &CPlaybackWnd::OnUpdateOSDTime);
    connect(m_pController.data(), &CorvelPlayWindow::CBaseCameraPlaybackController::SignalPlaybackStarted, this,
            &CPlaybackWnd::OnPlaybackStarted);
    connect(m_pController.data(), &CorvelPlayWindow::CBaseCameraPlaybackController::SignalPlaybackStopped, this,
            &CPlaybackWnd::OnPlaybackStopped);
    connect(m_pControlBar.data(), &CPlayControllBar::SignalValueChanged, this, &CPlaybackWnd::OnTimeSliderClicked);
    connect(m_pControlBar.data(), &CPlayControllBar::SignalStartPlay, this, &CPlaybackWnd::OnPlay);
    connect(m_pControlBar.data(), &CPlayControllBar::SignalPausePlay, this, &CPlaybackWnd::OnPause);
    connect(m_pControlBar.data(), &CPlayControllBar::SignalExPort, this, &CPlaybackWnd::OnExport);
    connect(m_pControlBar.data(), &CPlayControllBar::SignalLeaveEvent, this, &CPlaybackWnd::OnleaveEvent);
    // The bar stays hidden until the mouse enters (enterEvent).
    m_pControlBar->hide();
}

CPlaybackWnd::~CPlaybackWnd()
{
    // The export ends first, so its download stops and a running wait dialog is closed while the
    // window is still whole.
    EndExport();
    if (m_pControlBar)
        delete m_pControlBar.data();
}

void CPlaybackWnd::EndExport()
{
    // Order: stop the download, clear the flag so the wait task ends, then stop the dialog at
    // once.
    if (m_pDownloadVideoController)
        m_pDownloadVideoController->StopDownload(0, 0);
    m_spExporting->store(false);
    if (m_pChase)
        m_pChase->OnImmediatelyStopChase();
}

CorvelPlayWindow::CBaseCameraPlaybackController* CPlaybackWnd::GetPlaybackController() const
{
    return m_pController.data();
}

CPlayControllBar* CPlaybackWnd::GetControlBar() const
{
    return m_pControlBar.data();
}

bool CPlaybackWnd::StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                                 std::int64_t begin)
{
    // With no files, false is returned and the current playback is not touched.
    if (!m_pController || files.empty())
        return false;
    m_pController->ClearPlayback();
    if (!m_pController->SetParams(camera, files) ||
        !m_pController->StartSequencePlayback(static_cast<std::time_t>(begin)))
        return false;
    // The files are kept only after a successful start, for a later export; the pointers are not
    // owned here.
    m_vecFiles = files;
    if (m_pControlBar) {
        m_pControlBar->OnShowPauseBtn();
        m_pControlBar->setEnabled(true);
    }
    return true;
}

bool CPlaybackWnd::StopIfPlaying()
{
    // Stops only when playing or aborting to playback; the result is always true.
    if (m_pController && (m_pController->IsPlaybacking() || m_pController->IsAbortToPlayback()))
        m_pController->StopPlayback();
    return true;
}

void CPlaybackWnd::StopPlayback()
{
    StopIfPlaying();
    if (m_pController)
        m_pController->ClearPlayback();
    EndExport();
    m_vecFiles.clear();
    if (m_pControlBar) {
        m_pControlBar->Reset();
        m_pControlBar->EnableExportBtn(false);
    }
    // Cleared so that the next on-screen time after a restart anchors the slider again.
    m_nOSDOffset = 0;
    m_bOSDOffsetSet = false;
}

bool CPlaybackWnd::IsPlaying()
{
    if (!m_pController || !m_pControlBar)
        return false;
    // Also true while the bar shows pause, which StartPlayback sets at once, before the controller
    // may report playback.
    return m_pController->IsPlaybacking() || m_pController->IsAbortToPlayback() ||
           m_pControlBar->IsPauseBtnVisible();
}

std::string CPlaybackWnd::ComposeExportName(const std::string& plate, std::int64_t passTime)
{
    // For passTime 1000, the two times formatted are 995 and 1005; any separators the short
    // datetime format produces are cleaned like the plate.
    return CleanPlate(plate) + "_" + CleanPlate(Plinth::TimeUtil::TimeT2StrShortDatetime(passTime - 5)) + "_" +
           CleanPlate(Plinth::TimeUtil::TimeT2StrShortDatetime(passTime + 5));
}

QString CPlaybackWnd::GetLastExportFolder()
{
    return LastExportFolder();
}

void CPlaybackWnd::SetLastExportFolder(const QString& folder)
{
    LastExportFolder() = folder;
}

void CPlaybackWnd::OnUpdateOSDTime(time_t osdTime)
{
    if (!m_pControlBar)
        return;
    if (!m_bOSDOffsetSet) {
        // The first on-screen time is pinned to the slider minimum. Example: minimum 1000 and
        // first time 1003 give offset -3, so a later time of 1010 shows at 1007.
        m_nOSDOffset = m_pControlBar->GetSliderMinimum() - static_cast<int>(osdTime);
        m_bOSDOffsetSet = true;
    }
    const int position = static_cast<int>(osdTime) + m_nOSDOffset;
    m_pControlBar->OnSetSliderPosition(position);
    PLINTH_LOG_INFO(kPlaybackWndLogger, "[%s][tmOSD = %d]", __PRETTY_FUNCTION__, position);
}

void CPlaybackWnd::OnPlaybackStarted()
{
    // Reset so that the first on-screen time of the new file sets the offset again.
    m_bOSDOffsetSet = false;
    if (!m_pControlBar)
        return;
    int begin = 0;
    int end = 0;
    Rewindle::CBasePlayback* playback = m_pController ? m_pController->GetPlaybackCamera() : nullptr;
    if (Rewindle::CPlaybackFile* file = playback ? playback->GetCurPlayFile() : nullptr) {
        begin = static_cast<int>(file->GetFileBegTime());
        end = static_cast<int>(file->GetFileEndTime());
    }
    // Without a current file the range is 0 to 0; otherwise it is the file's begin and end
    // seconds, cast to int.
    m_pControlBar->SetSliderRange(begin, end);
    m_pControlBar->EnableExportBtn(true);
}

void CPlaybackWnd::OnPlaybackStopped()
{
    m_bOSDOffsetSet = false;
    if (!m_pControlBar)
        return;
    m_pControlBar->Reset();
    m_pControlBar->EnableExportBtn(false);
}

void CPlaybackWnd::OnTimeSliderClicked(int position)
{
    // Seeks only while the slider is enabled, which is while the bar shows pause; the slider value
    // is passed as the time.
    if (m_pController && m_pControlBar && m_pControlBar->IsSliderEnabled())
        m_pController->SetPlaybackTime(static_cast<std::time_t>(position));
}

void CPlaybackWnd::OnPlay()
{
    if (!m_pController)
        return;
    // Paused resumes, playing at a non-zero speed goes back to normal speed, and anything else
    // starts the sequence again with 0.
    if (m_pController->IsPause())
        m_pController->Pause(false);
    else if (m_pController->IsPlaybacking() && m_pController->GetPlaybackSpeed() != 0)
        m_pController->Normal();
    else
        m_pController->StartSequencePlayback(0);
}

void CPlaybackWnd::OnPause()
{
    // Toggles: pauses when not paused, resumes when paused.
    if (m_pController)
        m_pController->Pause(!m_pController->IsPause());
}

void CPlaybackWnd::OnExport()
{
    // Made once, parented to this window, and reused by later exports.
    if (!m_pDownloadVideoController) {
        m_pDownloadVideoController = new CCameraDownloadController(this);
        (void)PLINTH_ASSERT(m_pDownloadVideoController && "m_pDownloadVideoController");
        connect(m_pDownloadVideoController.data(), &CCameraDownloadController::SignalPlaybackDownloadEvent, this,
                &CPlaybackWnd::OnPlaybackDownloadEvent);
    }
    if (m_pController)
        m_pDownloadVideoController->SetParam(m_pController->GetCamera()); // a refusal was shown; go on
    m_pDownloadVideoController->SetDownloadPlateVideo(true);
    // The first export of the run proposes the toolkit's target path.
    if (LastExportFolder().isEmpty())
        LastExportFolder() = CorvelGUIToolkit::GetTargetPath();

    if (m_pControlBar)
        m_pControlBar->hide();
    // The proposal is the last folder, the export name converted from local 8-bit, and ".mp4"; a
    // cancelled dialog returns before the folder is saved.
    QString path = CorvelGUIToolkit::CFileDialog::GetSaveFileName(
        this, tr("Save as"), LastExportFolder() + CorvelGUIToolkit::ConvertToUnicode(m_strExportName) + ".mp4",
        tr("Video Files") + " (*.mp4)");
    if (path.isEmpty())
        return;
    // Example: "C:/v/a.mp4" becomes "C:/v/a", but "a.MP4" keeps its extension because the check is
    // case-sensitive; the saved folder becomes "C:/v/".
    if (path.endsWith(QStringLiteral(".mp4")))
        path.chop(4);
    QString folder = QDir::fromNativeSeparators(QFileInfo(path).absolutePath());
    if (!folder.endsWith('/'))
        folder += '/';
    LastExportFolder() = folder;

    m_spExporting->store(false);
    // The span is the slider range, that is, the current file's begin and end seconds, not the
    // passage's ten seconds.
    const int begin = m_pControlBar ? m_pControlBar->GetSliderMinimum() : 0;
    const int end = m_pControlBar ? m_pControlBar->GetSliderMaximum() : 0;
    if (!m_pDownloadVideoController->StartDownloadWithName(m_vecFiles, begin, end,
                                                          CorvelGUIToolkit::ConvertFromUnicode(path), 0,
                                                          Mediafen::VideoFileInfo())) {
        // A refused start shows the last error over this window's parent window and opens no wait
        // dialog.
        CInformationMgr::Instance()->ShowLastErrorInfo(CErrorInfoMgr::Instance()->GetErrorInfo(), QString(),
                                                      QString(), CorvelGUIToolkit::GetParentWindow(this));
        return;
    }
    // The flag becomes true only after a successful start.
    m_spExporting->store(true);
    // Lets the code after exec tell whether this window was destroyed during the dialog's event
    // loop.
    QPointer<CPlaybackWnd> self(this);
    // The downloader fails a recorder that stops sending; the operator can
    // stop one that keeps it waiting otherwise.
    QPointer<CorvelGUIToolkit::CChaseDialog> chase = new CorvelGUIToolkit::CChaseDialog(
        this, QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"), tr("Exporting..."), true);
    m_pChase = chase;
    // Cancel stops the download and clears the flag, which ends the wait task and so closes the
    // dialog.
    connect(chase.data(), &CorvelGUIToolkit::CChaseDialog::SignalCancel, this, [this] {
        if (m_pDownloadVideoController)
            m_pDownloadVideoController->StopDownload(0, 0);
        m_spExporting->store(false);
    });
    // Parented to the dialog so it goes with it; its finished signal accepts the dialog.
    auto* watcher = new QFutureWatcher<void>(chase.data());
    connect(watcher, &QFutureWatcher<void>::finished, chase.data(),
            &CorvelGUIToolkit::CChaseDialog::OnStopChaseByAccept);
    const std::shared_ptr<std::atomic<bool>> exporting = m_spExporting;
    // The task holds its own copy of the shared flag and polls it every 50 ms until it is cleared.
    watcher->setFuture(QtConcurrent::run([exporting] {
        while (exporting->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }));
    // A nested event loop, in which the download events arrive and clear the flag.
    chase->exec();
    // The guarded pointer is null if the dialog was deleted during exec, for example together with
    // this window.
    if (chase) {
        // The task may still run (a scripted answer ended the dialog): it
        // only reads the flag it shares.
        watcher->disconnect();
        chase->deleteLater();
    }
    // The member is touched only if the window still exists.
    if (self)
        m_pChase.clear();
}

void CPlaybackWnd::OnleaveEvent()
{
    // Hides only when the cursor is outside this window, so moving from the bar back onto the
    // video keeps it shown.
    if (m_pControlBar && !rect().contains(mapFromGlobal(CorvelGUIToolkit::GetCursorPos())))
        m_pControlBar->hide();
}

void CPlaybackWnd::OnPlaybackDownloadEvent(CorvelPlayWindow::CPlaybackDownloadEvent event)
{
    // Type 5 is treated as success and 4 as failure; both clear the flag, and other types are
    // ignored.
    if (event.GetEventType() == 5) {
        m_spExporting->store(false);
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Export successful."), this, false);
    } else if (event.GetEventType() == 4) {
        m_spExporting->store(false);
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(
            tr("Export failed.") + CErrorInfoMgr::Instance()->GetErrorInfoByCode(event.GetValueA(), event.GetValueB()),
            this, false);
    }
}

void CPlaybackWnd::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    if (!m_pControlBar)
        return;
    // The bar takes the window's width and is placed with its bottom edge on the window's bottom
    // edge, in global coordinates.
    m_pControlBar->resize(width(), m_pControlBar->height());
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_pControlBar->move(topLeft.x(), topLeft.y() + height() - m_pControlBar->height());
    m_pControlBar->show();
}

void CPlaybackWnd::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    // The bar's geometry is global, so moving from the video onto the bar keeps the bar shown.
    if (m_pControlBar && !m_pControlBar->geometry().contains(CorvelGUIToolkit::GetCursorPos()))
        m_pControlBar->hide();
}

void CPlaybackWnd::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // The bar, being a separate window, would otherwise stay visible after this window hides.
    if (m_pControlBar)
        m_pControlBar->hide();
}

} // namespace ParkingLot
