#include "controller/DBOperation/WaitingNoDlg.h"

#include <CorvelGUIToolkit/Wait.h>

namespace ParkingLot {

CWaitingNoDlg::CWaitingNoDlg() = default;
CWaitingNoDlg::~CWaitingNoDlg() = default;

void CWaitingNoDlg::Wait()
{
    const auto stopped = [this] { return !m_bRunning.load(std::memory_order_acquire); };
    while (!stopped())
        CorvelGUIToolkit::qWaitFor(stopped, 10);
}

void CWaitingNoDlg::Stop()
{
    m_bRunning.store(false, std::memory_order_release);
    // Wakes the waiting thread's loop, which then sees the flag.
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
}

} // namespace ParkingLot
