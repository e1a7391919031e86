#pragma once

#include <CorvelPlayWindow/Common/DeviceBlocks.h>

#include <CorvelGUIToolkit/BaseDialog.h>
#include <tessel/Types.h>

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstddef>
#include <memory>

class QTimer;

namespace Ui {
class CCameraStateWindow;
}
namespace tessel {
class ICamera;
}

// One channel's state as the device's work-state record gives it.
using CameraChannelState = CorvelPlayWindow::DeviceBlocks::ChannelState;

// Asks the device for its work state on the window's worker thread.
class CUpdateStreamStateObj : public QObject {
    Q_OBJECT

public:
    CUpdateStreamStateObj();
    ~CUpdateStreamStateObj() override;

    // Written by the GUI thread before each request, read by the worker.
    void SetAcceptedCamera(tessel::ID camera) { m_acceptedCamera = camera; }

    // Reads channel `index` of a work-state record (little-endian, channel
    // states of 892 bytes from byte 400); false when the record does not
    // hold that channel.
    static bool ReadChannelState(const unsigned char* record, std::size_t size, int index, CameraChannelState& out);

public slots:
    void OnStartUpdate(int login, tessel::ID camera, uint channel, uint start, QString name);

signals:
    void SignalUpdateStreamStateFinish(tessel::ID camera, int record, int signal, int hardware, int links, int ipLinks);
    void SignalUpdateStreamStateFailed(QString name, uint error);

private:
    std::atomic<tessel::ID> m_acceptedCamera{static_cast<tessel::ID>(-1)};
    std::unique_ptr<unsigned char[]> m_channelState;
};

// A small frameless dialog with one camera's channel state on its device,
// asked every 10 seconds (last 10 answers, newest first). The device is
// asked on a worker thread.
class CCameraStateWindow : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    explicit CCameraStateWindow(QWidget* parent = nullptr);
    ~CCameraStateWindow() override;

    void SetCamera(tessel::ICamera* camera);
    bool StartUpdate();
    tessel::ICamera* GetCamera() const { return m_pCamera; }
    void HideWindow();
    // The polling interval (10000 ms); tests shorten it.
    void SetPollingInterval(int ms) { m_nPollingMs = ms; }

public slots:
    void OnClickedCloseBtn();
    void OnTimerUpdateStreamState();
    void OnUpdateFinish(tessel::ID camera, int record, int signal, int hardware, int links, int ipLinks);
    void OnUpdateFailed(QString name, uint error);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StopPolling();
    // The worker and its thread, made on first use.
    void EnsureWorker();
    // Hands the worker to the cleanup loop, which waits for the device
    // exchange in hand; the window never does.
    void StopWorker();

    std::unique_ptr<Ui::CCameraStateWindow> m_ui;
    tessel::ICamera* m_pCamera = nullptr;
    int m_nRowLimit = 10;
    int m_nPollingMs = 10000;
    QTimer* m_pTimer = nullptr;
    QThread* m_pThread = nullptr;
    CUpdateStreamStateObj* m_pWorker = nullptr;
};
