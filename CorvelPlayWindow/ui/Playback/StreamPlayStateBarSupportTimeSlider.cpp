/*
 * Bottom bar of a display pane: a simplified time slider stacked over a stream play tool bar,
 * switched between mode 0 (live, tool bar only) and mode 1 (slider shown too). When the display's
 * controller is an instant playback controller, its OSD time moves the slider and its found files
 * become slider spans. A stop from it resets the first-update flag, and a slider click seeks it.
 * Each change that alters the height emits SignalChangedToolBarHeight so the owner can resize the
 * pane.
 */
#include <CorvelPlayWindow/ui/Playback/StreamPlayStateBarSupportTimeSlider.h>

#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/controller/Playback/InstantPlaybackController.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayToolBar.h>
#include <CorvelPlayWindow/ui/Playback/ParsePlaybackFile.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>

#include <CorvelGUIToolkit/TimeSlider.h>
#include <Rewindle/PlaybackFile.h>

#include <QDateTime>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace CorvelPlayWindow {

namespace {
// Matches the 20 that GetToolBarHeight reports for the tool bar alone.
constexpr int kBottomBarToolBarHeight = 20;
// Set at construction and again on the first time update after each stop.
constexpr int kBottomBarSpanType = 14;
} // namespace

CStreamPlayStateBarSupportTimeSlider::CStreamPlayStateBarSupportTimeSlider(CLiveViewMenuMgr* liveMenu,
                                                                           CPlaybackMenuManager* playbackMenu,
                                                                           CBasePlayDisplayWnd* playbackDisplay,
                                                                           QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("StreamPlayStateBarSupportTimeSlider"));
    // Null when there is no display or its controller is of another type; the controller signals
    // are then never connected, and slider clicks do nothing.
    if (playbackDisplay)
        m_pController = qobject_cast<CInstantPlaybackController*>(playbackDisplay->GetController());

    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pTimeSlider = new CorvelGUIToolkit::CMultiTimeSlider(this);
    m_pTimeSlider->SetShowSimplifyMode();
    m_pTimeSlider->SetSpanType(kBottomBarSpanType);
    // Fixed to the slider's own hint height, so the layout never stretches it.
    m_pTimeSlider->setFixedHeight(m_pTimeSlider->GetHintHeight());
    m_pTimeSlider->CloseSynTime();
    m_pLayout->addWidget(m_pTimeSlider);

    m_pToolBar = new CStreamPlayToolBar(liveMenu, playbackMenu, this);
    m_pToolBar->setFixedHeight(kBottomBarToolBarHeight);
    m_pToolBar->SetToolBarContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pToolBar);
    m_pLayout->setSpacing(0);
    // Live mode at first: only the tool bar.
    m_pTimeSlider->hide();

    // Connected only when the controller is an instant playback controller.
    if (m_pController) {
        connect(m_pController.data(), &CInstantPlaybackController::SignalUpdateOSDTime, this,
                &CStreamPlayStateBarSupportTimeSlider::OnUpdateTimeSlider);
        connect(m_pController.data(), &CInstantPlaybackController::SignalPlaybackStopped, this,
                &CStreamPlayStateBarSupportTimeSlider::OnStopPlayBack);
        connect(m_pController.data(), &CInstantPlaybackController::SignalSearchFileSucc, this,
                &CStreamPlayStateBarSupportTimeSlider::OnPhasePlaybackFile);
    }
    connect(m_pTimeSlider, &CorvelGUIToolkit::CTimeSlider::SignalMouseClick, this,
            &CStreamPlayStateBarSupportTimeSlider::OnTimeSliderClicked);
    connect(m_pToolBar, &CStreamPlayToolBar::SignalToolButtonPressed, this,
            &CStreamPlayStateBarSupportTimeSlider::SignalToolButtonPressed);
    // Watches slider presses; see eventFilter.
    m_pTimeSlider->installEventFilter(this);
}

CStreamPlayStateBarSupportTimeSlider::~CStreamPlayStateBarSupportTimeSlider() = default;

void CStreamPlayStateBarSupportTimeSlider::SetPlayMode(int mode, bool allowReverse)
{
    m_nMode = mode;
    // Any mode other than 1 hides the slider.
    m_pTimeSlider->setVisible(mode == 1);
    m_pToolBar->SetToolBarMode(mode, allowReverse);
    Q_EMIT SignalChangedToolBarHeight(GetToolBarHeight());
}

int CStreamPlayStateBarSupportTimeSlider::GetToolBarHeight() const
{
    // Mode 1 reports 44 with the tool bar and 24 without; the difference is the tool bar's 20.
    // Other modes report 20 or 0.
    const bool shown = CClientServices::IsShowPlayWindowToolbar();
    if (m_nMode == 1)
        return shown ? 44 : 24;
    return shown ? 20 : 0;
}

bool CStreamPlayStateBarSupportTimeSlider::IsMouseEnterExtend() const
{
    return m_pToolBar->IsMouseEnterExtend();
}

void CStreamPlayStateBarSupportTimeSlider::SetTimeRange(const QDate& from, const QDate& to)
{
    // Reset first, so state from the previous range does not carry over.
    m_pTimeSlider->Reset();
    m_pTimeSlider->SetTimeRange(from, to);
}

void CStreamPlayStateBarSupportTimeSlider::UpdateToolBarVisible()
{
    m_pToolBar->setVisible(CClientServices::IsShowPlayWindowToolbar());
    Q_EMIT SignalChangedToolBarHeight(GetToolBarHeight());
}

bool CStreamPlayStateBarSupportTimeSlider::HideToolBarIfDisabled()
{
    // True when the client setting shows the tool bar, and nothing changes. Otherwise the tool bar
    // is hidden, the new height is reported, and the result is false.
    if (CClientServices::IsShowPlayWindowToolbar())
        return true;
    m_pToolBar->hide();
    Q_EMIT SignalChangedToolBarHeight(GetToolBarHeight());
    return false;
}

void CStreamPlayStateBarSupportTimeSlider::OnUpdateTimeSlider(time_t time)
{
    m_pTimeSlider->SetPlayTime(0, time, false);
    if (!m_bFirstUpdate)
        return;
    m_bFirstUpdate = false;
    m_pTimeSlider->SetSpanType(kBottomBarSpanType);
    m_pTimeSlider->SetCurrentTime(QDateTime::fromSecsSinceEpoch(time));
}

void CStreamPlayStateBarSupportTimeSlider::OnStopPlayBack()
{
    // The next OSD time then counts as a first update again.
    m_bFirstUpdate = true;
    // In live mode this re-applies the live layout and reports the height; in mode 1 only the flag
    // changes.
    if (m_nMode == 0)
        SetPlayMode(0, false);
}

void CStreamPlayStateBarSupportTimeSlider::OnTimeSliderClicked(time_t time)
{
    if (m_pController)
        m_pController->SetPlaybackTime(time);
}

void CStreamPlayStateBarSupportTimeSlider::OnPhasePlaybackFile()
{
    if (!m_pController)
        return;
    std::vector<Rewindle::CPlaybackFile*> files;
    m_pController->GetSearchFiles(files);
    QList<CorvelGUIToolkit::CTimeSlider::TimeSegmentParam> segments;
    for (const Rewindle::CPlaybackFile* file : files) {
        // Null entries give no span.
        if (!file)
            continue;
        CorvelGUIToolkit::CTimeSlider::TimeSegmentParam segment;
        segment.begin = QDateTime::fromSecsSinceEpoch(file->GetFileBegTime());
        segment.end = QDateTime::fromSecsSinceEpoch(file->GetFileEndTime());
        // Called with the file's begin and end already filled in.
        CParsePlaybackFile::GetFileSegment(file, segment);
        segments.append(segment);
    }
    // One line holds the spans.
    m_pTimeSlider->ClearTime();
    m_pTimeSlider->AddTime(segments, 0);
}

bool CStreamPlayStateBarSupportTimeSlider::eventFilter(QObject* watched, QEvent* event)
{
    // A press the slider does not take travels on to the frame, which
    // selects the pane.
    if (watched == m_pTimeSlider && event->type() == QEvent::MouseButtonPress)
        QWidget::mousePressEvent(static_cast<QMouseEvent*>(event));
    // The base result is passed back, so the slider still gets the press itself.
    return QFrame::eventFilter(watched, event);
}

} // namespace CorvelPlayWindow
