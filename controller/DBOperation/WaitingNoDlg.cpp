#include "controller/DBOperation/WaitingNoDlg.h"

#include <CorvelGUIToolkit/Wait.h>

namespace ParkingLot {

CWaitingNoDlg::CWaitingNoDlg() = default;
CWaitingNoDlg::~CWaitingNoDlg() = default;

void CWaitingNoDlg::Wait()
{
    while (m_bRunning.load(std::memory_order_acquire))
        CorvelGUIToolkit::qWait(10);
}

void CWaitingNoDlg::Stop()
{
    m_bRunning.store(false, std::memory_order_release);
}

} // namespace ParkingLot
