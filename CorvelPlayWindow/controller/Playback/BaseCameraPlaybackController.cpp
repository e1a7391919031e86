/*
 * Drives one camera's recorded playback through a library playback object it owns, and keeps the
 * window's buttons and context menu in step with it. Commands such as start, stop, pause, speed,
 * step, snapshot, clip and sound check rights and state, call the library and report failures. The
 * library's notifications arrive on its own thread through OnPlaybackNotify, are queued to the GUI
 * thread and reach OnPlaybackEvent, which updates the state keys, menu and logs and then passes
 * the event to the delegate. State keys are set through SetValue and bound to menu actions by
 * BindMenu. A process-wide registry of reverse playbacks refuses a second reverse start.
 */
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/Playback/CameraPlaybackDelegate.h>
#include <CorvelPlayWindow/controller/Playback/PlaybackAbilityManager.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Mediafen/LibraryDrawing.h>
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>
#include <tessel/ICamera.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace CorvelPlayWindow {

namespace {

// Rights asked of the client services.
constexpr int kPlaybackRightPb = 10004;
constexpr int kClipRightPb = 10005;
constexpr int kSnapshotRightPb = 10010;
constexpr int kShowRefusalPb = 1;

// Operation-log types.
constexpr int kLogPlaybackStartPb = 802;
constexpr int kLogPlaybackStopPb = 803;
constexpr int kLogSnapshotPb = 806;
constexpr int kLogClipStartPb = 807;
constexpr int kLogClipEndPb = 808;

// Event kinds.
enum {
    kEvOpened = 1,
    kEvStarted = 2,
    kEvReopening = 3,
    kEvNextFile = 4,
    kEvStopped = 5,
    kEvFinished = 6,
    kEvFailed = 7,
    kEvStoring = 8,
    kEvStateChanged = 9,
    kEvPaused = 10,
    kEvResumed = 11,
    kEvSpeed = 12,
    kEvFrame = 13,
    kEvPlaying = 14,
    kEvClipStarted = 15,
    kEvClipStopped = 16,
    kEvClipSaved = 17,
    kEvClipFailed = 18,
    kEvClipFailed2 = 19,
    kEvSoundOpened = 20,
    kEvSoundClosed = 21,
    kEvPictureSize = 24,
    kEvSnapshotSaved = 25,
};

// Default OSD refresh period and start-window length, in milliseconds; SetTimerPeriods can change
// both.
constexpr int kDefaultOsdMsPb = 300;
constexpr int kDefaultStartWindowMsPb = 3000;

// Wall-clock seconds, used for the clip start and end times in the video log.
std::time_t NowTimePb()
{
    return std::time(nullptr);
}

// Appended after a channel name and a space in the storing notice, which is shown on an early stop
// or on a storing event.
QString StoringTextPb()
{
    return QCoreApplication::translate("CorvelPlayWindow::CBaseCameraPlaybackController", "is storing playback files, wait a moment.");
}

} // namespace

// ---- Rights and shared texts ------------------------------------------------

CPlaybackPermission::~CPlaybackPermission() = default;

namespace {
// Shared by the three permission checks. A record without a camera is refused without asking the
// client services; otherwise the right is checked against the camera's identifier and channel
// name.
bool AskRightPb(int right, const tessel::CameraStruct& camera, QWidget* parent)
{
    if (!CameraRecord::HasCamera(camera))
        return false;
    return CClientServices::CheckCameraOperRight(right, static_cast<unsigned>(CameraRecord::CameraId(camera)),
                                                 camera.channel.name, parent, kShowRefusalPb);
}
} // namespace

bool CPlaybackPermission::HasPlaybackPermission(const tessel::CameraStruct& camera, QWidget* parent) const
{
    return AskRightPb(kPlaybackRightPb, camera, parent);
}

bool CPlaybackPermission::HasSnapshotPermission(const tessel::CameraStruct& camera, QWidget* parent) const
{
    return AskRightPb(kSnapshotRightPb, camera, parent);
}

bool CPlaybackPermission::HasClipPermission(const tessel::CameraStruct& camera, QWidget* parent) const
{
    return AskRightPb(kClipRightPb, camera, parent);
}

CPlaybackString::~CPlaybackString() = default;

QString CPlaybackString::InsufficientSpaceText()
{
    return QCoreApplication::translate("CPlaybackString", "Insufficient HDD space.");
}

// ---- Construction -----------------------------------------------------------

CBaseCameraPlaybackController::CBaseCameraPlaybackController(QObject* parent)
    : CAbstractPlaybackController(parent),
      m_pPlayback(std::make_unique<Rewindle::CPlaybackCamera>()),
      m_nClipStartTime(NowTimePb())
{
    // The controller observes the library; the destructor and UnregisterFromPlayback undo this
    // synchronously.
    m_pPlayback->RegisterObserver(this);
    // The default delegate is parented to the controller. SetPlaybackDelegate may replace it or
    // set null, which turns off the delegate step at the end of OnPlaybackEvent.
    m_pDelegate = new CCameraPlaybackDelegate(this);
    CPlaybackRemoteEvent::RegisterMetaType();
    // Registered so that time_t arguments can cross queued connections.
    qRegisterMetaType<time_t>("time_t");
    // This connection is made first, so for each direct emit, whether from the library path or
    // from SetStateValue, OnPlaybackEvent runs before receivers connected later.
    connect(this, &CBaseCameraPlaybackController::SignalPlaybackEvent, this,
            &CBaseCameraPlaybackController::OnPlaybackEvent);
    // Only this controller is signalled from the library's thread: a window
    // listening to SignalPlaybackEvent may go while the playback runs.
    connect(this, &CBaseCameraPlaybackController::SignalLibraryNotify, this,
            &CBaseCameraPlaybackController::OnLibraryNotify, Qt::QueuedConnection);

    // The OSD timer repeats while playback runs: UpdatePlayingState starts it and
    // ResetStoppedState stops it. The start-window timer fires once, kDefaultStartWindowMsPb after
    // kEvStarted, and closes the window in which a stop counts as early.
    m_pOSDTimer = new QTimer(this);
    m_pOSDTimer->setInterval(kDefaultOsdMsPb);
    m_pStartWindowTimer = new QTimer(this);
    m_pStartWindowTimer->setInterval(kDefaultStartWindowMsPb);
    m_pStartWindowTimer->setSingleShot(true);
    connect(m_pOSDTimer, &QTimer::timeout, this, &CBaseCameraPlaybackController::OnTimerout);
    connect(m_pStartWindowTimer, &QTimer::timeout, this, &CBaseCameraPlaybackController::OnFileTimerout);
}

CBaseCameraPlaybackController::~CBaseCameraPlaybackController()
{
    // ClearPlayback stops the playback and disables the library's params before the observer is
    // removed.
    ClearPlayback();
    // No notification runs once this returns; then the playback may go.
    m_pPlayback->SyncUnregisterObserver(this);
    // The registry must not keep a pointer to the playback that is deleted on the next line.
    CPlaybackAbilityManager::Instance()->RemoveReversePlayback(m_pPlayback.get());
    m_pPlayback.reset();
    // The file copies are freed only after the playback that read them is gone.
    m_vecFiles.clear();
}

// Performs the same synchronous unregistration as the destructor, for callers that need
// notifications to stop earlier.
void CBaseCameraPlaybackController::UnregisterFromPlayback()
{
    m_pPlayback->SyncUnregisterObserver(this);
}

void CBaseCameraPlaybackController::SetTimerPeriods(int osdMs, int startWindowMs)
{
    m_pOSDTimer->setInterval(osdMs);
    m_pStartWindowTimer->setInterval(startWindowMs);
}

// Setting false also stops the start-window timer, so HandleStop no longer treats a stop as early.
// Setting true does not start the timer.
void CBaseCameraPlaybackController::SetPlaybackStarted(bool started)
{
    m_bStartWindow = started;
    if (!started)
        m_pStartWindowTimer->stop();
}

void CBaseCameraPlaybackController::SetPlaybackDelegate(CAbstractCameraPlaybackDelegate* delegate)
{
    m_pDelegate = delegate;
}

CPlaybackMenuManager* CBaseCameraPlaybackController::Menu() const
{
    // Null when no menu is set or when the widget is not a CPlaybackMenuManager.
    return qobject_cast<CPlaybackMenuManager*>(m_pPlaybackMenu.data());
}

QWidget* CBaseCameraPlaybackController::ParentWindow()
{
    return CorvelGUIToolkit::GetParentWindow(static_cast<QObject*>(this));
}

QString CBaseCameraPlaybackController::ChannelName() const
{
    return CorvelGUIToolkit::ConvertToUnicode(m_cameraStruct.channel.name);
}

// A null menu is ignored; Menu returns null for a widget that is not a CPlaybackMenuManager.
void CBaseCameraPlaybackController::BindMenu(CPlaybackMenuManager* menu, bool bind)
{
    if (!menu)
        return;
    // Actions 1 to 8 (both properties) and the sound action (enabled only).
    for (int type = MenuReversePlay; type <= MenuSingleFrame; ++type) {
        // Indexed by action type, with entry 0 unused. The visible binding relies on each visible
        // key being its enabled key plus one.
        static const int kEnabledKey[] = {0,           ReversePlayEnabled, PlayEnabled, PauseEnabled,
                                          StopEnabled, FastEnabled,        SlowEnabled, ReverseFrameEnabled,
                                          FrameEnabled};
        QAction* action = menu->FindAction(type);
        if (!action)
            continue;
        const int enabledKey = kEnabledKey[type];
        if (bind) {
            BindObject(enabledKey, action, "enabled");
            BindObject(enabledKey + 1, action, "visible");
        } else {
            UnbindObject(enabledKey, action);
            UnbindObject(enabledKey + 1, action);
        }
    }
    // The sound action is bound only for enabled; its visibility is left to the menu.
    if (QAction* sound = menu->FindAction(MenuSound)) {
        if (bind)
            BindObject(SoundEnabled, sound, "enabled");
        else
            UnbindObject(SoundEnabled, sound);
    }
}

void CBaseCameraPlaybackController::SetPlaybackMenu(QWidget* menu)
{
    // Passing the same widget again changes nothing and skips the state reset.
    if (menu == m_pPlaybackMenu.data())
        return;
    // The old menu's actions are unbound before the new one is bound, so no action follows two
    // controllers' keys. InitPlayState then pushes the current state into the new menu.
    BindMenu(Menu(), false);
    m_pPlaybackMenu = menu;
    BindMenu(Menu(), true);
    InitPlayState();
}

void CBaseCameraPlaybackController::SetDisplayWindow(QWidget* window)
{
    if (window != m_pDisplayWindow.data())
        m_pDisplayWindow = window;
}

QWidget* CBaseCameraPlaybackController::GetDisplayWindow() const
{
    return m_pDisplayWindow.data();
}

bool CBaseCameraPlaybackController::SetParams(tessel::ICamera* camera,
                                              const std::vector<Rewindle::CPlaybackFile*>& files)
{
    // Without a display window or a camera nothing changes, not even the play state.
    if (!m_pDisplayWindow || !camera)
        return false;
    // The state is reset before the library call, so the buttons start from the initial state
    // whether or not the call succeeds.
    InitPlayState();
    const tessel::CameraStruct record = camera->GetCameraStruct();
    // Copies: the caller's files (a search's results) may go while this
    // playback runs.
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> copies;
    std::vector<Rewindle::CPlaybackFile*> played;
    // A null entry stays null in both lists, which keeps positions aligned with the caller's
    // vector.
    for (const Rewindle::CPlaybackFile* file : files) {
        copies.emplace_back(file ? file->Clone() : nullptr);
        played.push_back(copies.back().get());
    }
    const bool set = m_pPlayback->SetParams(m_pDisplayWindow.data(), camera, played);
    if (set) {
        // The library has let go of the earlier files.
        m_vecFiles = std::move(copies);
        m_cameraStruct = record;
        m_pCamera = camera;
        // The new stream's port is unknown until a start sets it. Until then OnPlaybackEvent drops
        // events that carry an earlier port.
        m_nPort = -1;
        // SignalParamChanged is emitted here and again after the branch, so a success sends it
        // twice and a failure once.
        Q_EMIT SignalParamChanged();
        // ReadyPlayState enables the play buttons and sets m_bReadyNotice, so the first valid OSD
        // time is also sent as SignalSetPlayTime.
        ReadyPlayState();
    } else {
        // The error text is read right after the failed call, before the record and camera are
        // reset.
        const QString error = CClientServices::GetErrorInfo();
        m_cameraStruct = tessel::CameraStruct();
        m_pCamera = nullptr;
        CClientServices::ShowLastErrorInfo(error, QString(), QString(), ParentWindow());
    }
    Q_EMIT SignalParamChanged();
    return set;
}

void CBaseCameraPlaybackController::ClearPlayback()
{
    // The stop comes first because it still needs m_cameraStruct for the stop log.
    // SignalAboutToClear also carries the old camera's identifiers, so both run before the record
    // is reset.
    StopPlayback();
    Q_EMIT SignalAboutToClear(static_cast<uint>(CameraRecord::CameraId(m_cameraStruct)),
                              static_cast<uint>(m_cameraStruct.area.cmsId));
    // The files are freed only after the library has dropped its params.
    m_pPlayback->DisableParams();
    m_vecFiles.clear();
    m_cameraStruct = tessel::CameraStruct();
    m_pCamera = nullptr;
    InitPlayState();
    ResetAbility();
    Q_EMIT SignalParamChanged();
    // No SignalSetPlayTime is sent until a later ReadyPlayState sets this again.
    m_bReadyNotice = false;
}

// ---- Failure reports and sound ---------------------------------------------

void CBaseCameraPlaybackController::ReportError(const QString& operation, const QString* error,
                                                const QString* channel)
{
    // A null error means the thread's last error, and a null channel means this controller's
    // channel name. The event handler passes both, taken from the event.
    const QString text = error ? *error : CClientServices::GetErrorInfo();
    CClientServices::ShowLastErrorInfo(text, channel ? *channel : ChannelName(), operation, ParentWindow());
}

// Called before a start, with whether the other direction is running. Example: reverse playback
// runs with sound open at volume 40, then StartSequencePlayback is called. Open and 40 are kept,
// and on kEvStarted RestoreSoundState reopens the sound and sets 40. Otherwise nothing is kept and
// the restore does nothing.
void CBaseCameraPlaybackController::SaveSoundState(bool otherDirectionRunning)
{
    if (otherDirectionRunning) {
        m_bSoundSaved = true;
        m_bSoundOpen = m_pPlayback->IsOpenSound();
        m_nSavedVolume = m_pPlayback->GetVolume();
    } else {
        m_bSoundSaved = false;
        m_bSoundOpen = false;
        m_nSavedVolume = 0;
    }
}

void CBaseCameraPlaybackController::RestoreSoundState()
{
    if (!m_bSoundSaved)
        return;
    // Cleared before reopening, so a later kEvNextFile does not restore again.
    m_bSoundSaved = false;
    if (m_bSoundOpen) {
        OpenSound();
        SetVolume(m_nSavedVolume);
    }
}

// ---- Playback ---------------------------------------------------------------

bool CBaseCameraPlaybackController::StartSequencePlayback(std::time_t from)
{
    // -1 means no time. The start is refused while play is disabled, while a playback is being
    // aborted, or while forward playback already runs. A running reverse playback does not refuse
    // it.
    if (from == -1 || !GetValue(PlayEnabled).toBool() || m_pPlayback->IsAbortToPlayback() ||
        m_pPlayback->IsSequencePlaybacking())
        return false;
    // The right is checked after the state tests, so a refusal message appears only for a request
    // that could otherwise run.
    if (!HasPlaybackPermission(m_cameraStruct, ParentWindow()))
        return false;
    SaveSoundState(m_pPlayback->IsReversePlaybacking());
    if (!m_pPlayback->StartSequencePlayback(from, false)) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    // The port is read only after a successful start; it filters later events in OnPlaybackEvent.
    m_nPort = m_pPlayback->GetPort();
    UpdatePlayingState();
    Q_EMIT SignalPlayStateChanged();
    return true;
}

bool CBaseCameraPlaybackController::StartReversePlayback(std::time_t from)
{
    // Unlike the forward start, PlayEnabled is not checked here.
    if (from == -1 || m_pPlayback->IsAbortToPlayback() || m_pPlayback->IsReversePlaybacking())
        return false;
    CPlaybackAbilityManager* registry = CPlaybackAbilityManager::Instance();
    // Any reverse playback already in the registry, from any controller, refuses this one with a
    // notice.
    if (registry->HasReversePlayback()) {
        CClientServices::ShowInformationAtScreenRightBottom(tr("No more reverse play allowed."), ParentWindow(),
                                                            false);
        return false;
    }
    if (!HasPlaybackPermission(m_cameraStruct, ParentWindow()))
        return false;
    SaveSoundState(m_pPlayback->IsSequencePlaybacking());
    if (!m_pPlayback->StartReversePlayback(from)) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    m_nPort = m_pPlayback->GetPort();
    UpdatePlayingState();
    // Registered only after the start succeeds; kEvOpened and HandleStop keep the registry in step
    // afterwards.
    registry->AddReversePlayback(m_pPlayback.get());
    Q_EMIT SignalPlayStateChanged();
    return true;
}

bool CBaseCameraPlaybackController::SetPlaybackTime(std::time_t time)
{
    // Seeking needs enabled params but not a running playback.
    if (time == -1 || !m_pPlayback->IsEnable() || m_pPlayback->IsAbortToPlayback())
        return false;
    if (!m_pPlayback->SetPlaybackTime(time, false, false)) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    // A seek may change the port, so it is read again.
    m_nPort = m_pPlayback->GetPort();
    Q_EMIT SignalPlayStateChanged();
    return true;
}

void CBaseCameraPlaybackController::StopPlayback()
{
    // With the playback neither running nor being aborted there is nothing to do, and no log is
    // written.
    if (!m_pPlayback->IsPlaybacking() && !m_pPlayback->IsAbortToPlayback())
        return;
    m_pPlayback->StopPlayback(false);
    CClientServices::WritePlaybackLog(kLogPlaybackStopPb, m_cameraStruct);
    // ResetStoppedState acts only once the library reports neither playing nor aborting.
    ResetStoppedState();
    Q_EMIT SignalPlayStateChanged();
}

bool CBaseCameraPlaybackController::Pause(bool pause)
{
    // Pause and resume are refused during single-frame stepping.
    if (!m_pPlayback->IsPlaybacking() || m_pPlayback->IsFrame()) {
        qWarning("CBaseCameraPlaybackController::Pause");
        return false;
    }
    if (!m_pPlayback->Pause(pause)) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    // Pause(false) resumes, so the state is set to playing.
    if (pause)
        UpdatePauseState();
    else
        UpdatePlayingState();
    Q_EMIT SignalPlayStateChanged();
    return true;
}

bool CBaseCameraPlaybackController::Fast()
{
    return ChangeSpeed(&Rewindle::CPlaybackCamera::Fast);
}

bool CBaseCameraPlaybackController::Slow()
{
    return ChangeSpeed(&Rewindle::CPlaybackCamera::Slow);
}

// A speed step only while playing on, neither paused nor single-stepping.
bool CBaseCameraPlaybackController::ChangeSpeed(bool (Rewindle::CPlaybackCamera::*step)())
{
    if (!m_pPlayback->IsPlaybacking() || m_pPlayback->IsPause() || m_pPlayback->IsFrame())
        return false;
    // Calls the member function Fast or Slow on the playback object.
    if (!((*m_pPlayback).*step)()) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    Q_EMIT SignalPlayStateChanged();
    return true;
}

int CBaseCameraPlaybackController::GetPlaybackSpeed()
{
    return m_pPlayback->GetPlaybackSpeed();
}

// Example: after Pause(true), IsPause is true and IsFrame is false, so Frame refuses. After a
// first step IsFrame is true, and further steps pass.
bool CBaseCameraPlaybackController::Frame()
{
    // Paused by Pause (not by an earlier step): no step.
    if (!m_pPlayback->IsPlaybacking() || (m_pPlayback->IsPause() && !m_pPlayback->IsFrame()))
        return false;
    if (!m_pPlayback->Frame()) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    UpdateFrameState();
    Q_EMIT SignalPlayStateChanged();
    return true;
}

bool CBaseCameraPlaybackController::Normal()
{
    if (!m_pPlayback->IsPlaybacking())
        return false;
    // Needs only a running playback, even while it is paused or stepping.
    if (!m_pPlayback->Normal()) {
        ReportError(tr("Playback failed!"));
        return false;
    }
    UpdatePlayingState();
    Q_EMIT SignalPlayStateChanged();
    return true;
}

// ---- Snapshot, clip, sound --------------------------------------------------

bool CBaseCameraPlaybackController::Snapshot()
{
    // Checks run in order: the right, then free snapshot space, then a running playback. The first
    // two show messages; the last refuses silently.
    if (!HasSnapshotPermission(m_cameraStruct, ParentWindow()))
        return false;
    if (!CClientServices::IsSnapshotSpaceEnough()) {
        CClientServices::ShowInfoAtRightBottomANDAddEvent(InsufficientSpaceText(), ParentWindow());
        return false;
    }
    if (!m_pPlayback->IsPlaybacking())
        return false;
    if (!m_pPlayback->Snapshot()) {
        // The message text depends on the kPluginBuild flag.
        ReportError(kPluginBuild ? tr("Snapshot failed!") : tr("Capture failed."));
        return false;
    }
    std::string path;
    // The saved file's path feeds both the notice and the snapshot log.
    m_pPlayback->GetLastSnapshotPath(path);
    CClientServices::ShowSnapshotAtScreenRightBottom(CorvelGUIToolkit::ConvertToUnicode(path), ParentWindow());
    CClientServices::WriteSnapshotLog(kLogSnapshotPb, m_cameraStruct, path);
    return true;
}

bool CBaseCameraPlaybackController::GetLastSnapshotPath(std::string& path)
{
    return m_pPlayback->GetLastSnapshotPath(path);
}

bool CBaseCameraPlaybackController::StartClips()
{
    if (!HasClipPermission(m_cameraStruct, ParentWindow()))
        return false;
    if (!CClientServices::IsRecordSpaceEnough()) {
        CClientServices::ShowInfoAtRightBottomANDAddEvent(InsufficientSpaceText(), ParentWindow());
        return false;
    }
    // A clip that is already running is refused silently.
    if (!m_pPlayback->IsPlaybacking() || m_pPlayback->IsClips())
        return false;
    if (!m_pPlayback->StartClips()) {
        ReportError(tr("start recording failed."));
        return false;
    }
    // Success here only means the request was accepted; the menu state and SignalRecordChanged
    // follow kEvClipStarted.
    return true;
}

// Unlike StartClips, there is no state check. OnTimerout also calls this when record space runs
// out.
bool CBaseCameraPlaybackController::StopClips()
{
    return m_pPlayback->StopClips();
}

bool CBaseCameraPlaybackController::IsClips()
{
    return m_pPlayback->IsClips();
}

bool CBaseCameraPlaybackController::OpenSound()
{
    if (!m_pPlayback->IsPlaybacking())
        return false;
    if (!m_pPlayback->OpenSound()) {
        ReportError(tr("open sound failed."));
        return false;
    }
    return true;
}

bool CBaseCameraPlaybackController::CloseSound()
{
    return m_pPlayback->CloseSound();
}

bool CBaseCameraPlaybackController::IsOpenSound()
{
    return m_pPlayback->IsOpenSound();
}

unsigned short CBaseCameraPlaybackController::GetVolume()
{
    return m_pPlayback->GetVolume();
}

bool CBaseCameraPlaybackController::SetVolume(unsigned short volume)
{
    if (!m_pPlayback->IsPlaybacking())
        return false;
    if (!m_pPlayback->SetVolume(volume)) {
        ReportError(kPluginBuild ? tr("set volume failed.") : tr("Set volume failed!"));
        return false;
    }
    return true;
}

void CBaseCameraPlaybackController::SetStateValue(int key, const QVariant& value)
{
    // Only a SoundEnabled value for which SetValue returns true goes on to emit the sound-control
    // event.
    if (!SetValue(key, value) || key != SoundEnabled)
        return;
    CPlaybackRemoteEvent event(CPlaybackRemoteEvent::SoundControlKind);
    event.SetSoundEnabled(value.toBool());
    // Sent on the same signal as library events, so OnPlaybackEvent and every listening window see
    // it.
    Q_EMIT SignalPlaybackEvent(event);
}

// ---- Picture and queries ----------------------------------------------------

int CBaseCameraPlaybackController::GetPort()
{
    return m_pPlayback->GetPort();
}

bool CBaseCameraPlaybackController::RegisterDrawFun(Mediafen::DrawFun fun, std::intptr_t user, unsigned value)
{
    return m_pPlayback->RegisterDrawFun(fun, user, value);
}

bool CBaseCameraPlaybackController::SetDisplayRegion(float left, float top, float right, float bottom)
{
    // Works only while playing. A failure shows the thread's last error with empty operation text.
    if (!m_pPlayback->IsPlaybacking())
        return false;
    if (!m_pPlayback->SetDisplayRegion(left, top, right, bottom)) {
        ReportError(QString());
        return false;
    }
    return true;
}

bool CBaseCameraPlaybackController::GetPictureSize(unsigned& width, unsigned& height)
{
    if (!m_pPlayback->IsPlaybacking())
        return false;
    if (!m_pPlayback->GetPictureSize(width, height)) {
        ReportError(QString());
        return false;
    }
    return true;
}

bool CBaseCameraPlaybackController::IsEnable()
{
    return m_pPlayback->IsEnable();
}

bool CBaseCameraPlaybackController::IsAbortToPlayback()
{
    return m_pPlayback->IsAbortToPlayback();
}

bool CBaseCameraPlaybackController::IsPlaybacking()
{
    return m_pPlayback->IsPlaybacking();
}

bool CBaseCameraPlaybackController::IsSequencePlaybacking()
{
    return m_pPlayback->IsSequencePlaybacking();
}

bool CBaseCameraPlaybackController::IsReversePlaybacking()
{
    return m_pPlayback->IsReversePlaybacking();
}

bool CBaseCameraPlaybackController::IsPause()
{
    return m_pPlayback->IsPause();
}

bool CBaseCameraPlaybackController::IsFrame()
{
    return m_pPlayback->IsFrame();
}

std::time_t CBaseCameraPlaybackController::GetOSDTime()
{
    return static_cast<std::time_t>(m_pPlayback->GetOSDTime());
}

int CBaseCameraPlaybackController::GetStreamHandle()
{
    return m_pPlayback->GetStreamHandle();
}

bool CBaseCameraPlaybackController::RefreshPlay()
{
    return m_pPlayback->RefreshPlay();
}

Rewindle::CBasePlayback* CBaseCameraPlaybackController::GetPlaybackCamera() const
{
    return m_pPlayback.get();
}

void CBaseCameraPlaybackController::OnDrawDigitalZoom(QVector<Mediafen::Sharp> shapes)
{
    // Replaces the playback's region with the drawn shapes, copied into a std::vector.
    if (m_pPlayback)
        m_pPlayback->SetRegion(std::vector<Mediafen::Sharp>(shapes.begin(), shapes.end()), 0);
}

// ---- Events -----------------------------------------------------------------

void CBaseCameraPlaybackController::OnPlaybackNotify(const Rewindle::PlaybackNotify& notify)
{
    // Runs on the library's thread and only wraps the notification and emits it; the queued
    // connection moves it to OnLibraryNotify on the controller's thread.
    Q_EMIT SignalLibraryNotify(CPlaybackRemoteEvent(notify));
}

void CBaseCameraPlaybackController::OnLibraryNotify(CorvelPlayWindow::CPlaybackRemoteEvent event)
{
    // Re-emitted on the GUI thread, where it reaches OnPlaybackEvent through the direct connection
    // and then the windows.
    Q_EMIT SignalPlaybackEvent(event);
}

// Shared by stop, finish and failure. Returns true when the stop falls inside the start window,
// that is, within the start-window period after kEvStarted. The caller then shows the storing
// notice instead of delegating.
bool CBaseCameraPlaybackController::HandleStop(const CPlaybackRemoteEvent& event)
{
    // Only a reverse stream leaves the registry.
    if (event.IsReversePlayback())
        CPlaybackAbilityManager::Instance()->RemoveReversePlayback(m_pPlayback.get());
    ResetStoppedState();
    Q_EMIT SignalPlaybackStopped();
    Q_EMIT SignalPlayStateChanged();
    bool early = false;
    // Closing the window here keeps a second stop event from counting as early again.
    if (m_bStartWindow) {
        m_pStartWindowTimer->stop();
        m_bStartWindow = false;
        early = true;
        std::string path;
        m_pPlayback->GetLastSnapshotPath(path);
        Q_EMIT SignalSpecialDeal(CorvelGUIToolkit::ConvertToUnicode(path));
    }
    // kEvStopped is not logged here; finishes and failures are.
    if (event.GetEventType() != kEvStopped)
        CClientServices::WritePlaybackLog(kLogPlaybackStopPb, m_cameraStruct);
    return early;
}

void CBaseCameraPlaybackController::OnPlaybackEvent(CorvelPlayWindow::CPlaybackRemoteEvent event)
{
    // Example: m_nPort is 7 after a restart. A late event with value A 5 is dropped, while one
    // with 7 or -1 passes.
    const int kind = event.GetEventType();
    // A stream this controller has since replaced: old news. (Events without
    // a port, such as a stop on request, always count.)
    if (event.GetValueA() != -1 && event.GetValueA() != m_nPort)
        return;
    // The channel name comes from the event, not from m_cameraStruct, for the messages below.
    const QString eventChannel = CorvelGUIToolkit::ConvertToUnicode(event.GetCameraStruct().channel.name);
    bool early = false;
    switch (kind) {
    // Opening sets the connecting state and brings the reverse registry in line with the event's
    // direction, so an opened forward stream frees the reverse slot.
    case kEvOpened:
        UpdateConnectingState();
        if (event.IsReversePlayback())
            CPlaybackAbilityManager::Instance()->AddReversePlayback(m_pPlayback.get());
        else
            CPlaybackAbilityManager::Instance()->RemoveReversePlayback(m_pPlayback.get());
        CClientServices::WritePlaybackLog(kLogPlaybackStartPb, m_cameraStruct);
        break;
    // Starting opens the start window and restores any sound kept by SaveSoundState.
    case kEvStarted:
        UpdatePlayingState();
        Q_EMIT SignalPlaybackStarted();
        Q_EMIT SignalPlayStateChanged();
        m_pStartWindowTimer->start();
        m_bStartWindow = true;
        RestoreSoundState();
        break;
    case kEvReopening:
        UpdateConnectingState();
        break;
    case kEvNextFile:
        UpdatePlayingState();
        Q_EMIT SignalSwitchFile();
        RestoreSoundState();
        break;
    case kEvStopped:
    case kEvFinished:
        early = HandleStop(event);
        break;
    case kEvFailed: {
        // With m_bHideExceptionMessage set, or after a port change, both the message and
        // HandleStop are skipped. early then stays false and the delegate still gets the event.
        const int port = m_nPort;
        Q_EMIT SignalLPRPicPlayback();
        // A receiver may have started another playback meanwhile.
        if (m_bHideExceptionMessage || port != m_nPort)
            break;
        const QString error = CClientServices::GetErrorInfoByCode(event.GetErrorModule(), event.GetErrorCode());
        ReportError(tr("Playback failed!"), &error, &eventChannel);
        early = HandleStop(event);
        break;
    }
    case kEvStoring:
        // Shows the channel name with the storing text; no state changes.
        CClientServices::ShowInfoAtRightBottomANDAddEvent(eventChannel + QLatin1Char(' ') + StoringTextPb(),
                                                          ParentWindow());
        break;
    // A state change is handled as a pause; UpdatePauseState acts only if the library reports
    // paused.
    case kEvStateChanged:
        UpdatePauseState();
        Q_EMIT SignalPlayStateChanged();
        break;
    case kEvPaused:
        Q_EMIT SignalPlayStateChanged();
        break;
    case kEvResumed:
        UpdatePlayingState();
        Q_EMIT SignalCancelPause();
        Q_EMIT SignalPlayStateChanged();
        break;
    // The speed is read from the library after the change, and Fast and Slow are then enabled
    // according to the new speed.
    case kEvSpeed:
        Q_EMIT SignalPlaySpeedChanged(GetPlaybackSpeed());
        UpdateSpeedState();
        break;
    case kEvFrame:
        UpdateFrameState();
        Q_EMIT SignalPlayStateChanged();
        break;
    case kEvPlaying:
        UpdatePlayingState();
        Q_EMIT SignalPlayStateChanged();
        break;
    case kEvClipStarted:
        if (CPlaybackMenuManager* menu = Menu())
            menu->SetRecordState(true);
        Q_EMIT SignalRecordChanged(true);
        // Kept as the start time for the video log's start entry.
        m_nClipStartTime = NowTimePb();
        break;
    case kEvClipStopped:
        if (CPlaybackMenuManager* menu = Menu())
            menu->SetRecordState(false);
        Q_EMIT SignalRecordChanged(false);
        break;
    // One saved clip writes two log entries. The start entry uses the time kept at kEvClipStarted
    // or at the last save; the end entry uses the event's camera, paths and times. The start time
    // then restarts for the next save.
    case kEvClipSaved:
        CClientServices::ShowInformationAtScreenRightBottom(CorvelGUIToolkit::ConvertToUnicode(event.GetFilePath()),
                                                            ParentWindow(), true);
        CClientServices::WriteVideoLog(kLogClipStartPb, m_nClipStartTime, m_cameraStruct, std::string(),
                                       std::string(), -1, -1);
        CClientServices::WriteVideoLog(kLogClipEndPb, NowTimePb(), event.GetCameraStruct(), event.GetFilePath(),
                                       event.GetPicturePath(), event.GetBeginTime(), event.GetEndTime());
        m_nClipStartTime = NowTimePb();
        break;
    // Both failure kinds show the same message with the event's error.
    case kEvClipFailed:
    case kEvClipFailed2: {
        const QString error = CClientServices::GetErrorInfoByCode(event.GetErrorModule(), event.GetErrorCode());
        ReportError(tr("Clipping failed."), &error, &eventChannel);
        break;
    }
    case kEvSoundOpened:
    case kEvSoundClosed:
        // The menu shows sound as open only for kEvSoundOpened.
        if (CPlaybackMenuManager* menu = Menu())
            menu->SetSoundState(kind == kEvSoundOpened);
        break;
    case kEvPictureSize:
        Q_EMIT SignalPictureSizeChanged();
        break;
    case kEvSnapshotSaved:
        CClientServices::WriteSnapshotLog(kLogSnapshotPb, m_cameraStruct, event.GetFilePath());
        break;
    default:
        break;
    }

    // Without a delegate nothing more happens after the switch.
    if (!m_pDelegate)
        return;
    // An early stop shows the storing notice and is not passed to the delegate.
    if (early) {
        CClientServices::ShowInfoAtRightBottomANDAddEvent(eventChannel + QLatin1Char(' ') + StoringTextPb(),
                                                          ParentWindow());
        return;
    }
    m_pDelegate->HandlePlaybackEvent(event);
}

void CBaseCameraPlaybackController::OnTimerout()
{
    // Checked on every tick: running out of record space while clipping stops the clip and skips
    // this tick's time update.
    if (m_pPlayback->IsClips() && !CClientServices::IsRecordSpaceEnough()) {
        CClientServices::ShowInfoAtRightBottomANDAddEvent(InsufficientSpaceText(), ParentWindow());
        StopClips();
        return;
    }
    const std::time_t time = GetOSDTime();
    // -1 means the library has no OSD time yet, so nothing is emitted.
    if (time == -1)
        return;
    // Happens once per ReadyPlayState: the first valid time is also sent as SignalSetPlayTime.
    if (m_bReadyNotice) {
        m_bReadyNotice = false;
        Q_EMIT SignalSetPlayTime(time);
    }
    Q_EMIT SignalUpdateOSDTime(time);
}

// The start window is over, so a stop from now on is not early.
void CBaseCameraPlaybackController::OnFileTimerout()
{
    m_pStartWindowTimer->stop();
    m_bStartWindow = false;
}

void CBaseCameraPlaybackController::OnPlaybackAbilityChanged()
{
    // Runs only with a camera set, which means after a successful SetParams and before
    // ClearPlayback.
    if (m_pCamera)
        UpdateFileActions();
}

// ---- Control states ---------------------------------------------------------

void CBaseCameraPlaybackController::SetMenuAction(int type, bool enabled)
{
    // The menu helpers do nothing without a menu.
    if (CPlaybackMenuManager* menu = Menu())
        menu->SetActionEnabled(type, enabled);
}

void CBaseCameraPlaybackController::SetMenuActionVisible(int type, bool visible)
{
    if (CPlaybackMenuManager* menu = Menu())
        menu->SetActionVisible(type, visible);
}

// Sets the initial state after clearing or new params. ResetStoppedState runs first; then the play
// buttons are shown but disabled, reverse is shown only where supported, and download, tag control
// and fisheye expansion are disabled.
void CBaseCameraPlaybackController::InitPlayState()
{
    ResetStoppedState();
    const bool rev = GetPlaybackAbility().IsSupportReversePlay();
    SetValue(ReversePlayVisible, rev);
    SetValue(ReversePlayEnabled, false);
    SetValue(PlayVisible, true);
    SetValue(PlayEnabled, false);
    Q_EMIT SignalInitPlayState();
    Q_EMIT SignalPlayStateChanged();
    // Menu settings apply only when a menu is set; the state keys still reach any bound actions.
    if (Menu()) {
        SetMenuAction(MenuDownload, false);
        SetMenuActionVisible(MenuTagControl, GetPlaybackAbility().IsSupportTag());
        SetMenuAction(MenuTagControl, false);
        SetMenuActionVisible(MenuFishEyeExpansion, true);
        SetMenuAction(MenuFishEyeExpansion, false);
    }
}

// Params are set but nothing plays. Play and reverse are enabled, pause is hidden, and stop,
// frame, fast and slow are shown. Menu entries are shown, with download and tag control enabled.
void CBaseCameraPlaybackController::ReadyPlayState()
{
    SetValue(ReversePlayVisible, GetPlaybackAbility().IsSupportReversePlay());
    SetValue(ReversePlayEnabled, true);
    SetValue(PlayVisible, true);
    SetValue(PlayEnabled, true);
    UpdateFileActions();
    SetValue(PauseVisible, false);
    SetValue(StopVisible, true);
    SetValue(ReverseFrameVisible, false);
    SetValue(FrameVisible, true);
    SetValue(FastVisible, true);
    SetValue(SlowVisible, true);
    if (Menu()) {
        for (int type : {MenuZoom, MenuPrecisePosition, MenuSnapshot, MenuPrintSnapshot, MenuEmailSnapshot,
                         MenuRecord, MenuSound, MenuPreview})
            SetMenuActionVisible(type, true);
        SetMenuActionVisible(MenuTagControl, GetPlaybackAbility().IsSupportTag());
        SetMenuAction(MenuTagControl, true);
        SetMenuActionVisible(MenuDownload, true);
        SetMenuAction(MenuDownload, true);
        SetMenuActionVisible(MenuFishEyeExpansion, true);
        SetMenuAction(MenuFishEyeExpansion, false);
    }
    Q_EMIT SignalReadyPlayState();
    Q_EMIT SignalPlayStateChanged();
    // Arms the one-time SignalSetPlayTime in OnTimerout.
    m_bReadyNotice = true;
}

void CBaseCameraPlaybackController::UpdatePlayingState()
{
    // Does nothing unless the library reports playing, so events that arrive after a stop do not
    // re-enable controls.
    if (!m_pPlayback->IsPlaybacking())
        return;
    // The library draws the window now.
    Mediafen::SetLibraryDrawing(m_pDisplayWindow.data(), true);
    m_pOSDTimer->start();
    // Example: forward playing hides and disables Play, enables ReversePlay and shows it only if
    // reverse is supported, and shows Frame. Reverse playing shows Play and ReverseFrame and hides
    // Frame.
    const bool fwd = m_pPlayback->IsSequencePlaybacking();
    const bool bwd = m_pPlayback->IsReversePlaybacking();
    const bool rev = GetPlaybackAbility().IsSupportReversePlay();
    SetValue(ReversePlayVisible, fwd && rev);
    SetValue(ReversePlayEnabled, fwd);
    SetValue(PlayVisible, !fwd);
    SetValue(PlayEnabled, !fwd);
    SetValue(ReverseFrameVisible, bwd);
    SetValue(ReverseFrameEnabled, bwd);
    SetValue(FrameVisible, fwd);
    SetValue(FrameEnabled, fwd);
    SetValue(PauseVisible, true);
    SetValue(PauseEnabled, true);
    SetValue(StopEnabled, true);
    if (CPlaybackMenuManager* menu = Menu()) {
        UpdateSpeedState();
        for (int type : {MenuZoom, MenuQuickAddTag, MenuCustomAddTag, MenuPrecisePosition, MenuSnapshot,
                         MenuPrintSnapshot, MenuEmailSnapshot, MenuRecord})
            SetMenuAction(type, true);
        QAction* channels = menu->FindAction(MenuSwitchChannel);
        // Channel switching is enabled only when its submenu has entries.
        SetMenuAction(MenuSwitchChannel, channels && channels->menu() && !channels->menu()->isEmpty());
        SetMenuActionVisible(MenuFishEyeExpansion, true);
        SetMenuAction(MenuFishEyeExpansion, true);
    }
    // Set through SetStateValue, so the sound-control event is emitted when SetValue accepts the
    // value.
    SetStateValue(SoundEnabled, true);
    UpdateFileActions();
    Q_EMIT SignalPlaySpeedChanged(GetPlaybackSpeed());
}

void CBaseCameraPlaybackController::UpdatePauseState()
{
    // Does nothing unless the library reports paused.
    if (!m_pPlayback->IsPause())
        return;
    SetValue(ReversePlayVisible, GetPlaybackAbility().IsSupportReversePlay());
    SetValue(ReversePlayEnabled, true);
    SetValue(PlayVisible, true);
    SetValue(PlayEnabled, true);
    SetValue(PauseVisible, false);
    SetValue(PauseEnabled, false);
    SetValue(StopEnabled, true);
    SetValue(FrameEnabled, false);
    SetValue(ReverseFrameEnabled, false);
    if (Menu()) {
        UpdateSpeedState();
        for (int type : {MenuZoom, MenuPrecisePosition, MenuSnapshot, MenuPrintSnapshot, MenuEmailSnapshot,
                         MenuRecord})
            SetMenuAction(type, true);
    }
}

void CBaseCameraPlaybackController::UpdateFrameState()
{
    // Runs only during stepping: a backward step enables ReverseFrame, a forward step enables
    // Frame.
    if (!m_pPlayback->IsFrame())
        return;
    const bool bwd = m_pPlayback->IsReversePlaybacking();
    SetValue(ReversePlayVisible, GetPlaybackAbility().IsSupportReversePlay());
    SetValue(ReversePlayEnabled, true);
    SetValue(PlayVisible, true);
    SetValue(PlayEnabled, true);
    SetValue(PauseVisible, false);
    SetValue(PauseEnabled, false);
    SetValue(StopEnabled, true);
    SetValue(FrameEnabled, !bwd);
    SetValue(ReverseFrameEnabled, bwd);
    // Unlike the other states, these menu calls are not guarded by a Menu check; SetMenuAction
    // does nothing when there is no menu.
    UpdateSpeedState();
    for (int type :
         {MenuZoom, MenuPrecisePosition, MenuSnapshot, MenuPrintSnapshot, MenuEmailSnapshot, MenuRecord})
        SetMenuAction(type, true);
}

// Opening or reopening: every play control except Stop is disabled and sound is off. SoundEnabled
// is set directly, so no sound-control event is sent here.
void CBaseCameraPlaybackController::UpdateConnectingState()
{
    SetValue(ReversePlayEnabled, false);
    SetValue(PlayEnabled, false);
    SetValue(PauseEnabled, false);
    SetValue(StopEnabled, true);
    SetValue(FrameEnabled, false);
    SetValue(ReverseFrameEnabled, false);
    SetValue(FastEnabled, false);
    SetValue(SlowEnabled, false);
    SetValue(SoundEnabled, false);
    SetMenuAction(MenuDownload, true);
    SetMenuAction(MenuTagControl, false);
    SetMenuAction(MenuFishEyeExpansion, false);
}

void CBaseCameraPlaybackController::ResetStoppedState()
{
    // Skipped while the library still plays or aborts, so callers may run it after any stop
    // attempt.
    if (m_pPlayback->IsPlaybacking() || m_pPlayback->IsAbortToPlayback())
        return;
    // The library no longer draws the window.
    Mediafen::SetLibraryDrawing(m_pDisplayWindow.data(), false);
    // The play buttons follow whether params are still set, so after ClearPlayback's DisableParams
    // both stay disabled.
    const bool enabled = m_pPlayback->IsEnable();
    SetValue(ReversePlayVisible, GetPlaybackAbility().IsSupportReversePlay());
    SetValue(ReversePlayEnabled, enabled);
    SetValue(PlayVisible, true);
    SetValue(PlayEnabled, enabled);
    SetValue(ReverseFrameVisible, false);
    SetValue(ReverseFrameEnabled, false);
    SetValue(FrameVisible, false);
    SetValue(FrameEnabled, false);
    SetValue(FastVisible, true);
    SetValue(SlowVisible, true);
    SetValue(PauseVisible, false);
    SetValue(PauseEnabled, false);
    SetValue(StopEnabled, false);
    if (CPlaybackMenuManager* menu = Menu()) {
        UpdateSpeedState();
        for (int type : {MenuZoom, MenuQuickAddTag, MenuCustomAddTag, MenuPrecisePosition, MenuSnapshot,
                         MenuPrintSnapshot, MenuEmailSnapshot, MenuRecord, MenuSwitchChannel,
                         MenuFishEyeExpansion})
            SetMenuAction(type, false);
        // The context menu is hidden on stop.
        menu->hide();
    }
    // Set through SetStateValue, so windows receive the sound-control event.
    SetStateValue(SoundEnabled, false);
    m_pOSDTimer->stop();
}

void CBaseCameraPlaybackController::UpdateSpeedState()
{
    // When not playing, both are disabled and their visibility is left unchanged.
    if (!m_pPlayback->IsPlaybacking()) {
        SetValue(FastEnabled, false);
        SetValue(SlowEnabled, false);
        return;
    }
    SetValue(FastVisible, true);
    SetValue(SlowVisible, true);
    if (m_pPlayback->IsPause() || m_pPlayback->IsFrame()) {
        SetValue(FastEnabled, false);
        SetValue(SlowEnabled, false);
        return;
    }
    const int speed = m_pPlayback->GetPlaybackSpeed();
    // Fast is disabled at speed 3 and Slow at -3; any speed in between keeps both enabled.
    SetValue(FastEnabled, speed != 3);
    SetValue(SlowEnabled, speed != -3);
}

void CBaseCameraPlaybackController::UpdateFileActions()
{
    CPlaybackMenuManager* menu = Menu();
    if (!menu)
        return;
    // Adding tags needs a running playback; tag control and tag editing stay enabled whenever a
    // menu is set.
    const bool playing = m_pPlayback->IsPlaybacking();
    SetMenuActionVisible(MenuTagControl, GetPlaybackAbility().IsSupportTag());
    SetMenuAction(MenuTagControl, true);
    SetMenuAction(MenuEditTag, true);
    SetMenuAction(MenuQuickAddTag, playing);
    SetMenuAction(MenuCustomAddTag, playing);
}

} // namespace CorvelPlayWindow
