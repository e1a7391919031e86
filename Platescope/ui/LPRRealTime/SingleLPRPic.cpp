/*
 * Shows one plate record in a fixed-size dialog and loads its picture in two steps: StartDownload,
 * then an observer callback that only re-emits a signal, whose slot reads the image and calls
 * ShowPlatePicture. The second tab plays recorded video from 5 seconds before to 5 seconds after
 * the capture. On a failed login or playback it tries the camera's second store once. A camera
 * taken for playback is held until KeepPlaybackCamera replaces it or the destructor releases it.
 * Stills sent by the playback controller are laid over the player, and their snapshot file is
 * deleted on the next tab change.
 */
#include "Platescope/ui/LPRRealTime/SingleLPRPic.h"

#include "ui_SingleLPRPicUI.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/ui/LPRRealTime/LPRDataConverter.h"
#include "Platescope/ui/LPRRealTime/LicensePlate.h"

#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TabWidget.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/DeviceLoginWaitManager.h>
#include <Datawick/InformationMgr.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>
#include <Rewindle/BasePlayback.h>
#include <tessel/ICamera.h>
#include <tessel/ICmsManager.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include <vector>

namespace Platescope {
namespace {

const char kSingleLPRPicLogger[] = "Platescope.SingleLPRPic";
// Half-width of the playback window around the capture time.
constexpr int kSpanSeconds = 5;

// Shown whenever there is no decoded picture.
QPixmap DefaultPicture()
{
    return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/MainView/Images/Platescope/LicenseDefault.png"));
}

} // namespace

CSingleLPRPic::CSingleLPRPic(QWidget* parent)
    : CorvelGUIToolkit::CBaseDialog(parent), m_pUi(std::make_unique<Ui::SingleLPRPic>())
{
    // The form is built inside the base dialog's content widget, not on the dialog itself.
    m_pUi->setupUi(GetSetUpUiWidget());
    setFixedSize(748, 453);
    SetCloseBtnVisible(true);
    SetTitle(tr("LicensePlate Info"));

    const QString colon = QStringLiteral(":");
    m_pUi->label_PlateNo->setText(tr("Plate Number") + colon);
    m_pUi->label_PlateColor->setText(tr("PlateColor") + colon);
    m_pUi->label_VehicleTyoe->setText(tr("CarType") + colon);
    m_pUi->label_VehicleColor->setText(tr("CarColor") + colon);
    m_pUi->label_VehicleType->setText(tr("Plate Type") + colon);
    m_pUi->label_CaptureTime->setText(tr("OccurredTime") + colon);

    // Centres the dialog on the primary screen; with no screen it stays where it is. For example,
    // a screen 1920 wide gives x = (1920 - 748) / 2 = 586.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    }

    // Paired with UnregisterObserver in the destructor.
    m_downloader.RegisterObserver(this);

    // The capture time beside the tabs.
    auto* corner = new QWidget(m_pUi->m_pTabWidget);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 10, 0);
    cornerLayout->setSpacing(0);
    cornerLayout->addStretch();
    m_pLabelDateTime = new CorvelGUIToolkit::CLabel(corner);
    m_pLabelDateTime->setObjectName(QStringLiteral("m_pLabelDateTime"));
    m_pLabelDateTime->setTextFormat(Qt::PlainText);
    cornerLayout->addWidget(m_pLabelDateTime);
    m_pUi->m_pTabWidget->SetCornerWidget(corner);

    m_pPlaybackWindow = new CorvelPlayWindow::CPlaybackWindow(m_pUi->m_pTabPlayBack);
    m_pPlaybackWindow->SetSpeedLabelVisible(false);
    auto* playbackLayout = new QGridLayout(m_pUi->m_pTabPlayBack);
    playbackLayout->setSpacing(0);
    playbackLayout->setContentsMargins(10, 10, 10, 0);
    playbackLayout->addWidget(m_pPlaybackWindow, 0, 0);

    m_pUi->m_pDetailInfowidget->setFixedWidth(294);

    // Registering Param by name lets the signal that carries it be queued.
    qRegisterMetaType<CImageDownloaderObserver::Param>("Platescope::CImageDownloaderObserver::Param");
    // Downloader notices reach the slot only through this self-connection.
    connect(this, &CSingleLPRPic::SignalUpdateImageDownloaderState, this, &CSingleLPRPic::OnUpdateImageDownloaderState);
    connect(m_pUi->m_pTabWidget, &QTabWidget::currentChanged, this, &CSingleLPRPic::OnTabCurrentChanged);

    // Without a controller there is no store retry and no still overlay.
    m_pPlaybackController = m_pPlaybackWindow->GetPlaybackController();
    if (m_pPlaybackController) {
        connect(m_pPlaybackController.data(), &CorvelPlayWindow::CBaseCameraPlaybackController::SignalLPRPicPlayback,
                this, &CSingleLPRPic::OnLPRPicPlayback);
        connect(m_pPlaybackController.data(), &CorvelPlayWindow::CBaseCameraPlaybackController::SignalSpecialDeal,
                this, &CSingleLPRPic::OnDealSpecialPlayback);
    }
}

CSingleLPRPic::~CSingleLPRPic()
{
    // Unregisters first, so the downloader stops calling back into a dialog that is being
    // destroyed.
    m_downloader.UnregisterObserver(this);
    // The playback goes before the camera adapter it plays.
    delete m_pPlaybackWindow;
    m_pPlaybackWindow = nullptr;
    // Releases any camera kept from the last successful playback.
    KeepPlaybackCamera(nullptr, nullptr);
}

void CSingleLPRPic::SetLPRInfo(const LPRDataStruct& record, const std::string& pictureUrl, unsigned int)
{
    // Resetting the state and image means the previous record's picture is not shown:
    // ShowPlatePicture at the end falls back to the default until a notice arrives.
    m_nPictureState = kPictureNone;
    m_imageItem = ImageItem();

    // Camera, store id and capture time are kept for StartEventPlayback.
    m_nCameraID = record.cameraID;
    m_nSmsID = record.smsID;
    m_nCaptureTime = record.captureTime;

    // Texts from peers are shown as plain text.
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pPlateNum, CorvelGUIToolkit::ConvertToUnicode(record.plateNumber));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pVehicleType, LPRDataConverter::VehicleType2String(record.vehicleType));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pVehicleColor,
                                    LPRDataConverter::VehicleColor2String(record.vehicleColor));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pPlateColor, LPRDataConverter::PlateColor2String(record.plateColor));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pVehicleLogo, LPRDataConverter::VehicleLogo2String(record.vehicleLogo));

    const QString time = CorvelGUIToolkit::ConvertToUnicode(Plinth::TimeUtil::TimeT2StrDatetime(record.captureTime));
    CorvelGUIToolkit::SetElidedText(m_pUi->m_pCaptureTime, time);
    if (m_pLabelDateTime)
        m_pLabelDateTime->setText(time);

    LicensePlateData plate;
    plate.plateText = CorvelGUIToolkit::ConvertToUnicode(record.plateNumber);
    // Only the plate number is shown on the plate band; its picture is hidden.
    m_pUi->m_pFramePlate->SetLicensePlateData(plate, false);

    // The stored URL is the key that OnUpdateImageDownloaderState uses to fetch the image.
    m_strPictureUrl = pictureUrl;
    if (pictureUrl.empty())
        PLINTH_LOG_INFO(kSingleLPRPicLogger, "CSingleLPRPic SetLPRInfo url is empty");
    else
        m_downloader.StartDownload({pictureUrl}, this);

    // If the playback tab was current, this switch fires OnTabCurrentChanged, which removes any
    // still and snapshot.
    m_pUi->m_pTabWidget->setCurrentIndex(0);
    ShowPlatePicture();
}

void CSingleLPRPic::UpdateImageDownloaderState(const Param& param)
{
    // Only forwards the notice as a signal; all state changes happen in the slot.
    Q_EMIT SignalUpdateImageDownloaderState(param);
}

void CSingleLPRPic::OnUpdateImageDownloaderState(Platescope::CImageDownloaderObserver::Param param)
{
    // State 1 reads the image and shows it. State 2 only marks failure and logs, leaving the
    // default picture that SetLPRInfo already set. Other states are ignored.
    switch (param.state) {
    case 1:
        // A late notice of an earlier batch finds nothing under this URL.
        m_nPictureState = m_downloader.GetImage(m_imageItem, m_strPictureUrl) ? kPictureDownloaded : kPictureFailed;
        ShowPlatePicture();
        break;
    case 2:
        m_nPictureState = kPictureFailed;
        PLINTH_LOG_ERROR(kSingleLPRPicLogger, "CSingleLPRPic picture download failed (%d, %d)", param.errorModule,
                         param.errorCode);
        break;
    default:
        break;
    }
}

void CSingleLPRPic::ShowPlatePicture()
{
    QPixmap picture;
    // Decoding is tried only for a downloaded, non-empty image; a decode failure is logged and
    // leaves the picture null, which falls back to the default.
    if (m_nPictureState == kPictureDownloaded && m_imageItem.data && m_imageItem.size > 0 &&
        !picture.loadFromData(reinterpret_cast<const uchar*>(m_imageItem.data), m_imageItem.size))
        PLINTH_LOG_ERROR(kSingleLPRPicLogger, "CSingleLPRPic picture of %u bytes is no image", m_imageItem.size);
    QLabel* label = m_pUi->m_pLblPlatePic;
    if (picture.isNull())
        m_pixmap = DefaultPicture();
    else
        m_pixmap = picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // If even the default cannot be loaded, the label keeps whatever it showed before.
    if (!m_pixmap.isNull())
        label->setPixmap(m_pixmap);
}

void CSingleLPRPic::OnTabCurrentChanged(int index)
{
    // Any tab change clears the still. Entering the playback tab restarts from the first store.
    ClearPlaybackStill();
    if (index == 1) {
        m_playbackHelp.SetStoreIndex(0);
        StartEventPlayback();
    }
}

void CSingleLPRPic::ClearPlaybackStill()
{
    // The overlay label is deleted and is created again on the next still.
    if (m_pStillLabel) {
        m_pStillLabel->hide();
        delete m_pStillLabel;
        m_pStillLabel = nullptr;
    }
    if (m_pPlaybackController) {
        // Stopping the playback now raises no still.
        m_pPlaybackController->SetPlaybackStarted(false);
        // With no still path recorded, the playback camera's last snapshot path is asked for.
        if (m_strSnapshotPath.isEmpty()) {
            std::string path;
            if (Rewindle::CBasePlayback* playback = m_pPlaybackController->GetPlaybackCamera())
                playback->GetLastSnapshotPath(path);
            m_strSnapshotPath = CorvelGUIToolkit::ConvertToUnicode(path);
        }
    }
    // The snapshot file is deleted from disk and its path forgotten.
    if (!m_strSnapshotPath.isEmpty() && QFile::exists(m_strSnapshotPath)) {
        QFile::remove(m_strSnapshotPath);
        m_strSnapshotPath.clear();
    }
}

void CSingleLPRPic::StartEventPlayback()
{
    tessel::ICmsManager* cms = CInterfaceSet::Instance().GetCmsManager();
    tessel::CmsStruct info;
    // Without a CMS manager and its current info, nothing is played.
    if (!cms || !cms->GetCurrentCmsInfo(info))
        return;
    // From here every path either releases the camera or hands it to KeepPlaybackCamera.
    tessel::ICamera* camera = cms->GetCamera(m_nCameraID);
    if (!camera)
        return;

    QString storeName;
    // After a failed login on the first of exactly two stores, the camera is released and the
    // whole start is repeated on store 1. The repeat cannot recurse again because the index is no
    // longer 0.
    if (!LoginPlaybackStore(storeName)) {
        std::vector<tessel::StorageMediumStruct> stores;
        camera->GetRecordStorages(stores);
        if (m_playbackHelp.GetStoreIndex() == 0 && stores.size() == 2) {
            cms->ReleaseCamera(camera);
            m_playbackHelp.SetStoreIndex(1);
            StartEventPlayback();
            return;
        }
        // After the notice, playback is still attempted.
        Datawick::CInformationMgr::ShowInfoAtRightBottomANDAddEvent(tr("logins store failed."), this);
    }

    std::vector<Rewindle::CPlaybackFile*> files;
    const unsigned int smsId = static_cast<unsigned int>(camera->GetCameraSMSId());
    // For example, a capture time of 1000 asks for files from 995 to 1005 and starts playing at
    // 995.
    if (m_pPlaybackWindow &&
        m_playbackHelp.GetPlaybackFile(files, m_nCameraID, m_nCaptureTime - kSpanSeconds,
                                       m_nCaptureTime + kSpanSeconds, smsId) &&
        m_pPlaybackWindow->StartPlayback(camera, files, m_nCaptureTime - kSpanSeconds)) {
        KeepPlaybackCamera(cms, camera);
        return;
    }
    cms->ReleaseCamera(camera);
}

bool CSingleLPRPic::LoginPlaybackStore(QString& storeName)
{
    PlaybackStoreParam store;
    std::string name;
    // No store found counts as a failed login.
    if (!m_playbackHelp.GetPlayBackStore(name, store.storeId, store.deviceCategory, m_nCameraID,
                                         static_cast<unsigned int>(m_nSmsID)))
        return false;
    // A store id with all bits set needs no login and counts as success.
    if (store.storeId == static_cast<unsigned int>(-1))
        return true;
    storeName = CorvelGUIToolkit::ConvertToUnicode(name);
    Datawick::CDeviceLoginWaitManager waiter(this);
    // A result of -1 is the only failure; any other result counts as logged in.
    const int result = waiter.WaitLogin(store.storeId, store.deviceCategory, &waiter,
                                        &Datawick::CDeviceLoginWaitManager::EmptyWaiteFunction, this,
                                        QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"),
                                        tr("Processing..."));
    return result != -1;
}

void CSingleLPRPic::KeepPlaybackCamera(tessel::ICmsManager* cms, tessel::ICamera* camera)
{
    // The previous camera is released through the manager it came from before the new pair is
    // stored. Passing two nulls only releases.
    if (m_pPlaybackCamera && m_pPlaybackCms)
        m_pPlaybackCms->ReleaseCamera(m_pPlaybackCamera);
    m_pPlaybackCms = cms;
    m_pPlaybackCamera = camera;
}

void CSingleLPRPic::OnLPRPicPlayback()
{
    if (!m_pPlaybackController)
        return;
    // One retry on the second store, without the failure notice.
    if (m_playbackHelp.GetStoreCount() > 1 && m_playbackHelp.GetStoreIndex() == 0) {
        m_pPlaybackController->SetHideExceptionMessage(true);
        m_playbackHelp.SetStoreIndex(1);
        StartEventPlayback();
    } else {
        // Later failures show their message again.
        m_pPlaybackController->SetHideExceptionMessage(false);
    }
}

void CSingleLPRPic::OnDealSpecialPlayback(const QString& path)
{
    if (path.isEmpty() || !m_pPlaybackWindow)
        return;
    // Recording the path lets ClearPlaybackStill delete this file.
    m_strSnapshotPath = path;
    QPixmap picture(path);
    // The label is created once and reused for later stills.
    if (!m_pStillLabel) {
        m_pStillLabel = new QLabel(this);
        m_pStillLabel->setObjectName(QStringLiteral("m_pLabelPlaybackStill"));
        // As the stopped video window would show it.
        m_pStillLabel->setAlignment(Qt::AlignCenter);
        m_pStillLabel->setStyleSheet(QStringLiteral("background-color: #000000;"));
    }
    const QSize room = m_pPlaybackWindow->size();
    // Only a picture larger in either dimension is stretched to the player's size, ignoring
    // aspect. For example, 800×200 in a 400×300 player becomes 400×300, while a smaller picture
    // keeps its size and is centred.
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_pStillLabel->resize(room);
    m_pStillLabel->setPixmap(picture);
    m_pStillLabel->show();
    // Over the playback window, wherever the layout put it.
    m_pStillLabel->move(m_pPlaybackWindow->mapTo(this, QPoint(0, 0)));
    // Raised so that it covers the playback window.
    m_pStillLabel->raise();
}

} // namespace Platescope
