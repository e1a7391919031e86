/*
 * Makes the CVR manager log a CVR out before the template drops it, both when one is removed and
 * when all are cleared.
 */
#include "logical/PhysicalResource/Server/CVRServerManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

bool CCVRServerManager::DoInit()
{
    return true;
}

bool CCVRServerManager::DoUninit()
{
    Clear();
    return true;
}

void CCVRServerManager::Clear()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    {
        // A read lock is enough because the map is only iterated. It is released before the
        // template's Clear changes the map.
        ReadLock lock(m_mutex);
        for (auto& entry : m_mapData) {
            // Add accepts an empty pointer; there is nothing to log out.
            if (PLINTH_ASSERT(entry.second))
                entry.second->Logout(false);
        }
    }
    CManagerTemplate::Clear();
}

bool CCVRServerManager::Remove(const unsigned& id)
{
    // -1 is the invalid id given to the template and is refused at once.
    if (id == static_cast<unsigned>(-1))
        return false;
    std::shared_ptr<CCVRServer> server;
    if (!Find(server, id) || !server)
        return false;
    // Logged out while the manager still holds it, then removed.
    server->Logout(false);
    return CManagerTemplate::Remove(id);
}

} // namespace ParkingLot
