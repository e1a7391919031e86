/*
 * Wraps the library's preview of one camera. SetCamera picks the camera and keeps a copy of its
 * data, StartPreview plays it into a window, and StopPreview or Stop ends it and clears the
 * camera. Library notifications come in through OnPreviewNotify and are re-emitted as a
 * CLiveViewEvent to this object's own slot. Qt's automatic connection queues them there from any
 * other thread. The slot drops events for cameras the client no longer knows and turns the rest
 * into start, stop and connection-trouble signals with ready-made texts.
 */
#include <CorvelPlayWindow/controller/CameraPreview/CameraPreviewControllor.h>

#include <CorvelPlayWindow/Common/ClientServices.h>

#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/LogicModels.h>
#include <Livewell/PreviewICamera.h>
#include <tessel/ICamera.h>

namespace CorvelPlayWindow {

namespace {
// The camera's area's stream media server.
constexpr unsigned kPreviewAreaServer = static_cast<unsigned>(-1);
} // namespace

CCameraPreviewControllor::CCameraPreviewControllor(QObject* parent)
    : CAbstractCameraPreviewControllor(parent), m_pPreview(std::make_unique<Livewell::CPreviewICamera>())
{
    CLiveViewEvent::RegisterShortName();
    connect(this, &CCameraPreviewControllor::SignalCameraPreviewEvent, this,
            &CCameraPreviewControllor::OnCameraPreviewEvent);
    // Registered after the relay connection exists, so no early notification is lost.
    m_pPreview->RegisterObserver(this);
}

CCameraPreviewControllor::~CCameraPreviewControllor()
{
    // No notification runs once this returns; then the library object may go.
    m_pPreview->SyncUnregisterObserver(this);
    // Returns only when no draw callback runs, so a delegate is not drawn into after this object
    // is gone.
    m_pPreview->RegisterDrawFun(nullptr, 0);
    m_pPreview.reset();
}

void CCameraPreviewControllor::SetCamera(tessel::ICamera* camera)
{
    if (!m_pPreview)
        return;
    m_pPreview->SetParam(camera);
    // The copy keeps the camera's name for error texts; a null camera resets it to default values.
    m_cameraStruct = camera ? camera->GetCameraStruct() : tessel::CameraStruct();
}

bool CCameraPreviewControllor::StartPreview(QWidget* window, int streamType)
{
    if (!m_pPreview)
        return false;
    // The area server value makes the library use the camera's area's stream media server.
    const bool started =
        m_pPreview->StartPreview(window, static_cast<Livewell::StreamType>(streamType), kPreviewAreaServer);
    // The error is read at once on this thread, since the client services keep only the calling
    // thread's last error.
    if (!started)
        CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfo(),
                                           CorvelGUIToolkit::ConvertToUnicode(m_cameraStruct.cameraName),
                                           tr("Playback failed!"), CorvelGUIToolkit::GetParentWindow(parent()));
    return started;
}

void CCameraPreviewControllor::StopPreview()
{
    if (!m_pPreview)
        return;
    m_pPreview->StopPreview();
    SetCamera(nullptr);
}

void CCameraPreviewControllor::Stop()
{
    StopPreview();
    SetCamera(nullptr);
}

int CCameraPreviewControllor::GetPlayPort()
{
    // -1 when there is no preview object.
    return m_pPreview ? m_pPreview->GetPlayPort() : -1;
}

void CCameraPreviewControllor::RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user)
{
    if (m_pPreview)
        m_pPreview->RegisterDrawFun(callback, user);
}

void CCameraPreviewControllor::Hide()
{
    if (m_pPreview)
        m_pPreview->Display(false);
}

void CCameraPreviewControllor::Show()
{
    if (m_pPreview)
        m_pPreview->Display(true);
}

bool CCameraPreviewControllor::IsDisplay() const
{
    return m_pPreview && m_pPreview->IsDisplay();
}

bool CCameraPreviewControllor::IsPreview() const
{
    return m_pPreview && m_pPreview->IsPreview();
}

void CCameraPreviewControllor::ClearAllBuffer()
{
    if (m_pPreview)
        m_pPreview->ClearAllBuffer();
}

tessel::ICamera* CCameraPreviewControllor::GetPreviewCamera() const
{
    return m_pPreview ? m_pPreview->GetPreviewCamera() : nullptr;
}

tessel::CameraStruct CCameraPreviewControllor::GetCameraStruct() const
{
    return m_cameraStruct;
}

bool CCameraPreviewControllor::SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer)
{
    return m_pPreview && m_pPreview->SetRegion(shapes, layer);
}

void CCameraPreviewControllor::OnPreviewNotify(const Livewell::PreviewNotify& notify)
{
    // Only wraps and emits here; the check and the texts are built in OnCameraPreviewEvent on the
    // receiver's thread.
    Q_EMIT SignalCameraPreviewEvent(CLiveViewEvent(notify));
}

void CCameraPreviewControllor::OnCameraPreviewEvent(CLiveViewEvent event)
{
    // Events for a camera the client cannot find are dropped.
    if (!Datawick::CPublicClientController::GetICameraByCmsIDAndCameraID(
            static_cast<unsigned>(event.GetCameraID()), static_cast<unsigned>(event.GetCmsID())))
        return;
    switch (event.GetEventType()) {
    case Livewell::kPreviewStarted:
        Q_EMIT SignalCameraPreviewStart();
        break;
    case Livewell::kPreviewStopped:
        Q_EMIT SignalCameraPreviewStop();
        break;
    case Livewell::kReconnecting:
        // The text is the translated prefix followed by the client services' wording of the
        // event's error pair.
        Q_EMIT SignalCameraPreviewConnectFailed(
            tr("Reconnecting.") + CClientServices::GetErrorInfoByCode(event.GetErrorModule(), event.GetErrorCode()));
        break;
    case Livewell::kConnectionStopped:
        Q_EMIT SignalCameraPreviewConnectStopped(
            tr("connecting to device.") +
            CClientServices::GetErrorInfoByCode(event.GetErrorModule(), event.GetErrorCode()));
        break;
    // Other notification types produce no signal.
    default:
        break;
    }
}

} // namespace CorvelPlayWindow
