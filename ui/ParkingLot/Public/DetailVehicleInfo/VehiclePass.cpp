#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include "ui_VehiclePass.h"

#include "controller/Public/DeviceLoginWaitEx.h"
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "ui/CorvelPlayWindow/LiveView/StreamPlayWindow.h"

#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Error.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace ParkingLot {

namespace {

const char kLogger[] = "VehicleMonitoring";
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
        if (std::find(ids.begin(), ids.end(), static_cast<int>(cameraId)) != ids.end())
            return area->GetSMSId();
    }
    return -1;
}

// A dark area where the camera's video plays.
QWidget* AddVideoArea(QWidget* page, const char* name)
{
    auto* layout = new QGridLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 0);
    auto* area = new QFrame(page);
    area->setObjectName(QLatin1String(name));
    area->setStyleSheet(QStringLiteral("background-color: #1e1e1e;"));
    layout->addWidget(area, 0, 0);
    return area;
}

} // namespace

CVehiclePass::CVehiclePass(QWidget* parent)
    : QFrame(parent), m_pUi(std::make_unique<Ui::CVehiclePassUI>())
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CVehiclePass"));

    auto* corner = new QWidget(this);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 10, 0);
    cornerLayout->setSpacing(0);
    cornerLayout->addStretch(1);
    m_pLabelDateTime = new CorvelGUIToolkit::CLabel(corner);
    m_pLabelDateTime->setObjectName(QStringLiteral("m_pLabelDateTime"));
    cornerLayout->addWidget(m_pLabelDateTime);
    m_pUi->m_pTabWidget->SetCornerWidget(corner);

    auto* liveLayout = new QGridLayout(m_pUi->m_pTabPreview);
    liveLayout->setSpacing(0);
    liveLayout->setContentsMargins(10, 10, 10, 0);
    m_pStreamPlayWindow = new CStreamPlayWindow(m_pUi->m_pTabPreview);
    liveLayout->addWidget(m_pStreamPlayWindow, 0, 0);
    m_pPlaybackArea = AddVideoArea(m_pUi->m_pTabPlayback, "m_pPlaybackArea");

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
    m_pUi->m_pLabelPictrue->stackUnder(m_pCloseBtn);
    m_pCloseBtn->raise();
    m_pCloseBtn->hide();

    connect(m_pUi->m_pLabelPictrue, &CorvelGUIToolkit::CLabel::SignalDoubleClicked, this,
            &CVehiclePass::OnLabelPicDoubleClicked);
    connect(m_pUi->m_pTabWidget, &QTabWidget::currentChanged, this, &CVehiclePass::OnTabCurrentChanged);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CVehiclePass::OnCloseBtnClicked);

    m_pData = std::make_unique<VehiclePassData>();
    OnTimeToDetfile();
    m_timerMidnight.setInterval(MillisecondsToMidnight(QTime::currentTime()));
    connect(&m_timerMidnight, &QTimer::timeout, this, &CVehiclePass::OnTimeToDetfile);
    m_timerMidnight.start();

    SetMode(0);
    Clear();
    m_pUi->m_pLabelPictrue->setStyleSheet(
        QStringLiteral("background-color: rgb(159, 162, 166);\n"
                       "background-image: url(:/ParkingLot/Images/ParkingLot/img_video_default.png);\n"
                       "background-repeat:no-repeat;\nbackground-position:center;"));
}

CVehiclePass::~CVehiclePass()
{
    Clear();
}

int CVehiclePass::MillisecondsToMidnight(const QTime& now)
{
    return (86400 - now.hour() * 3600 - now.minute() * 60 - now.second()) * 1000;
}

QString CVehiclePass::PictureFolder()
{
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
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    QTabWidget* tabs = m_pUi->m_pTabWidget;
    const QSignalBlocker blocker(tabs);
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

void CVehiclePass::SetCameraId(int cameraId)
{
    if (cameraId != m_nCameraId)
        m_nCameraId = cameraId;
    if (m_pStreamPlayWindow->IsPreview()) {
        m_pStreamPlayWindow->StopPreview();
        StartPreview();
    }
}

bool CVehiclePass::IsPlayingVideo() const
{
    return m_pStreamPlayWindow->IsPreview();
}

void CVehiclePass::StopPlaybackIfPlaying() {}

void CVehiclePass::StopVideo()
{
    if (m_pStreamPlayWindow->IsPreview())
        m_pStreamPlayWindow->StopPreview();
}

void CVehiclePass::StartPreview()
{
    std::shared_ptr<CCamera> camera;
    if (m_nCameraId < 0 || !CCameraManager::Instance().Find(camera, static_cast<unsigned>(m_nCameraId)) || !camera)
        return;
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
    StopVideo();
    m_pStreamPlayWindow->ClearAllBuffer();
    m_pUi->m_pLabelPictrue->setPixmap(QPixmap());
    if (m_pLabelDateTime)
        m_pLabelDateTime->clear();
    m_pUi->m_pTabWidget->setCurrentIndex(0);
    *m_pData = VehiclePassData();
}

void CVehiclePass::ShowPictureTab()
{
    if (m_pUi->m_pTabWidget->currentIndex() != 0)
        m_pUi->m_pTabWidget->setCurrentIndex(0); // handled by OnTabCurrentChanged
    else
        OnTabCurrentChanged(0);
}

void CVehiclePass::OnTabCurrentChanged(int index)
{
    if (index == 0) {
        DealPic();
        m_pCloseBtn->setVisible(m_bShowCloseBtn);
    } else if (index == 1 && (m_nMode == 1 || m_nMode == 2)) {
        if (m_nMode == 1)
            StartPreview();
        m_pCloseBtn->hide();
    }
}

void CVehiclePass::DealPic()
{
    QLabel* label = m_pUi->m_pLabelPictrue;
    if (m_pData->pixPicture.isNull())
        label->setPixmap(QPixmap());
    else
        label->setPixmap(m_pData->pixPicture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (m_pData->tmPassTime > 0) {
        if (m_pLabelDateTime)
            m_pLabelDateTime->setText(
                QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(m_pData->tmPassTime)));
    } else {
        if (m_pLabelDateTime)
            m_pLabelDateTime->clear();
        PLINTH_LOG_INFO(kLogger, "[%s][m_pData->tmPassTime <= 0]", __PRETTY_FUNCTION__);
    }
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
    m_timerMidnight.stop();
    // Every saved picture goes, those of other panels too.
    QDir folder(CorvelGUIToolkit::GetTargetPath() + QStringLiteral("vehicle/Picture"));
    if (folder.exists()) {
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            folder.remove(name);
        folder.rmdir(folder.absolutePath());
    }
    m_timerMidnight.setInterval(kDayMs);
    m_timerMidnight.start();
}

void CVehiclePass::OnCloseBtnClicked()
{
    if (m_bShowCloseBtn)
        emit SignalCancelManualSnapResult();
}

void CVehiclePass::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_pCloseBtn->move(m_pUi->m_pLabelPictrue->width() - m_pCloseBtn->width() - 1, 32);
}

} // namespace ParkingLot
