// The live pane's playback parts in the plug-in build: the bottom bar with
// its time slider and, with instant playback on, the instant-playback window.
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

#include <CorvelPlayWindow/ui/LiveView/LiveViewTitleWnd.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayToolBar.h>
#include <CorvelPlayWindow/ui/Playback/InstantPlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>
#include <CorvelPlayWindow/ui/Playback/StreamPlayStateBarSupportTimeSlider.h>

#include <QDateTime>
#include <QScopedValueRollback>

using CorvelPlayWindow::CInstantPlaybackDisplayWnd;
using CorvelPlayWindow::CStreamPlayStateBarSupportTimeSlider;

// The instant-playback window is built only when m_bInstantPlayback is set. The bottom bar is
// always built, and it receives m_pInstantWnd, which stays null when instant playback is off.
// Every Instant* method below checks that pointer.
void CStreamPlayWindow::CreatePlaybackParts()
{
    if (m_bInstantPlayback) {
        m_pInstantWnd = new CInstantPlaybackDisplayWnd(m_pPlaybackMenu, this);
        m_pInstantView = m_pInstantWnd;
        SetDisplaySetup(m_pInstantWnd);
        m_pInstantWnd->hide();
        // Stacking under the title window keeps the title strip above the playback picture when
        // both are visible.
        m_pInstantWnd->stackUnder(m_pTitleWnd);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalPlaybackStarted, this,
                &CStreamPlayWindow::OnPlaybackStarted);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalPlaybackStopped, this,
                &CStreamPlayWindow::OnPlaybackStopped);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalStartPlaybackFailed, this,
                &CStreamPlayWindow::OnPlaybackFailed);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalSoundChanged, this,
                &CStreamPlayWindow::OnPlaybackSoundOpened);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalSoundValueChanged, this,
                &CStreamPlayWindow::OnPlaybackSoundValueChanged);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalRecordChanged, this,
                &CStreamPlayWindow::OnPlaybackRecord);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalPlaySpeedChanged, this,
                &CStreamPlayWindow::OnPlaybackSpeedChanged);
        connect(m_pInstantWnd, &CInstantPlaybackDisplayWnd::SignalScaleTypeChanged, this,
                &CStreamPlayWindow::OnPlaybackResolutionChanged);
    }
    // Built after the optional instant window, so the bar gets either a live pointer or null,
    // never an unset one.
    m_pBottomBar = new CStreamPlayStateBarSupportTimeSlider(m_pLiveMenu, m_pPlaybackMenu, m_pInstantWnd, this);
    m_pBarView = m_pBottomBar;
    // Mode 0 is the one SetBarPlayMode uses for live (not playback), so the bar starts in live
    // mode with reverse off.
    m_pBottomBar->SetPlayMode(0, false);
    connect(m_pBottomBar, &CStreamPlayStateBarSupportTimeSlider::SignalChangedToolBarHeight, this,
            &CStreamPlayWindow::OnChangedToolBarHeight);
    connect(m_pBottomBar, &CStreamPlayStateBarSupportTimeSlider::SignalToolButtonPressed, this,
            &CStreamPlayWindow::OnToolBarButtonPressed);
    // The filter sends the bar's events through this window's eventFilter. Mouse tracking delivers
    // move events even with no button held, which lets the pane follow the pointer over the bar.
    m_pBottomBar->installEventFilter(this);
    m_pBottomBar->setMouseTracking(true);
    // Stays hidden until BarShowToolBar(true) shows it.
    m_pBottomBar->hide();
}

void CStreamPlayWindow::SetBarPlayMode(bool playback, bool allowReverse)
{
    // The bool is mapped to the bar's mode number: true gives 1 and false gives 0.
    if (m_pBottomBar)
        m_pBottomBar->SetPlayMode(playback ? 1 : 0, allowReverse);
}

int CStreamPlayWindow::BarToolBarHeight() const
{
    return m_pBottomBar ? m_pBottomBar->GetToolBarHeight() : 0;
}

bool CStreamPlayWindow::BarMouseInExtension() const
{
    return m_pBottomBar && m_pBottomBar->IsMouseEnterExtend();
}

void CStreamPlayWindow::BarShowToolBar(bool show)
{
    // The bar reports its new height, which places it and may show it again.
    if (!m_pBottomBar || m_bShowingToolBar)
        return;
    // The rollback sets m_bShowingToolBar to true and restores its earlier value on return. Any
    // nested BarShowToolBar call made while the bar reports its height therefore returns at once
    // instead of recursing.
    const QScopedValueRollback<bool> guard(m_bShowingToolBar, true);
    if (show) {
        // Visibility inside the bar is refreshed before showing. Raising the bar puts it above its
        // siblings, such as the instant window.
        m_pBottomBar->UpdateToolBarVisible();
        m_pBottomBar->show();
        m_pBottomBar->raise();
    } else {
        m_pBottomBar->HideToolBarIfDisabled();
        m_pBottomBar->hide();
    }
}

// Each second count is turned into a calendar date, and the time of day is dropped. A begin and an
// end on the same day give the same date twice.
void CStreamPlayWindow::BarSetDateRange(std::time_t begin, std::time_t end)
{
    if (m_pBottomBar)
        m_pBottomBar->SetTimeRange(QDateTime::fromSecsSinceEpoch(begin).date(),
                                   QDateTime::fromSecsSinceEpoch(end).date());
}

// False when there is no instant window. Otherwise it is the window's own result for the camera,
// the range begin to end, and the start point from.
bool CStreamPlayWindow::InstantStart(tessel::ICamera* camera, std::time_t begin, std::time_t end, std::time_t from)
{
    return m_pInstantWnd && m_pInstantWnd->StartInstantPlayback(camera, begin, end, from);
}

void CStreamPlayWindow::InstantStop()
{
    if (m_pInstantWnd)
        m_pInstantWnd->StopInstantPlayback();
}

bool CStreamPlayWindow::InstantIsPlaying() const
{
    return m_pInstantWnd && m_pInstantWnd->IsSequencePlaybacking();
}

// Without an instant window, width and height are left as they were.
bool CStreamPlayWindow::InstantPictureSize(unsigned& width, unsigned& height) const
{
    return m_pInstantWnd && m_pInstantWnd->GetPictureSize(width, height);
}

// 0 stands in for the speed when there is no instant window. InstantGetVolume does the same for
// the volume.
int CStreamPlayWindow::InstantSpeed() const
{
    return m_pInstantWnd ? m_pInstantWnd->GetPlaybackSpeed() : 0;
}

bool CStreamPlayWindow::InstantReverse() const
{
    return m_pInstantWnd && m_pInstantWnd->IsSupportReversePlay();
}

bool CStreamPlayWindow::InstantIsRecording() const
{
    return m_pInstantWnd && m_pInstantWnd->IsClips();
}

bool CStreamPlayWindow::InstantIsOpenSound() const
{
    return m_pInstantWnd && m_pInstantWnd->IsOpenSound();
}

bool CStreamPlayWindow::InstantOpenSound()
{
    return m_pInstantWnd && m_pInstantWnd->OpenSound();
}

void CStreamPlayWindow::InstantCloseSound()
{
    if (m_pInstantWnd)
        m_pInstantWnd->CloseSound();
}

bool CStreamPlayWindow::InstantSetVolume(unsigned short volume)
{
    return m_pInstantWnd && m_pInstantWnd->SetVolume(volume);
}

unsigned short CStreamPlayWindow::InstantGetVolume() const
{
    return m_pInstantWnd ? m_pInstantWnd->GetVolume() : 0;
}
