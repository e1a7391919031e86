#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class LockPTZUI;
}

namespace CorvelPlayWindow {

class CSDKPTZControl;

// The strip at the top of a PTZ panel: lock the camera's PTZ for a chosen
// time, see the time left, unlock; polls the lock status while a camera is
// bound. Display states: 0 hidden, 1 countdown, 2 lock settings.
class CPTZLockWnd : public QWidget {
    Q_OBJECT

public:
    explicit CPTZLockWnd(QWidget* parent = nullptr);
    ~CPTZLockWnd() override;

    void SetPTZControl(CSDKPTZControl* control);
    void SetShowState(int state);
    void StartStatusPolling();
    void StopStatusPolling();
    // The polling interval (1000 ms); tests shorten it.
    void SetPollingInterval(int ms) { m_nPollingMs = ms; }
    int ShowState() const { return m_nShowState; }
    // "%02d:%02d:%02d" of the seconds.
    static QString FormatRemainTime(int seconds);

public slots:
    void OnUnLockAllPTZ();
    void OnUnLockPTZ();
    void OnLockPTZ();
    void OnConfirmBtnClicked();
    void OnCancelBtnClicked();
    void OnRequestPTZStatus();
    void OnSetPTZStatusToUI();
    void OnSetInvalidCamera();
    void OnSetValidCamera();

signals:
    void SignalUpdatePTZState(bool bLocked, bool bLockEnable, bool bGrabbed);

private:
    bool CheckRight();

    std::unique_ptr<Ui::LockPTZUI> m_ui;
    QPointer<CSDKPTZControl> m_pControl;
    QMetaObject::Connection m_statusConnection;
    QMetaObject::Connection m_timerConnection;
    QTimer* m_pTimer = nullptr;
    int m_nRestingState = 0;
    int m_nShowState = 0;
    int m_nPollingMs = 1000;
};

} // namespace CorvelPlayWindow
