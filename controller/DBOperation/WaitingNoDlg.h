#pragma once

#include "controller/DBOperation/Waiting.h"

#include <QObject>

#include <atomic>

namespace ParkingLot {

// Waits without a dialog, keeping the GUI's events flowing in steps of 10 ms.
class CWaitingNoDlg : public QObject, public CWaiting {
public:
    CWaitingNoDlg();
    ~CWaitingNoDlg() override;

    void Wait() override;
    void Stop() override;

private:
    // Cleared by the worker, read by the GUI thread.
    std::atomic<bool> m_bRunning{true};
};

} // namespace ParkingLot
