#pragma once

#include <CorvelPlayWindow/ui/Playback/PlaybackControlToolBar.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndContainer.h>
#include <CorvelPlayWindow/ui/PlayWnd/SingleStreamPlayWnd.h>

#include <QMap>
#include <QPointer>

#include <ctime>
#include <vector>

namespace Rewindle {
class CPlaybackFile;
}

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

class CPlaybackWindow;

// Up to sixteen cameras played side by side, in a grid that fits them.
class CMultiWndPlaybackWidget : public CBasePlayWndContainer {
    Q_OBJECT

public:
    static constexpr int kMaxPlaybackWindows = 16;

    explicit CMultiWndPlaybackWidget(QWidget* parent = nullptr);
    ~CMultiWndPlaybackWidget() override;

    // False for more than sixteen cameras, before the grid changes. Null
    // cameras are skipped; the others take the panes in map order.
    bool StartPlayback(const QMap<tessel::ICamera*, std::vector<Rewindle::CPlaybackFile*>>& cameraFiles,
                       std::time_t start);
    bool StopAllPlayback();
    void ResetAllPlayback();
};

// One playback pane with the playback control tool bar under it; the tool
// bar's commands take the pane's one command path.
class CSingleWndPlaybackWidget : public CSingleStreamPlayWnd {
    Q_OBJECT

public:
    explicit CSingleWndPlaybackWidget(QWidget* parent = nullptr);
    ~CSingleWndPlaybackWidget() override;

    bool StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                       std::time_t start);
    bool StopPlayback();
    bool IsPlaying();
    void ResetPlayback();
    // -1 without a pane.
    std::time_t GetOSDTime();
    void AddToolButton(QWidget* button);

    CPlaybackWindow* GetPlaybackWindow() const;
    CPlaybackControlToolBar* GetControlToolBar() const { return m_pToolBar.data(); }

Q_SIGNALS:
    void SignalPlaybackStarted();
    void SignalPlaybackStopped();

public Q_SLOTS:
    void OnPlayControlCommand(int command);
    void OnPlaySpeedChanged(int speed);

private:
    QPointer<CPlaybackControlToolBar> m_pToolBar;
};

} // namespace CorvelPlayWindow
