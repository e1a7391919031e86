#pragma once

#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <vector>

class QLabel;
class QTimer;

namespace Rewindle {
class CPlaybackFile;
}

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

class CBaseCameraPlaybackController;
class CBasePlayDisplayWnd;

// One playback pane: its display window with the playback controller that
// renders into it, a time bar with the recording time shown, and a speed
// label ("SpeedLabel", 36 x 27, hidden at first).
class CPlaybackWindow : public QFrame {
    Q_OBJECT

public:
    explicit CPlaybackWindow(QWidget* parent = nullptr);
    // The playback stops before the window goes.
    ~CPlaybackWindow() override;

    void SetSpeedLabelVisible(bool visible);
    bool IsSpeedLabelVisible() const { return m_bSpeedLabelVisible; }
    // Null once it is gone.
    CBaseCameraPlaybackController* GetPlaybackController() const;
    // Plays the camera's files from `start` (seconds since 1970). False
    // without a controller or files, or when the controller refuses. The
    // camera adapter is used for as long as the playback runs.
    bool StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                       std::int64_t start);

    CBasePlayDisplayWnd* GetDisplayWnd() const { return m_pDisplay; }
    QLabel* GetTimeBar() const { return m_pTimeBar; }

private:
    void ShowTime(std::int64_t seconds);

    CBasePlayDisplayWnd* m_pDisplay = nullptr;
    QLabel* m_pTimeBar = nullptr;
    QLabel* m_pSpeedLabel = nullptr;
    QTimer* m_pTimeTimer = nullptr;
    QPointer<CBaseCameraPlaybackController> m_pController;
    bool m_bSpeedLabelVisible = false;
};

} // namespace CorvelPlayWindow
