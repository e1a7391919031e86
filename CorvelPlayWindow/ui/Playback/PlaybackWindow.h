#pragma once

#include <CorvelPlayWindow/ui/PlayWnd/BaseStreamPlayWnd.h>

#include <QPointer>

#include <ctime>
#include <vector>

class QLabel;
class QPushButton;

namespace CorvelGUIToolkit {
class CMultiTimeSlider;
}

namespace Rewindle {
class CPlaybackFile;
}

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

class CBaseCameraPlaybackController;
class CBasePlaybackDisplayWnd;

// One playback pane: its display window (which carries out the pane's
// commands), the playback menu, an optional tool bar of linked buttons, a
// time slider coloured by record type, and a speed label and close button in
// the top-right corner that show while the mouse is over a playing pane and
// the owner wants them.
class CPlaybackWindow : public CBaseStreamPlayWnd {
    Q_OBJECT

public:
    explicit CPlaybackWindow(QWidget* parent = nullptr);
    // withToolBar 0: the display window has no tool bar.
    CPlaybackWindow(int withToolBar, QWidget* parent);
    // Playback is reset before the parts go.
    ~CPlaybackWindow() override;

    // Plays the camera's files forward from `start` (seconds since 1970).
    // False without a controller or files, or when the controller refuses.
    bool StartPlayback(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files,
                       std::time_t start);
    bool StopPlayback();
    void ResetPlayback();
    bool IsPlaying() override;
    // -1 without a controller.
    std::time_t GetOSDTime();
    void SetPlaybackTime(std::time_t time);

    void SetCloseButtonVisible(bool visible);
    void SetSpeedLabelVisible(bool visible);
    bool IsSpeedLabelVisible() const { return m_bSpeedShown; }
    void SetUpdateTimeSlider(bool update);

    // Adds to the display window's playback menu; null does nothing.
    void AddMenuAction(QAction* action);
    // side 0 left, 1 right; without a tool bar, or a null widget, nothing.
    void AddToolBarWidget(int side, QWidget* widget);
    // The controller keeps the target's property equal to its state `key`.
    void AddDataMapping(uint key, const QByteArray& property, QObject* target);

    // Null once it is gone.
    CBaseCameraPlaybackController* GetPlaybackController() const;
    CBasePlaybackDisplayWnd* GetPlaybackDisplayWnd() const;
    CorvelGUIToolkit::CMultiTimeSlider* GetTimeSlider() const { return m_pTimeSlider; }
    QLabel* GetSpeedLabel() const { return m_pSpeedLabel; }
    QPushButton* GetCloseButton() const { return m_pCloseButton; }

    // The text of a speed level ("1/8x" .. "8x"); empty outside -3..3.
    static QString SpeedText(int speed);

Q_SIGNALS:
    void SignalCloseBtnClicked();
    void SignalPlaybackStarted();
    void SignalPlaybackStopped();
    void SignalPlaySpeedChanged(int speed);

public Q_SLOTS:
    void OnInitPlayState();
    void OnReadyPlayState();
    void OnUpdateOSDTime(time_t time);
    void OnPlaySpeedChanged(int speed);
    void OnShowTopRightWidget(bool show);
    void OnDisplayScaleChanged();
    void OnTimeSliderClicked(time_t time);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void FillTimeSlider(const std::vector<Rewindle::CPlaybackFile*>& files);
    void PlaceTopRightWidgets();

    QPointer<CBaseCameraPlaybackController> m_pController;
    int m_nWithToolBar = 1;
    QLabel* m_pSpeedLabel = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    bool m_bCloseShown = false;
    bool m_bSpeedShown = false;
    CorvelGUIToolkit::CMultiTimeSlider* m_pTimeSlider = nullptr;
    bool m_bUpdateTimeSlider = true;
};

} // namespace CorvelPlayWindow
