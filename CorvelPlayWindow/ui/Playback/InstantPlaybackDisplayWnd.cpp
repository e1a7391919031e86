/*
 * Creates an instant playback controller and hands it to the base window, so a live pane can
 * start, steer and stop a playback of recent recordings through plain calls. Each call returns
 * false, zero or nothing when no controller is set. The constructor re-emits the controller's
 * signals as the window's own signals. OnPlaybackEvent turns the controller's remote events into
 * sound signals, and OnHideAllAction hides the menu's typed actions when the controller reports
 * its initial play state. Start, stop, time and reverse queries go through the instant controller.
 * Snapshot, picture size, speed, clips and sound go through the base playback controller.
 */
#include <CorvelPlayWindow/ui/Playback/InstantPlaybackDisplayWnd.h>

#include <CorvelPlayWindow/controller/Playback/InstantPlaybackController.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>
#include <CorvelPlayWindow/ui/PlayWnd/AbstractDrawDelegate.h>

namespace CorvelPlayWindow {

CInstantPlaybackDisplayWnd::CInstantPlaybackDisplayWnd(QWidget* playbackMenu, QWidget* parent)
    : CBasePlaybackDisplayWnd(playbackMenu, parent)
{
    auto* controller = new CInstantPlaybackController(playbackMenu, this);
    // SetController stores the controller in the base window, and every forwarding method below
    // reads it back through GetController or PlaybackController; until this call, all of them take
    // their null branches.
    SetController(controller);
    connect(controller, &CBaseCameraPlaybackController::SignalPlaySpeedChanged, this,
            &CInstantPlaybackDisplayWnd::SignalPlaySpeedChanged);
    // A refused start and a failed file search both reach the pane as the same
    // SignalStartPlaybackFailed, so a listener cannot tell the two apart.
    connect(controller, &CInstantPlaybackController::SignalSignalStartPlaybackFailed, this,
            &CInstantPlaybackDisplayWnd::SignalStartPlaybackFailed);
    connect(controller, &CInstantPlaybackController::SignalSearchCameraFileFailed, this,
            &CInstantPlaybackDisplayWnd::SignalStartPlaybackFailed);
    connect(controller, &CBaseCameraPlaybackController::SignalPlaybackStopped, this,
            &CInstantPlaybackDisplayWnd::SignalPlaybackStopped);
    connect(controller, &CBaseCameraPlaybackController::SignalPlaybackStarted, this,
            &CInstantPlaybackDisplayWnd::SignalPlaybackStarted);
    connect(controller, &CBaseCameraPlaybackController::SignalRecordChanged, this,
            &CInstantPlaybackDisplayWnd::SignalRecordChanged);
    // A change of picture size is reported as a change of scale type; the signal carries no size,
    // so a listener that needs it calls GetPictureSize.
    connect(controller, &CBaseCameraPlaybackController::SignalPictureSizeChanged, this,
            &CInstantPlaybackDisplayWnd::SignalScaleTypeChanged);
    connect(controller, &CBaseCameraPlaybackController::SignalPlaybackEvent, this,
            &CInstantPlaybackDisplayWnd::OnPlaybackEvent);
    connect(controller, &CBaseCameraPlaybackController::SignalInitPlayState, this,
            &CInstantPlaybackDisplayWnd::OnHideAllAction);
    // The zoom drawings are wired only when the base window finds a draw delegate under 1; without
    // one, digital zoom drawings never reach the controller.
    if (CAbstractDrawDelegate* zoom = FindDrawDelegate(1))
        connect(zoom, &CAbstractDrawDelegate::SignalDrawDigitalZoom, controller,
                &CBaseCameraPlaybackController::OnDrawDigitalZoom);
}

CInstantPlaybackDisplayWnd::~CInstantPlaybackDisplayWnd() = default;

CInstantPlaybackController* CInstantPlaybackDisplayWnd::Instant() const
{
    return qobject_cast<CInstantPlaybackController*>(GetController());
}

bool CInstantPlaybackDisplayWnd::IsSequencePlaybacking()
{
    CInstantPlaybackController* controller = Instant();
    return controller && controller->IsSequencePlaybacking();
}

bool CInstantPlaybackDisplayWnd::StartInstantPlayback(tessel::ICamera* camera, std::time_t searchBegin,
                                                      std::time_t searchEnd, std::time_t playFrom)
{
    CInstantPlaybackController* controller = Instant();
    // A missing controller and a controller that refuses the request both emit
    // SignalStartPlaybackFailed, so callers get the signal as well as the false return.
    if (!controller || !controller->StartInstantPlayback(this, camera, searchBegin, searchEnd, playFrom)) {
        emit SignalStartPlaybackFailed();
        return false;
    }
    return true;
}

void CInstantPlaybackDisplayWnd::StopInstantPlayback()
{
    if (CInstantPlaybackController* controller = Instant())
        controller->StopInstantPlayback();
}

bool CInstantPlaybackDisplayWnd::SetPlaybackTime(std::time_t time)
{
    CInstantPlaybackController* controller = Instant();
    return controller && controller->SetPlaybackTime(time);
}

bool CInstantPlaybackDisplayWnd::IsSupportReversePlay()
{
    CInstantPlaybackController* controller = Instant();
    // The answer comes from the controller's playback ability rather than from the controller
    // itself, and it is false when there is no controller.
    return controller && controller->GetPlaybackAbility().IsSupportReversePlay();
}

bool CInstantPlaybackDisplayWnd::Snapshot()
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller && controller->Snapshot();
}

bool CInstantPlaybackDisplayWnd::GetPictureSize(uint& width, uint& height)
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller && controller->GetPictureSize(width, height);
}

int CInstantPlaybackDisplayWnd::GetPlaybackSpeed()
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    // Without a controller this returns 0, which a caller cannot tell from a controller that
    // reports speed 0.
    return controller ? controller->GetPlaybackSpeed() : 0;
}

bool CInstantPlaybackDisplayWnd::IsClips()
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller && controller->IsClips();
}

bool CInstantPlaybackDisplayWnd::OpenSound()
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller && controller->OpenSound();
}

void CInstantPlaybackDisplayWnd::CloseSound()
{
    if (CBaseCameraPlaybackController* controller = PlaybackController())
        controller->CloseSound();
}

bool CInstantPlaybackDisplayWnd::IsOpenSound()
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller && controller->IsOpenSound();
}

bool CInstantPlaybackDisplayWnd::SetVolume(ushort volume)
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller && controller->SetVolume(volume);
}

ushort CInstantPlaybackDisplayWnd::GetVolume()
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    return controller ? controller->GetVolume() : 0;
}

void CInstantPlaybackDisplayWnd::OnPlaybackEvent(CorvelPlayWindow::CPlaybackRemoteEvent event)
{
    // Only event types 20 to 23 are acted on. 20 and 21 emit sound on and sound off. 22 re-reads
    // the volume from the controller instead of taking it from the event. 23 passes the event's D
    // flag on as the sound-enabled state. Every other type is ignored.
    switch (event.GetEventType()) {
    case 20:
        emit SignalSoundChanged(true);
        break;
    case 21:
        emit SignalSoundChanged(false);
        break;
    case 22:
        emit SignalSoundValueChanged(GetVolume());
        break;
    case 23:
        emit SignalSoundEnable(event.GetFlagD());
        break;
    default:
        break;
    }
}

// Hides each top-level menu action that carries a type, including actions that were added to the
// menu's top level later. It does nothing when no menu is set.
void CInstantPlaybackDisplayWnd::OnHideAllAction()
{
    if (CPlaybackMenuManager* menu = GetPlaybackMenu())
        menu->SetTypedActionsVisible(false);
}

} // namespace CorvelPlayWindow
