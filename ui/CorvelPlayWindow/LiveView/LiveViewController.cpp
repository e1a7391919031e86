/*
 * Drives one lane pane's live preview through a Livewell preview object that this controller owns.
 * StartPreview looks up the camera, checks the right, starts the preview and writes the log;
 * StopPreview closes sound, stops the preview and writes the log. Notifications arrive on the
 * library's thread in OnPreviewNotify. It keeps an atomic reconnecting mark, drops repeated
 * reconnecting notices and emits each other notice as an event. The self connection carries that
 * event to OnUpdateLiveViewState on the GUI thread, which shows the reconnect notice and clears
 * the mark on a picture-size event.
 */
#include "ui/CorvelPlayWindow/LiveView/LiveViewController.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/LogicalResource/CameraManager.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Livewell/PreviewICamera.h>
#include <tessel/ICamera.h>

#include <QCoreApplication>
#include <QWidget>

namespace ParkingLot {

namespace {

constexpr int kPreviewRight = 10001;
constexpr int kRightSilently = 0; // the controller words the refusal itself
constexpr int kLogPreviewStart = 200;
constexpr int kLogPreviewStop = 201;

// The camera of an id with its interface; null when either is missing.
tessel::ICamera* LaneCamera(int cameraId)
{
    std::shared_ptr<CCamera> camera;
    // A negative id is refused before the unsigned cast, which would turn -1 into 4294967295.
    if (cameraId < 0 || !CCameraManager::Instance().Find(camera, static_cast<unsigned>(cameraId)) || !camera)
        return nullptr;
    return camera->GetCameraDelegate();
}

QString LaneCameraName(tessel::ICamera* camera)
{
    return camera ? CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName()) : QString();
}

} // namespace

CLiveViewController::CLiveViewController(QWidget* parent, QWidget* renderWindow)
    : QObject(parent), m_pParent(parent), m_pRenderWindow(renderWindow)
{
    m_pPreview = std::make_unique<Livewell::CPreviewICamera>();
    m_pPreview->RegisterObserver(this);
    CLiveViewEvent::RegisterShortName();
    // Across threads this connection queues to the GUI thread.
    connect(this, &CLiveViewController::SignalUpdateLiveViewState, this,
            &CLiveViewController::OnUpdateLiveViewState);
}

CLiveViewController::~CLiveViewController()
{
    // The preview is stopped and its camera cleared before the observer leaves, and the object is
    // reset only after SyncUnregisterObserver returns.
    if (m_pPreview->IsPreview()) {
        m_pPreview->StopPreview();
        m_pPreview->SetParam(nullptr);
    }
    // No notification runs or follows once this returns.
    m_pPreview->SyncUnregisterObserver(this);
    m_pPreview.reset();
}

bool CLiveViewController::StartPreview(const tessel::CameraStruct& record, int streamType, int smsId)
{
    tessel::ICamera* camera = LaneCamera(record.cameraId);
    if (!camera)
        return false;
    // A running preview is stopped first, which also writes its stop log.
    if (m_pPreview->IsPreview())
        StopPreview();
    const QString name = LaneCameraName(camera);
    // The right check is asked to stay silent, so the only refusal shown is the notice below, for
    // example "<camera name> No permission to preview.".
    if (!CPublicClientController::CheckCameraOperRight(kPreviewRight, camera->GetCameraId(), camera->GetCameraName(),
                                                       m_pParent, kRightSilently)) {
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(
            name + QLatin1Char(' ') + tr("No permission to preview."), m_pParent);
        return false;
    }
    m_pPreview->SetParam(camera);
    if (!m_pPreview->StartPreview(m_pRenderWindow.data(), static_cast<Livewell::StreamType>(streamType),
                                  static_cast<unsigned>(smsId))) {
        // Read before anyone reacts to the signal, on this thread.
        const QString error = CErrorInfoMgr::Instance()->GetErrorInfo();
        // A receiver connected directly runs inside this emit, before the error notice is shown.
        Q_EMIT SignalCloseLiveView();
        CInformationMgr::Instance()->ShowLastErrorInfo(
            error, name, QCoreApplication::translate("QObject", "starts preview failed."), m_pParent);
        return false;
    }
    CPublicClientController::WriteLiveViewLog(kLogPreviewStart, camera->GetCameraStruct());
    return true;
}

void CLiveViewController::StopPreview()
{
    // Without a running preview the library is still told to stop and drop its camera, but no log
    // is written.
    if (!m_pPreview->IsPreview()) {
        m_pPreview->StopPreview();
        m_pPreview->SetParam(nullptr);
        return;
    }
    // The camera is taken before the stop so that the stop log can still name it.
    tessel::ICamera* camera = m_pPreview->GetPreviewCamera();
    if (m_pPreview->IsOpenSound())
        m_pPreview->CloseSound();
    m_pPreview->StopPreview();
    m_pPreview->SetParam(nullptr);
    if (camera)
        CPublicClientController::WriteLiveViewLog(kLogPreviewStop, camera->GetCameraStruct());
}

bool CLiveViewController::IsPreview() const
{
    return m_pPreview->IsPreview();
}

tessel::ICamera* CLiveViewController::GetPreviewCamera() const
{
    return m_pPreview->IsPreview() ? m_pPreview->GetPreviewCamera() : nullptr;
}

bool CLiveViewController::SetStreamType(int streamType)
{
    return m_pPreview->SetStreamType(static_cast<Livewell::StreamType>(streamType));
}

int CLiveViewController::GetLastStreamTypeOfRealStream() const
{
    return m_pPreview->GetLastStreamTypeOfRealStream();
}

void CLiveViewController::ClearAllBuffer()
{
    if (m_pPreview)
        m_pPreview->ClearAllBuffer();
}

bool CLiveViewController::RefreshPlay()
{
    return m_pPreview->RefreshPlay();
}

void CLiveViewController::OnPreviewNotify(const Livewell::PreviewNotify& notify)
{
    // Example: Reconnecting, Reconnecting, Reconnected emits the first notice with false, drops
    // the second, and emits Reconnected with true, which the slot turns into a notice.
    bool wasReconnecting = m_bReconnecting.load();
    switch (notify.kind) {
    case Livewell::kPreviewStopped:
        m_bReconnecting.store(false);
        break;
    case Livewell::kReconnected:
        // The notice is decided by the mark of this moment, carried along.
        wasReconnecting = m_bReconnecting.exchange(false);
        break;
    case Livewell::kReconnecting:
        // One notice per broken connection: the library retries every few seconds.
        if (m_bReconnecting.exchange(true))
            return;
        break;
    case Livewell::kConnectionStopped:
        // With the mark set here, later reconnecting notices are dropped without a first one being
        // emitted.
        m_bReconnecting.store(true);
        break;
    default:
        break;
    }
    CLiveViewEvent event(notify);
    // The event carries the mark as it was before this notification, not after it.
    event.SetWasReconnecting(wasReconnecting);
    Q_EMIT SignalUpdateLiveViewState(event);
}

void CLiveViewController::OnUpdateLiveViewState(const CLiveViewEvent& event)
{
    switch (event.GetEventType()) {
    case Livewell::kReconnected:
        // Only a reconnect that followed a reported break gets a notice; the camera name is left
        // out when the camera is no longer found.
        if (event.WasReconnecting()) {
            tessel::ICamera* camera = LaneCamera(event.GetCameraID());
            const QString text = tr("Reconnect successful.");
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(
                camera ? LaneCameraName(camera) + QLatin1Char(' ') + text : text, m_pParent);
        }
        break;
    case Livewell::kPictureSize:
        // Cleared on the GUI thread as well, so a stale mark does not keep later reconnecting
        // notices dropped.
        m_bReconnecting.store(false);
        break;
    default:
        break;
    }
}

} // namespace ParkingLot
