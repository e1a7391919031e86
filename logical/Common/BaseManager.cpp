/*
 * Guards DoInit and DoUninit with the m_bInit flag so each runs at most once per cycle, asserting
 * the calling thread first.
 */
#include "logical/Common/BaseManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

bool CBaseManager::Init()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    if (m_bInit)
        return false;
    m_bInit = DoInit();
    return m_bInit;
}

bool CBaseManager::Uninit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    if (!m_bInit)
        return false;
    m_bInit = false;
    return DoUninit();
}

} // namespace ParkingLot
