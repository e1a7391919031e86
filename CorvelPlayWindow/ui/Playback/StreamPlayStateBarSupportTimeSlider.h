#pragma once

#include <QDate>
#include <QFrame>
#include <QPointer>

#include <ctime>

class CLiveViewMenuMgr;
class CStreamPlayToolBar;
class QVBoxLayout;

namespace CorvelGUIToolkit {
class CMultiTimeSlider;
}

namespace CorvelPlayWindow {

class CBasePlayDisplayWnd;
class CInstantPlaybackController;
class CPlaybackMenuManager;

// The bottom bar of a live pane: the pane's tool bar, and above it, while
// the pane plays back in place, a time slider with the recordings found,
// the play time and click-to-play. Plug-in build only (instant playback).
class CStreamPlayStateBarSupportTimeSlider : public QFrame {
    Q_OBJECT

public:
    CStreamPlayStateBarSupportTimeSlider(CLiveViewMenuMgr* liveMenu, CPlaybackMenuManager* playbackMenu,
                                         CBasePlayDisplayWnd* playbackDisplay, QWidget* parent);
    ~CStreamPlayStateBarSupportTimeSlider() override;

    // 0 live, 1 playback; allowReverse offers the reverse-play buttons.
    void SetPlayMode(int mode, bool allowReverse);
    int GetPlayMode() const { return m_nMode; }
    int GetToolBarHeight() const;
    bool IsMouseEnterExtend() const;
    void SetTimeRange(const QDate& from, const QDate& to);
    void UpdateToolBarVisible();
    bool HideToolBarIfDisabled();

    CorvelGUIToolkit::CMultiTimeSlider* GetTimeSlider() const { return m_pTimeSlider; }
    CStreamPlayToolBar* GetToolBar() const { return m_pToolBar; }

signals:
    void SignalChangedToolBarHeight(int height);
    void SignalToolButtonPressed();

public slots:
    void OnUpdateTimeSlider(time_t time);
    void OnStopPlayBack();
    void OnTimeSliderClicked(time_t time);
    void OnPhasePlaybackFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* m_pLayout = nullptr;
    CorvelGUIToolkit::CMultiTimeSlider* m_pTimeSlider = nullptr;
    CStreamPlayToolBar* m_pToolBar = nullptr;
    int m_nMode = 0;
    bool m_bFirstUpdate = true;
    QPointer<CInstantPlaybackController> m_pController;
};

} // namespace CorvelPlayWindow
