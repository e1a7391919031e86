#include "controller/DBOperation/DBBaseOperation.h"

#include "controller/DBOperation/WaitingNoDlg.h"

namespace ParkingLot {

CDBBaseOperation::CDBBaseOperation() : m_pWaiting(new CWaitingNoDlg()) {}

CDBBaseOperation::~CDBBaseOperation()
{
    wait();
    delete m_pWaiting;
}

int CDBBaseOperation::Execute()
{
    start(QThread::InheritPriority);
    m_pWaiting->Wait();
    // The presenter stops as the thread's last step; let the thread end too,
    // so the caller may destroy the operation right away.
    wait();
    return m_nResult.load();
}

void CDBBaseOperation::run()
{
    m_nResult.store(DoOperation());
    m_pWaiting->Stop();
}

} // namespace ParkingLot
