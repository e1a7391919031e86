/*
 * Builds two playback containers: a grid of sixteen playback panes that plays one camera per pane,
 * and a single pane with a playback control tool bar under it. The grid is filled up front;
 * StartPlayback asks the layout manager for a layout sized to the camera count, then hands each
 * non-null camera's files to the next pane in map order. The single widget forwards its pane's
 * start and stop signals. It ties the pane controller's state keys to the tool-bar buttons and
 * sends each tool-bar command to the display widget as a PlaybackMenuParam, the same slot the
 * playback menu feeds.
 */
#include <CorvelPlayWindow/ui/Playback/PlaybackWidgets.h>

#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackControlToolBar.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuParam.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>

#include <CorvelGUIToolkit/WidgetLayoutMgr.h>

#include <QSignalMapper>

#include <algorithm>

namespace CorvelPlayWindow {
namespace {

// Candidate layout types handed as they stand to GetSuitableLayoutType, which picks the grid from
// among them.
const QList<int> kMultiPlaybackSplits = {1,   2,   3,   4,   5,   7,   8,   100, 101,
                                         102, 103, 104, 105, 201, 202, 203, 204, 205};

// One link from a controller state key to a property of a tool-bar button; command finds the
// button through the tool bar's signal mapper.
struct ControlBinding {
    int command;
    uint key;
    const char* property;
};

// The tool-bar buttons the controller's state keys enable or show.
const ControlBinding kSinglePlaybackBindings[] = {
    {MenuReversePlay, ReversePlayEnabled, "enabled"}, {MenuReversePlay, ReversePlayVisible, "visible"},
    {MenuPlay, PlayEnabled, "enabled"},               {MenuPlay, PlayVisible, "visible"},
    {MenuPause, PauseVisible, "visible"},             {MenuPause, PauseEnabled, "enabled"},
    {MenuStop, StopEnabled, "enabled"},               {MenuSingleFrame, FrameEnabled, "enabled"},
    {MenuReverseFrame, ReverseFrameEnabled, "enabled"}, {MenuFast, FastEnabled, "enabled"},
    {MenuSlow, SlowEnabled, "enabled"},               {MenuSound, SoundEnabled, "enabled"},
};

} // namespace

CMultiWndPlaybackWidget::CMultiWndPlaybackWidget(QWidget* parent) : CBasePlayWndContainer(parent)
{
    setObjectName(QStringLiteral("CMultiWndPlaybackWidget"));
    // All sixteen panes exist from the start, so StartPlayback only reuses them and never creates
    // panes.
    for (int i = 0; i < kMaxPlaybackWindows; ++i)
        AddPlayWnd(new CPlaybackWindow(this));
}

CMultiWndPlaybackWidget::~CMultiWndPlaybackWidget() = default;

bool CMultiWndPlaybackWidget::StartPlayback(
    const QMap<tessel::ICamera*, std::vector<Rewindle::CPlaybackFile*>>& cameraFiles, std::time_t start)
{
    const int count = cameraFiles.size();
    // Checked before the layout is touched, so a refused call leaves the current grid as it is;
    // past this point the std::min below always yields count.
    if (count > kMaxPlaybackWindows)
        return false;
    CorvelGUIToolkit::CWidgetLayoutMgr* layout = GetLayoutMgr();
    // For example, three cameras ask for the layout in the split list that suits 3 of 16 windows.
    layout->ReDisplay(layout->GetSuitableLayoutType(std::min(count, kMaxPlaybackWindows), kMaxPlaybackWindows,
                                                    kMultiPlaybackSplits),
                      QString());
    QVector<CBasePlayWnd*> panes;
    GetPlayWndList(panes);
    int next = 0;
    for (auto it = cameraFiles.cbegin(); it != cameraFiles.cend(); ++it) {
        // A null camera uses up no pane. For map {null, A, B}, A goes to pane 0 and B to pane 1;
        // cameras beyond the pane count are dropped.
        if (!it.key() || next >= panes.size())
            continue;
        if (auto* pane = qobject_cast<CPlaybackWindow*>(panes[next])) {
            pane->StartPlayback(it.key(), it.value(), start);
            ++next;
        }
    }
    // True once the grid is set, whatever each pane's StartPlayback returned.
    return true;
}

bool CMultiWndPlaybackWidget::StopAllPlayback()
{
    QVector<CBasePlayWnd*> panes;
    GetPlayWndList(panes);
    for (CBasePlayWnd* wnd : panes) {
        if (auto* pane = qobject_cast<CPlaybackWindow*>(wnd))
            pane->StopPlayback();
    }
    return true;
}

void CMultiWndPlaybackWidget::ResetAllPlayback()
{
    QVector<CBasePlayWnd*> panes;
    GetPlayWndList(panes);
    for (CBasePlayWnd* wnd : panes) {
        if (auto* pane = qobject_cast<CPlaybackWindow*>(wnd))
            pane->ResetPlayback();
    }
}

CSingleWndPlaybackWidget::CSingleWndPlaybackWidget(QWidget* parent) : CSingleStreamPlayWnd(parent)
{
    setObjectName(QStringLiteral("CSingleWndPlaybackWidget"));
    // The first argument 0 means the pane's display gets no tool bar of its own; the control tool
    // bar below takes that role.
    auto* pane = new CPlaybackWindow(0, this);
    connect(pane, &CPlaybackWindow::SignalPlaybackStarted, this, &CSingleWndPlaybackWidget::SignalPlaybackStarted);
    connect(pane, &CPlaybackWindow::SignalPlaybackStopped, this, &CSingleWndPlaybackWidget::SignalPlaybackStopped);
    connect(pane, &CPlaybackWindow::SignalPlaySpeedChanged, this, &CSingleWndPlaybackWidget::OnPlaySpeedChanged);
    SetPlayWnd(pane);

    m_pToolBar = new CPlaybackControlToolBar(this);
    AddWidget(m_pToolBar.data());
    // mapping(command) gives the button the tool bar registered for that command. The pane's
    // controller then keeps that button's enabled or visible property equal to the state key, e.g.
    // PauseVisible drives the Pause button's visibility.
    QSignalMapper* mapper = m_pToolBar->GetSignalMapper();
    for (const ControlBinding& binding : kSinglePlaybackBindings)
        pane->AddDataMapping(binding.key, binding.property, mapper->mapping(binding.command));
    // Tool-bar clicks come back as command numbers, which are PlaybackMenuActionType values.
    connect(m_pToolBar.data(), &CPlaybackControlToolBar::SignalPlayControlCommand, this,
            &CSingleWndPlaybackWidget::OnPlayControlCommand);
}

CSingleWndPlaybackWidget::~CSingleWndPlaybackWidget() = default;

CPlaybackWindow* CSingleWndPlaybackWidget::GetPlaybackWindow() const
{
    return qobject_cast<CPlaybackWindow*>(GetPlayWndObject());
}

bool CSingleWndPlaybackWidget::StartPlayback(tessel::ICamera* camera,
                                             const std::vector<Rewindle::CPlaybackFile*>& files, std::time_t start)
{
    CPlaybackWindow* pane = GetPlaybackWindow();
    // False when there is no pane, otherwise whatever the pane reports.
    return pane && pane->StartPlayback(camera, files, start);
}

bool CSingleWndPlaybackWidget::StopPlayback()
{
    CPlaybackWindow* pane = GetPlaybackWindow();
    return pane && pane->StopPlayback();
}

bool CSingleWndPlaybackWidget::IsPlaying()
{
    CPlaybackWindow* pane = GetPlaybackWindow();
    return pane && pane->IsPlaying();
}

void CSingleWndPlaybackWidget::ResetPlayback()
{
    if (CPlaybackWindow* pane = GetPlaybackWindow())
        pane->ResetPlayback();
}

std::time_t CSingleWndPlaybackWidget::GetOSDTime()
{
    CPlaybackWindow* pane = GetPlaybackWindow();
    return pane ? pane->GetOSDTime() : -1;
}

void CSingleWndPlaybackWidget::AddToolButton(QWidget* button)
{
    // The QPointer is null once the tool bar has been destroyed, and the button is then dropped.
    if (m_pToolBar)
        m_pToolBar->AddToolButton(button);
}

void CSingleWndPlaybackWidget::OnPlayControlCommand(int command)
{
    CPlaybackWindow* pane = GetPlaybackWindow();
    // The command goes to the display widget, so without one there is nowhere to send it.
    if (!pane || !pane->GetDisplayWidget())
        return;
    // time stays invalid because tool-bar commands carry no moment; only precise positioning sets
    // it.
    PlaybackMenuParam param;
    param.type = command;
    // The slot is looked up by name at run time. With the default connection type it runs at once
    // when the display lives in this thread, so a tool-bar command and the matching menu entry
    // take the same path.
    QMetaObject::invokeMethod(pane->GetDisplayWidget(), "OnBasePlaybackDisplayMenu",
                              Q_ARG(CorvelPlayWindow::PlaybackMenuParam, param));
}

void CSingleWndPlaybackWidget::OnPlaySpeedChanged(int speed)
{
    // SpeedText gives "1/8x" for -3 up to "8x" for 3, and empty text outside that range.
    if (m_pToolBar)
        m_pToolBar->SetSpeedText(CPlaybackWindow::SpeedText(speed));
}

} // namespace CorvelPlayWindow
