#pragma once

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <tessel/Types.h>

#include <QFrame>

class CLiveViewEventTip;
class QLabel;

namespace ParkingLot {

class CLiveViewController;
using CorvelPlayWindow::CLiveViewEvent;

// The lane's live pane (the pass record panel's Preview tab): one render
// window the live-view library draws the camera into, and a tip over it for
// the connection's states. No menus, tool bar, recording, snapshot or sound.
// GUI thread; the library's notifications reach it queued.
class CStreamPlayWindow : public QFrame {
    Q_OBJECT

public:
    explicit CStreamPlayWindow(QWidget* parent = nullptr);
    ~CStreamPlayWindow() override;

    // Keeps the record and starts the camera it names; stream type 100 is
    // the camera's own, smsId -1 no stream media server.
    bool StartPreview(const tessel::CameraStruct& camera, int streamType, int smsId);
    void StopPreview();
    bool IsPreview() const;
    void ClearAllBuffer();
    tessel::CameraStruct GetCameraStruct() const { return m_stCamera; }

    CLiveViewController* GetController() const { return m_pController; }
    QLabel* GetLiveViewWindow() const { return m_pLiveViewWindow; }
    CLiveViewEventTip* GetEventTip() const { return m_pLiveViewEventTip; }

Q_SIGNALS:
    // Every handled notification, passed on.
    void SignalUpdateLiveViewState(const CLiveViewEvent& event);
    void SignalLiveViewPlayWindowDoubleClick(int x, int y);

public Q_SLOTS:
    void OnUpdateLiveViewState(const CLiveViewEvent& event);
    void OnRestoreMouseCursor();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Kind 1: the tip goes; the library stops drawing once the preview has no camera.
    void HandleStopped(bool previewHasCamera);
    // Kinds 11 and 12: the state text with the error as tip, the notice.
    void ShowBrokenState(const QString& stateText, const CLiveViewEvent& event, bool toast);
    void SetTipText(const QString& text);
    void SetRenderUpdatesEnabled(bool enabled);
    void RelayoutRenderWindow();

    CLiveViewEventTip* m_pLiveViewEventTip = nullptr;
    QLabel* m_pLiveViewWindow = nullptr;
    CLiveViewController* m_pController = nullptr;
    tessel::CameraStruct m_stCamera;
};

} // namespace ParkingLot
