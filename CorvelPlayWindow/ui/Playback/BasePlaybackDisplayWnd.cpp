/*
 * Turns playback menu choices into calls on the window's camera playback controller. SetController
 * hands the controller this window and the menu, resets the zoom on each file switch and ends all
 * drawing on each stop. SetPlaybackMenu keeps one live menu connection. Play and reverse play pick
 * between starting, resuming and returning to normal speed by the controller's state, and seeking
 * goes through the synchronous playback coordinator while it is active. In plugin builds, tags are
 * added and edited through the search controller.
 */
#include <CorvelPlayWindow/ui/Playback/BasePlaybackDisplayWnd.h>

#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/controller/Playback/PlaybackAbilityManager.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>
#include <CorvelPlayWindow/ui/PlayWnd/DigitalZoomDelegate.h>

#include <CorvelGUIToolkit/PrintCaptureDialog.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/WarningDlg.h>

#if LW_PLAYWINDOW_PLUGIN
#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>
#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackEditTag.h>

#include <CorvelGUIToolkit/TagEditDialog.h>
#endif

#include <QAction>
#include <QDateTime>

namespace CorvelPlayWindow {
namespace {

// Draw type of the digital zoom: toggled from the menu and reset on each file switch.
constexpr int kPlaybackDisplayZoom = 1;
// Reverse play from idle starts at the end of all recordings: the largest
// unsigned 32-bit time.
constexpr std::time_t kReverseFromEnd = static_cast<std::time_t>(4294967295LL);
// Used both to show tag times and to parse them back in OnAddCustomTag, so the two directions must
// match.
const QString kPlaybackDisplayTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

CSyncPlaybackCoordinator::~CSyncPlaybackCoordinator() = default;

CBasePlaybackDisplayWnd::CBasePlaybackDisplayWnd(QWidget* parent) : CBasePlayDisplayWnd(parent)
{
    // Registered under these names for queued signals that carry them.
    qRegisterMetaType<PlaybackMenuParam>("CorvelPlayWindow::PlaybackMenuParam");
    qRegisterMetaType<time_t>("time_t");
    AddDrawDelegate(new CDigitalZoomDelegate(this));
}

CBasePlaybackDisplayWnd::CBasePlaybackDisplayWnd(QWidget* playbackMenu, QWidget* parent)
    : CBasePlaybackDisplayWnd(parent)
{
    SetPlaybackMenu(playbackMenu);
}

CBasePlaybackDisplayWnd::~CBasePlaybackDisplayWnd() = default;

CBaseCameraPlaybackController* CBasePlaybackDisplayWnd::PlaybackController() const
{
    return qobject_cast<CBaseCameraPlaybackController*>(GetController());
}

void CBasePlaybackDisplayWnd::SetController(QObject* controller)
{
    CBasePlayDisplayWnd::SetController(controller);
    CBaseCameraPlaybackController* playback = PlaybackController();
    // A non-null controller of another type trips the assertion and a null one passes it; both
    // skip the wiring, after the base class has already stored the controller.
    if (!CORVELPLAYWND_ASSERT(controller == nullptr || playback != nullptr) || !playback)
        return;
    playback->SetDisplayWindow(this);
    playback->SetPlaybackMenu(m_pPlaybackMenu.data());
    connect(playback, &CBaseCameraPlaybackController::SignalSwitchFile, this,
            [this] { ResetDraw(kPlaybackDisplayZoom); });
    connect(playback, &CBaseCameraPlaybackController::SignalPlaybackStopped, this,
            &CBasePlaybackDisplayWnd::OnCloseAllDraw);
}

void CBasePlaybackDisplayWnd::SetPlaybackMenu(QWidget* menu)
{
    auto* playbackMenu = qobject_cast<CPlaybackMenuManager*>(menu);
    if (!playbackMenu)
        return;
    // Drops the previous menu's connection so only the current menu triggers this window; a widget
    // that is not a playback menu changes nothing.
    disconnect(m_menuConnection);
    SetMenu(playbackMenu);
    m_pPlaybackMenu = playbackMenu;
    m_menuConnection = connect(playbackMenu, &CPlaybackMenuManager::SignalPlaybackMenuTriggered, this,
                               &CBasePlaybackDisplayWnd::OnBasePlaybackDisplayMenu);
    if (CBaseCameraPlaybackController* playback = PlaybackController())
        playback->SetPlaybackMenu(playbackMenu);
}

void CBasePlaybackDisplayWnd::SetSyncPlaybackController(QObject* coordinator)
{
    // An object of another type, or null, clears the coordinator.
    m_pSyncCoordinator = qobject_cast<CSyncPlaybackCoordinator*>(coordinator);
}

CPlaybackMenuManager* CBasePlaybackDisplayWnd::GetPlaybackMenu() const
{
    return m_pPlaybackMenu.data();
}

QWidget* CBasePlaybackDisplayWnd::GetEditTagDialog() const
{
    return m_pEditTag.data();
}

void CBasePlaybackDisplayWnd::paintEvent(QPaintEvent* event)
{
    // While playing, the controller refreshes the picture before the base class paints.
    if (CBaseCameraPlaybackController* playback = PlaybackController(); playback && playback->IsPlaybacking())
        playback->RefreshPlay();
    CBasePlayDisplayWnd::paintEvent(event);
}

void CBasePlaybackDisplayWnd::OnBasePlaybackDisplayMenu(CorvelPlayWindow::PlaybackMenuParam param)
{
    CBaseCameraPlaybackController* controller = PlaybackController();
    if (!controller)
        return;
    switch (param.type) {
    case MenuReversePlay:
        ReversePlay(controller);
        break;
    case MenuPlay:
        // A refused synchronous-playback check leaves the playback state unchanged.
        if (PassSyncPlaybackCheck(controller))
            Play(controller);
        break;
    case MenuPause:
        controller->Pause(!controller->IsPause());
        break;
    case MenuStop:
        controller->StopPlayback();
        break;
    case MenuFast:
        controller->Fast();
        break;
    case MenuSlow:
        controller->Slow();
        break;
    case MenuReverseFrame:
    // Both frame entries step the same way, through Frame.
    case MenuSingleFrame:
        controller->Frame();
        break;
    case MenuZoom:
        if (IsDrawing(kPlaybackDisplayZoom))
            StopDraw(kPlaybackDisplayZoom);
        else
            StartDraw(kPlaybackDisplayZoom);
        break;
    case MenuQuickAddTag:
        // kPluginBuild gates the tag entries; InsertTag does nothing outside plugin builds anyway.
        if (kPluginBuild)
            InsertTag(controller->GetOSDTime(), tr("Important Fragment"));
        break;
    case MenuCustomAddTag:
        if (kPluginBuild && controller->IsPlaybacking())
            AddCustomTag(controller);
        break;
    case MenuEditTag:
        if (kPluginBuild)
            ShowEditTag();
        break;
    case MenuPrecisePosition: {
        // Seconds since the epoch; while synchronous playback is on, the coordinator takes the
        // time instead of this controller.
        const std::time_t time = static_cast<std::time_t>(param.time.toSecsSinceEpoch());
        if (m_pSyncCoordinator && m_pSyncCoordinator->IsSyncPlayback())
            m_pSyncCoordinator->SetSyncPlaybackTime(time);
        else
            controller->SetPlaybackTime(time);
        break;
    }
    case MenuSnapshot:
        Snapshot(controller, false);
        break;
    case MenuPrintSnapshot:
        Snapshot(controller, true);
        break;
    case MenuRecord:
        if (controller->IsClips())
            controller->StopClips();
        else
            controller->StartClips();
        break;
    case MenuSound:
        if (controller->IsOpenSound())
            controller->CloseSound();
        else
            controller->OpenSound();
        break;
    default:
        break;
    }
}

bool CBasePlaybackDisplayWnd::PassSyncPlaybackCheck(CBaseCameraPlaybackController* controller)
{
    if (!m_pSyncCoordinator || !m_pSyncCoordinator->IsSyncPlayback())
        return true;
    // The question appears only when synchronous playback is on and the camera cannot take part.
    // An answer of 0 refuses the play; any other answer stops synchronous playback and lets the
    // play go ahead.
    if (CPlaybackAbilityManager::Instance()->IsSupportSyncPlayback(controller->GetCameraStruct()))
        return true;
    const QString text =
        tr("The camera is not support synchronous playback.") + tr("Do you want to stop synchronous playback?");
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), text, this) == 0)
        return false;
    // The question ran a modal loop: the coordinator may be gone.
    if (m_pSyncCoordinator)
        m_pSyncCoordinator->StopSyncPlayback();
    return true;
}

void CBasePlaybackDisplayWnd::Play(CBaseCameraPlaybackController* controller)
{
    // Reverse is checked first, so a paused reverse playback turns forward at the shown time
    // rather than resuming backwards. A paused forward playback resumes, a running forward one
    // returns to normal speed, and an idle one starts from time 0.
    if (controller->IsReversePlaybacking())
        controller->StartSequencePlayback(controller->GetOSDTime());
    else if (controller->IsPause())
        controller->Pause(false);
    else if (controller->IsSequencePlaybacking())
        controller->Normal();
    else
        controller->StartSequencePlayback(0);
}

void CBasePlaybackDisplayWnd::ReversePlay(CBaseCameraPlaybackController* controller)
{
    // Mirror of Play: forward turns backward at the shown time, a pause resumes, a running reverse
    // returns to normal speed, and idle starts from kReverseFromEnd.
    if (controller->IsSequencePlaybacking())
        controller->StartReversePlayback(controller->GetOSDTime());
    else if (controller->IsPause())
        controller->Pause(false);
    else if (controller->IsReversePlaybacking())
        controller->Normal();
    else
        controller->StartReversePlayback(kReverseFromEnd);
}

void CBasePlaybackDisplayWnd::Snapshot(CBaseCameraPlaybackController* controller, bool print)
{
    if (!controller->Snapshot())
        return;
    // The controller has shown the picture at the bottom right already; a
    // second notice of the same picture would only cover the first.
    if (!print)
        return;
    std::string path;
    controller->GetLastSnapshotPath(path);
    const QString picture = CorvelGUIToolkit::ConvertToUnicode(path);
    // Modal print dialog showing the camera name and the current wall-clock time, not the playback
    // time.
    CorvelGUIToolkit::CPrintCaptureDialog dialog(this);
    dialog.SetName(QString::fromStdString(controller->GetCameraStruct().cameraName));
    dialog.SetTime(QDateTime::currentDateTime().toString(kPlaybackDisplayTimeFormat));
    dialog.SetPixmapPath(picture);
    dialog.LoadPrint();
    dialog.exec();
}

void CBasePlaybackDisplayWnd::InsertTag(std::time_t time, const QString& name)
{
#if LW_PLAYWINDOW_PLUGIN
    auto* controller = qobject_cast<CBaseCameraWithSearchController*>(GetController());
    // A negative time, which OnAddCustomTag passes for text it cannot parse, inserts nothing; so
    // does a controller without search support.
    if (!controller || time < 0)
        return;
    auto* labels = qobject_cast<CSearchLabelFileController*>(controller->GetLabelSearchController());
    if (labels)
        labels->InsertLabelFile(time, CorvelGUIToolkit::ConvertFromUnicode(name));
#else
    (void)time;
    (void)name;
#endif
}

void CBasePlaybackDisplayWnd::AddCustomTag(CBaseCameraPlaybackController* controller)
{
#if LW_PLAYWINDOW_PLUGIN
    // Paused already: asking again would be refused and reported as a
    // failed playback, so the state is only changed (and restored) when
    // it was playing.
    const bool paused = controller->IsPause();
    if (!paused)
        controller->Pause(true);
    CorvelGUIToolkit::CTagEditDialog dialog(this);
    dialog.SetTitle(tr("Add Custom Tag"));
    dialog.SetTagTime(QDateTime::fromSecsSinceEpoch(controller->GetOSDTime()).toString(kPlaybackDisplayTimeFormat));
    dialog.SetInputText(tr("Important Fragment"));
    // Each save in the dialog inserts a tag through OnAddCustomTag.
    connect(&dialog, &CorvelGUIToolkit::CTagEditDialog::SignalSaveInput, this,
            &CBasePlaybackDisplayWnd::OnAddCustomTag);
    // The modal loop may delete the controller, so it is resumed only through this guard.
    QPointer<CBaseCameraPlaybackController> alive(controller);
    dialog.exec();
    if (alive && !paused)
        alive->Pause(false);
#else
    (void)controller;
#endif
}

void CBasePlaybackDisplayWnd::OnAddCustomTag(const QString& time, const QString& name)
{
    // A time that does not read as one inserts nothing.
    const QDateTime at = QDateTime::fromString(time, kPlaybackDisplayTimeFormat);
    InsertTag(at.isValid() ? static_cast<std::time_t>(at.toSecsSinceEpoch()) : -1, name);
}

void CBasePlaybackDisplayWnd::ShowEditTag()
{
#if LW_PLAYWINDOW_PLUGIN
    // The editor is created once and afterwards only shown again; without a search controller
    // nothing opens.
    if (!m_pEditTag) {
        auto* controller = qobject_cast<CBaseCameraWithSearchController*>(GetController());
        if (!controller)
            return;
        auto* editor = new CPlaybackEditTag(controller->GetLabelSearchController(), this);
        m_pEditTag = editor;
        connect(editor, &CPlaybackEditTag::SignalSetPlaybackTime, this, &CBasePlaybackDisplayWnd::OnSetPlaybackTime);
        // The editor goes out of sight when its menu entry is withdrawn.
        if (QAction* action = m_pPlaybackMenu ? m_pPlaybackMenu->FindAction(MenuEditTag) : nullptr) {
            // Any earlier watch on the action is dropped, so the slot runs once per change.
            disconnect(m_editTagActionConnection);
            m_editTagActionConnection =
                connect(action, &QAction::changed, this, &CBasePlaybackDisplayWnd::OnEditTagActionChanged);
        }
    }
    m_pEditTag->show();
#endif
}

void CBasePlaybackDisplayWnd::OnEditTagActionChanged()
{
    if (!kPluginBuild || !m_pEditTag || !m_pPlaybackMenu)
        return;
    const QAction* action = m_pPlaybackMenu->FindAction(MenuEditTag);
    // Only hides: enabling the entry again does not bring the editor back.
    if (action && !action->isEnabled())
        m_pEditTag->hide();
}

void CBasePlaybackDisplayWnd::OnSetPlaybackTime(time_t time)
{
#if LW_PLAYWINDOW_PLUGIN
    // Only a controller with search support can seek here; other controllers ignore the editor's
    // time.
    if (auto* controller = qobject_cast<CBaseCameraWithSearchController*>(GetController()))
        controller->SetPlaybackTime(time);
#else
    (void)time;
#endif
}

} // namespace CorvelPlayWindow
