/*
 * Shows one vehicle pass as a tabbed panel: a picture tab with the pass time in the tab-bar
 * corner, plus, by mode, a live preview tab or a playback tab around the pass time. The pass
 * record lives in m_pData; SetVehiclePassData and SetPicture go through ShowPictureTab to
 * OnTabCurrentChanged, which draws the picture and stops video on tab 0, or starts preview or
 * playback on tab 1. Playback logs into the recorder first and moves to the second storage
 * location when the first fails, either at login or when the playback controller reports it
 * through SignalLPRPicPlayback. A still picture the controller sends is laid over playback and is
 * removed, with its file, on each tab change, while a midnight timer empties the saved-picture
 * folder once a day.
 */
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include "ui_VehiclePass.h"

#include "controller/Public/DeviceLoginWaitEx.h"
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PlayBack/PlayBackFileHelp.h"
#include "ui/CorvelPlayWindow/LiveView/StreamPlayWindow.h"
#include "ui/CorvelPlayWindow/PlaybackWnd.h"
#include "ui/ParkingLot/Public/PlainLabels.h"

#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Error.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace ParkingLot {

namespace {

const char kLogger[] = "VehicleMonitoring";
// 24 × 3600 × 1000 ms: the period of the picture clean-up after its first run at midnight.
constexpr int kDayMs = 86400000;
constexpr int kCameraOwnStream = 100;
constexpr int kEncodeDeviceCategory = 10001;

// The stream media server of the first area holding the camera; -1 for none.
int StreamMediaServerOf(unsigned cameraId)
{
    std::vector<std::shared_ptr<CArea>> areas;
    CAreaManager::Instance().GetAll(areas);
    std::vector<int> ids;
    for (const std::shared_ptr<CArea>& area : areas) {
        if (!area)
            continue;
        area->GetCameraIds(ids);
        // The first area in the order GetAll returns that lists the camera decides the server.
        if (std::find(ids.begin(), ids.end(), static_cast<int>(cameraId)) != ids.end())
            return area->GetSMSId();
    }
    // With -1, StartPreview logs into the camera's own device when the camera is not logged in.
    return -1;
}

} // namespace

CVehiclePass::CVehiclePass(QWidget* parent)
    : QFrame(parent), m_pUi(std::make_unique<Ui::CVehiclePassUI>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setObjectName(QStringLiteral("CVehiclePass"));

    // The corner widget holds the pass date-time label, pushed right by the stretch and kept 10 px
    // off the tab bar's edge.
    auto* corner = new QWidget(this);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 10, 0);
    cornerLayout->setSpacing(0);
    cornerLayout->addStretch(1);
    m_pLabelDateTime = new CorvelGUIToolkit::CLabel(corner);
    m_pLabelDateTime->setObjectName(QStringLiteral("m_pLabelDateTime"));
    cornerLayout->addWidget(m_pLabelDateTime);
    m_pUi->m_pTabWidget->SetCornerWidget(corner);

    // The preview and playback windows each fill their tab, with a 10 px margin on all sides but
    // the bottom.
    auto* liveLayout = new QGridLayout(m_pUi->m_pTabPreview);
    liveLayout->setSpacing(0);
    liveLayout->setContentsMargins(10, 10, 10, 0);
    m_pStreamPlayWindow = new CStreamPlayWindow(m_pUi->m_pTabPreview);
    liveLayout->addWidget(m_pStreamPlayWindow, 0, 0);
    auto* playbackLayout = new QGridLayout(m_pUi->m_pTabPlayback);
    playbackLayout->setSpacing(0);
    playbackLayout->setContentsMargins(10, 10, 10, 0);
    m_pPlaybackWnd = new CPlaybackWnd(m_pUi->m_pTabPlayback);
    playbackLayout->addWidget(m_pPlaybackWnd, 0, 0);
    // The controller may be null; every use below checks it first.
    m_pPlaybackController = m_pPlaybackWnd->GetPlaybackController();
    m_pPlayBackFileHelp = std::make_unique<CPlayBackFileHelp>();

    m_pCloseBtn = new QPushButton(this);
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pCloseBtn->setFixedSize(16, 16);
    m_pCloseBtn->setStyleSheet(QStringLiteral(
        "CStreamPlayWindow QPushButton#m_pCloseBtn{ "
        "border-image:url(:/Tessel/MainView/Images/MainView/CloseView.png); }"
        "CStreamPlayWindow QPushButton:hover#m_pCloseBtn{ "
        "border-image:url(:/Tessel/MainView/Images/MainView/CloseViewHover.png); }"));
    // Seen even where the skin has no picture for it.
    m_pCloseBtn->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_pCloseBtn->setToolTip(tr("Close"));
    // The button overlays the picture label; resizeEvent keeps it at the label's top-right corner.
    m_pUi->m_pLabelPictrue->stackUnder(m_pCloseBtn);
    m_pCloseBtn->raise();
    // Shown again only when the picture tab is shown and SetVehiclePassData asked for it.
    m_pCloseBtn->hide();

    connect(m_pUi->m_pLabelPictrue, &CorvelGUIToolkit::CLabel::SignalDoubleClicked, this,
            &CVehiclePass::OnLabelPicDoubleClicked);
    connect(m_pUi->m_pTabWidget, &QTabWidget::currentChanged, this, &CVehiclePass::OnTabCurrentChanged);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CVehiclePass::OnCloseBtnClicked);

    // Created before Clear below, which writes into it.
    m_pData = std::make_unique<VehiclePassData>();
    // Empties the picture folder once at start-up; the call leaves the timer running with a day
    // period, which the next line replaces so the first timeout falls at the coming midnight.
    OnTimeToDetfile();
    m_timerMidnight.setInterval(MillisecondsToMidnight(QTime::currentTime()));
    connect(&m_timerMidnight, &QTimer::timeout, this, &CVehiclePass::OnTimeToDetfile);
    m_timerMidnight.start();

    SetMode(0);
    Clear();
    // This background shows through whenever the label holds no pixmap.
    m_pUi->m_pLabelPictrue->setStyleSheet(
        QStringLiteral("background-color: rgb(159, 162, 166);\n"
                       "background-image: url(:/ParkingLot/Images/ParkingLot/img_video_default.png);\n"
                       "background-repeat:no-repeat;\nbackground-position:center;"));
    if (m_pPlaybackController) {
        connect(m_pPlaybackController, &CorvelPlayWindow::CBaseCameraPlaybackController::SignalLPRPicPlayback,
                this, &CVehiclePass::OnVehiclePassPlayback);
        connect(m_pPlaybackController, &CorvelPlayWindow::CBaseCameraPlaybackController::SignalSpecialDeal,
                this, &CVehiclePass::OnDealSpecialPlayback);
    }
}

CVehiclePass::~CVehiclePass()
{
    Clear();
}

int CVehiclePass::MillisecondsToMidnight(const QTime& now)
{
    // Whole seconds only: at 23:59:30 this gives (86400 − 82800 − 3540 − 30) × 1000 = 30000; at
    // 00:00:00 a full day, 86400000.
    return (86400 - now.hour() * 3600 - now.minute() * 60 - now.second()) * 1000;
}

QString CVehiclePass::PictureFolder()
{
    // Ends in a slash so SaveAndOpenPicture can append a file name directly.
    return CorvelGUIToolkit::GetTargetPath() + QStringLiteral("vehicle/Picture/");
}

QTabWidget* CVehiclePass::GetTabWidget() const
{
    return m_pUi->m_pTabWidget;
}

QString CVehiclePass::GetDateTimeText() const
{
    return m_pLabelDateTime ? m_pLabelDateTime->text() : QString();
}

void CVehiclePass::SetMode(int mode)
{
    // An unchanged mode leaves the tabs as they are, the current one included.
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    QTabWidget* tabs = m_pUi->m_pTabWidget;
    // Blocked so removing, adding and selecting tabs never reaches OnTabCurrentChanged and starts
    // no video.
    const QSignalBlocker blocker(tabs);
    // Tab 0, the picture, always stays; mode 1 adds preview, 2 playback, any other value nothing.
    while (tabs->count() > 1)
        tabs->removeTab(1);
    if (mode == 1) {
        tabs->addTab(m_pUi->m_pTabPreview, tr("Preview"));
        tabs->setTabToolTip(1, tr("Preview"));
    } else if (mode == 2) {
        tabs->addTab(m_pUi->m_pTabPlayback, tr("Playback"));
        tabs->setTabToolTip(1, tr("Playback"));
    }
    tabs->setCurrentIndex(0);
    tabs->adjustSize();
}

void CVehiclePass::SetVehiclePassData(const VehiclePassData& data, bool showCloseBtn)
{
    *m_pData = data;
    // Read by OnTabCurrentChanged to decide whether the close button shows on the picture tab.
    m_bShowCloseBtn = showCloseBtn;
    ShowPictureTab();
}

VehiclePassData CVehiclePass::GetVehiclePassData() const
{
    return *m_pData;
}

void CVehiclePass::SetPicture(const QPixmap& picture)
{
    m_pData->pixPicture = picture;
    ShowPictureTab();
}

QPixmap CVehiclePass::GetPicture() const
{
    return m_pData->pixPicture;
}

void CVehiclePass::SetKeepAspectRatio(bool keep)
{
    if (keep == m_bKeepAspect)
        return;
    m_bKeepAspect = keep;
    QLabel* label = m_pUi->m_pLabelPictrue;
    // Kept aspect means no stretching: ScalePicture fits the pixmap instead, on each label resize
    // through the event filter.
    label->setScaledContents(!keep);
    label->setAlignment(Qt::AlignCenter);
    // A pixmap larger than the tab would otherwise push the panel past its frame.
    label->setSizePolicy(keep ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                         keep ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    if (keep)
        label->installEventFilter(this);
    else
        label->removeEventFilter(this);
    ScalePicture();
}

bool CVehiclePass::eventFilter(QObject* watched, QEvent* event)
{
    // Scaled again for the room the label has now.
    if (watched == m_pUi->m_pLabelPictrue && event->type() == QEvent::Resize && m_bKeepAspect)
        ScalePicture();
    return QFrame::eventFilter(watched, event);
}

void CVehiclePass::SetCameraId(int cameraId)
{
    // Runs even for the same id, so any running preview or playback is restarted for the camera;
    // when neither runs nothing starts.
    if (cameraId != m_nCameraId)
        m_nCameraId = cameraId;
    if (m_pStreamPlayWindow->IsPreview()) {
        m_pStreamPlayWindow->StopPreview();
        StartPreview();
    } else if (m_pPlaybackWnd && m_pPlaybackWnd->IsPlaying()) {
        m_pPlaybackWnd->StopPlayback();
        StartPlayback();
    }
}

bool CVehiclePass::IsPlayingVideo() const
{
    return m_pStreamPlayWindow->IsPreview() || (m_pPlaybackWnd && m_pPlaybackWnd->IsPlaying());
}

void CVehiclePass::StopPlaybackIfPlaying()
{
    if (m_pPlaybackWnd && m_pPlaybackWnd->IsPlaying())
        m_pPlaybackWnd->StopPlayback();
}

void CVehiclePass::StopVideo()
{
    if (m_pStreamPlayWindow->IsPreview())
        m_pStreamPlayWindow->StopPreview();
    if (m_pPlaybackWnd)
        m_pPlaybackWnd->StopPlayback();
}

QLabel* CVehiclePass::GetStillPicture() const
{
    return m_pStillLabel.data();
}

int CVehiclePass::StorageCount() const
{
    std::shared_ptr<CCamera> camera;
    std::vector<tessel::StorageMediumStruct> storages;
    // 0 when the camera is not found.
    if (CCameraManager::Instance().Find(camera, static_cast<unsigned>(m_nCameraId)) && camera)
        camera->GetRecordStorages(storages);
    return static_cast<int>(storages.size());
}

void CVehiclePass::StartPlayback()
{
    std::shared_ptr<CCamera> camera;
    if (!m_pPlaybackWnd || !CCameraManager::Instance().Find(camera, static_cast<unsigned>(m_nCameraId)) || !camera)
        return;
    tessel::ICamera* cameraInterface = camera->GetCameraDelegate();
    if (!cameraInterface) {
        (void)PLINTH_ASSERT(0);
        return;
    }

    // The recorder holding the recording is logged in first.
    std::string storeName;
    // -1 as unsigned means no recorder was found, and the login step is skipped.
    unsigned int storeId = static_cast<unsigned int>(-1);
    tessel::Device::DeviceCategory category = tessel::Device::EncodeDevice;
    // A failed store lookup and a failed recorder login below both count as a store failure.
    bool storeFailed = !m_pPlayBackFileHelp->GetPlayBackStore(storeName, storeId, category, m_nCameraId);
    if (!storeFailed && storeId != static_cast<unsigned int>(-1)) {
        CDeviceLoginWaitEx waiter;
        CDeviceLoginWaitEx::LoginRequest request;
        request.id = static_cast<int>(storeId);
        request.category = static_cast<int>(category);
        CDeviceLoginWaitEx::WaitDialogParam wait;
        wait.parent = this;
        wait.picturePath = QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif");
        wait.text = QObject::tr("Processing...");
        if (waiter.LoginWithWaitDialog(request, wait) < 0) {
            Plinth::Error::SetLastError(request.errorModule, request.errorCode);
            storeFailed = true;
        }
    }
    if (storeFailed) {
        // Only from the first location with exactly two storages: the retry runs with index 1, so
        // it cannot take this branch again.
        if (m_pPlayBackFileHelp->GetStoreIndex() == 0 && StorageCount() == 2) {
            m_pPlayBackFileHelp->SetStoreIndex(1); // the second location, silently
            StartPlayback();
            return;
        }
        // The error is shown, yet the file search below is still tried.
        CInformationMgr::Instance()->ShowLastErrorInfo(CErrorInfoMgr::Instance()->GetErrorInfo(),
                                                      QString::fromLocal8Bit(storeName.c_str()),
                                                      QObject::tr("logins store failed."), this);
    }

    std::vector<Rewindle::CPlaybackFile*> files;
    const std::int64_t passTime = m_pData->tmPassTime;
    // A window of five either side of the pass time: for a pass time of 1000 the files cover 995
    // to 1005 and playback starts at 995.
    if (!m_pPlayBackFileHelp->GetPlaybackFile(files, m_nCameraId, passTime - 5, passTime + 5)) {
        CInformationMgr::Instance()->ShowLastErrorInfo(CErrorInfoMgr::Instance()->GetErrorInfo(), QString(),
                                                      tr("Playback failed!"), CorvelGUIToolkit::GetParentWindow(this));
        return;
    }
    m_pPlaybackWnd->StartPlayback(cameraInterface, files, passTime - 5);
    // The export file name is built from the plate and the pass time.
    m_pPlaybackWnd->SetExportName(CPlaybackWnd::ComposeExportName(m_pData->strPlate, passTime));
}

void CVehiclePass::OnVehiclePassPlayback()
{
    // Setting index 1 below makes any later failure signal return here, so the switch happens once
    // per playback start.
    if (StorageCount() < 2 || m_pPlayBackFileHelp->GetStoreIndex() != 0)
        return; // the controller shows its own notice
    if (m_pPlaybackController) {
        m_pPlaybackController->SetHideExceptionMessage(true);
        // The failed stream is stopped by the restart: not a short playback
        // with a still picture and a notice of its own.
        m_pPlaybackController->SetPlaybackStarted(false);
    }
    m_pPlayBackFileHelp->SetStoreIndex(1);
    StartPlayback();
}

void CVehiclePass::OnDealSpecialPlayback(const QString& path)
{
    // The path is kept so RemoveStillPicture can delete the file.
    if (path.isEmpty() || !m_pPlaybackWnd)
        return;
    m_strStillPath = path;
    QPixmap picture(path);
    // Made once and reused for later stills.
    if (!m_pStillLabel) {
        m_pStillLabel = new QLabel(this);
        m_pStillLabel->setObjectName(QStringLiteral("m_pStillPicture"));
    }
    const QSize size = m_pPlaybackWnd->size();
    // Shrunk, without keeping the aspect, only when larger than the playback window; a smaller
    // picture keeps its size.
    if (picture.width() > size.width() || picture.height() > size.height())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_pStillLabel->resize(size);
    m_pStillLabel->setPixmap(picture);
    // Placed at the playback window's origin in this panel, 30 px lower.
    m_pStillLabel->move(m_pPlaybackWnd->mapTo(this, QPoint(0, 0)) + QPoint(0, 30));
    m_pStillLabel->show();
    m_pStillLabel->raise();
}

void CVehiclePass::RemoveStillPicture()
{
    if (m_pStillLabel) {
        m_pStillLabel->hide();
        delete m_pStillLabel.data();
    }
    // Marks the playback as not started before the next one begins.
    if (m_pPlaybackController)
        m_pPlaybackController->SetPlaybackStarted(false);
    // Without a path from OnDealSpecialPlayback, the controller's last snapshot file is the one
    // removed.
    if (m_strStillPath.isEmpty() && m_pPlaybackController) {
        std::string last;
        if (m_pPlaybackController->GetLastSnapshotPath(last))
            m_strStillPath = QString::fromLocal8Bit(last.c_str());
    }
    // The path is cleared only when a file was there to remove.
    if (!m_strStillPath.isEmpty() && QFile::exists(m_strStillPath)) {
        QFile::remove(m_strStillPath);
        m_strStillPath.clear();
    }
}

void CVehiclePass::StartPreview()
{
    std::shared_ptr<CCamera> camera;
    if (m_nCameraId < 0 || !CCameraManager::Instance().Find(camera, static_cast<unsigned>(m_nCameraId)) || !camera)
        return;
    // With a stream media server the preview goes through it and no device login is made.
    const int smsId = StreamMediaServerOf(camera->GetID());
    if (!camera->IsLogin() && smsId == -1) {
        CDeviceLoginWaitEx::LoginRequest request;
        request.id = camera->GetDeviceId();
        request.category = kEncodeDeviceCategory;
        CDeviceLoginWaitEx::WaitDialogParam wait;
        wait.parent = this;
        wait.picturePath = QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif");
        wait.text = QCoreApplication::translate("QObject", "Processing...");
        CDeviceLoginWaitEx login;
        if (login.LoginWithWaitDialog(request, wait) < 0) {
            Plinth::Error::SetLastError(request.errorModule, request.errorCode);
            CInformationMgr::Instance()->ShowLastErrorInfo(
                CErrorInfoMgr::Instance()->GetErrorInfo(),
                CorvelGUIToolkit::ConvertToUnicode(camera->GetChannelName()),
                QCoreApplication::translate("QObject", "logins failed."), this);
            return;
        }
    }
    // A failed start is stopped so the window is left without a half-open preview.
    if (!m_pStreamPlayWindow->StartPreview(camera->GetCameraStruct(), kCameraOwnStream, smsId))
        m_pStreamPlayWindow->StopPreview();
}

void CVehiclePass::SetPictureTabTitle(const QString& title)
{
    m_pUi->m_pTabWidget->setTabText(0, title);
    m_pUi->m_pTabWidget->setTabToolTip(0, title);
}

void CVehiclePass::Clear()
{
    // Video stops before the data goes, so no preview or playback runs for an empty record.
    StopVideo();
    m_pStreamPlayWindow->ClearAllBuffer();
    m_pUi->m_pLabelPictrue->setPixmap(QPixmap());
    if (m_pLabelDateTime)
        m_pLabelDateTime->clear();
    // Tab change signals are not blocked here, so OnTabCurrentChanged runs if another tab was
    // current.
    m_pUi->m_pTabWidget->setCurrentIndex(0);
    *m_pData = VehiclePassData();
}

void CVehiclePass::ShowPictureTab()
{
    // Both paths end in OnTabCurrentChanged(0): setting another index emits currentChanged, while
    // the current index emits nothing and is handled directly.
    if (m_pUi->m_pTabWidget->currentIndex() != 0)
        m_pUi->m_pTabWidget->setCurrentIndex(0); // handled by OnTabCurrentChanged
    else
        OnTabCurrentChanged(0);
}

void CVehiclePass::OnTabCurrentChanged(int index)
{
    // Every tab change drops the still overlay and its file first.
    RemoveStillPicture();
    if (index == 0) {
        DealPic();
        m_pCloseBtn->setVisible(m_bShowCloseBtn);
    } else if (index == 1 && (m_nMode == 1 || m_nMode == 2)) {
        if (m_nMode == 1)
            StartPreview();
        if (m_nMode == 2) {
            if (m_pPlaybackController)
                m_pPlaybackController->SetHideExceptionMessage(false);
            // Each visit to the playback tab starts again at the first storage location with
            // exception messages shown.
            m_pPlayBackFileHelp->SetStoreIndex(0);
            StartPlayback();
        }
        // The close button belongs to the picture tab only.
        m_pCloseBtn->hide();
    }
}

void CVehiclePass::ScalePicture()
{
    QLabel* label = m_pUi->m_pLabelPictrue;
    if (m_pData->pixPicture.isNull())
        label->setPixmap(QPixmap());
    else if (m_bKeepAspect)
        label->setPixmap(m_pData->pixPicture.scaled(label->contentsRect().size().expandedTo(QSize(1, 1)),
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        label->setPixmap(m_pData->pixPicture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void CVehiclePass::DealPic()
{
    ScalePicture();
    // A pass time of 0 or less counts as none: the time label is emptied and the case logged.
    if (m_pData->tmPassTime > 0) {
        if (m_pLabelDateTime)
            m_pLabelDateTime->setText(
                QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(m_pData->tmPassTime)));
    } else {
        if (m_pLabelDateTime)
            m_pLabelDateTime->clear();
        PLINTH_LOG_INFO(kLogger, "[%s][m_pData->tmPassTime <= 0]", __PRETTY_FUNCTION__);
    }
    // The picture tab is showing, so any preview or playback is stopped.
    StopVideo();
}

void CVehiclePass::OnLabelPicDoubleClicked()
{
    SaveAndOpenPicture(m_pData->pixPicture);
}

void CVehiclePass::SaveAndOpenPicture(const QPixmap& picture)
{
    if (picture.isNull())
        return;
    const QString folder = PictureFolder();
    // Named by the current second since the epoch, so saves within one second share a name.
    const QString path = folder + QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".jpg");
    // Opened only once it is really there: a failed save goes to the event list.
    if (Plinth::FileUtil::MakeFullPathDir(folder.toStdString()) && picture.save(path, "JPEG", 100)) {
        CorvelGUIToolkit::CDesktopOpener::OpenFile(path);
        return;
    }
    PLINTH_LOG_INFO(kLogger, "[%s] saving %s failed", __PRETTY_FUNCTION__, path.toUtf8().constData());
    CInformationMgr::Instance()->ShowEventInformation(tr("Saving the picture failed: %1").arg(QDir::toNativeSeparators(path)));
}

void CVehiclePass::OnTimeToDetfile()
{
    // Stopped during the clean-up and restarted below with a day period.
    m_timerMidnight.stop();
    // Every saved picture goes, those of other panels too.
    QDir folder(CorvelGUIToolkit::GetTargetPath() + QStringLiteral("vehicle/Picture"));
    if (folder.exists()) {
        // Hidden and system files are listed too, so the folder can be removed once empty.
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            folder.remove(name);
        folder.rmdir(folder.absolutePath());
    }
    m_timerMidnight.setInterval(kDayMs);
    m_timerMidnight.start();
}

void CVehiclePass::OnCloseBtnClicked()
{
    // Emits only while the close button is enabled for this record.
    if (m_bShowCloseBtn)
        emit SignalCancelManualSnapResult();
}

void CVehiclePass::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Kept 1 px inside the picture label's right edge and 32 px from the top.
    m_pCloseBtn->move(m_pUi->m_pLabelPictrue->width() - m_pCloseBtn->width() - 1, 32);
}

} // namespace ParkingLot
