#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include "ui_VehiclePass.h"

#include "controller/Public/InformationMgr.h"

#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace ParkingLot {

namespace {

const char kLogger[] = "VehicleMonitoring";
constexpr int kDayMs = 86400000;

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

    m_pLiveArea = AddVideoArea(m_pUi->m_pTabPreview, "m_pLiveArea");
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
    // The video tabs restart for a new camera once they play video.
    if (cameraId != m_nCameraId)
        m_nCameraId = cameraId;
}

bool CVehiclePass::IsPlayingVideo() const
{
    return false;
}

void CVehiclePass::StopPlaybackIfPlaying() {}

void CVehiclePass::StopVideo() {}

void CVehiclePass::SetPictureTabTitle(const QString& title)
{
    m_pUi->m_pTabWidget->setTabText(0, title);
    m_pUi->m_pTabWidget->setTabToolTip(0, title);
}

void CVehiclePass::Clear()
{
    StopVideo();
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
