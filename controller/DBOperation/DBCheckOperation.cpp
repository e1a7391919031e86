#include "controller/DBOperation/DBCheckOperation.h"

#include "controller/DBOperation/DBCheckImpl.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CDBCheckOperation::CDBCheckOperation(CDBCheckImpl* impl) : m_pImpl(impl)
{
    (void)PLINTH_ASSERT(m_pImpl != NULL);
}

CDBCheckOperation::~CDBCheckOperation()
{
    // The thread must be over before the check it runs goes away.
    wait();
    delete m_pImpl;
}

int CDBCheckOperation::DoOperation()
{
    if (!m_pImpl)
        return -1;
    return m_pImpl->Check() ? 0 : -1;
}

} // namespace ParkingLot
