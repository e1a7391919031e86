/*
 * Keeps each manager's start and stop operations in one list and runs them: starts in registration
 * order, stops in reverse, so a manager stops before any registered ahead of it.
 */
#include "logical/Common/ManagerInitList.h"

#include "logical/Common/BaseManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

void CManagerInitList::Register(CBaseManager* pManager, ManagerInitEntry::Operation pfnInit,
                                ManagerInitEntry::Operation pfnUninit)
{
    m_vecEntries.push_back(ManagerInitEntry{pManager, pfnInit, pfnUninit});
}

void CManagerInitList::InitAll()
{
    for (const ManagerInitEntry& entry : m_vecEntries) {
        // Entries without a manager or an operation are skipped, and each operation's bool result
        // is ignored.
        if (entry.pManager && entry.pfnInit)
            (entry.pManager->*entry.pfnInit)();
    }
}

void CManagerInitList::UninitAll()
{
    // Stopping an empty list asserts and does nothing.
    if (m_vecEntries.empty()) {
        (void)PLINTH_ASSERT(0);
        return;
    }
    for (auto it = m_vecEntries.rbegin(); it != m_vecEntries.rend(); ++it) {
        if (it->pManager && it->pfnUninit)
            (it->pManager->*it->pfnUninit)();
    }
}

} // namespace ParkingLot
