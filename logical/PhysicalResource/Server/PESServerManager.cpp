/*
 * Keeps the park event servers by index code and logs each one out before it leaves the map, one
 * at a time in Remove or all together in Clear.
 */
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

bool CPESServerManager::DoInit()
{
    return true;
}

bool CPESServerManager::DoUninit()
{
    Clear();
    return true;
}

void CPESServerManager::Clear()
{
    LogoutAll();
    CManagerTemplate::Clear();
}

bool CPESServerManager::Remove(const std::string& indexCode)
{
    std::shared_ptr<CPESServer> server;
    if (!Find(server, indexCode) || !server)
        return false;
    server->Logout(false);
    return CManagerTemplate::Remove(indexCode);
}

void CPESServerManager::LogoutAll()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    ItemMap servers;
    // Works on a copy of the map, so the manager's lock is not held across the log-out calls.
    GetAll(servers);
    for (auto& entry : servers)
        entry.second->Logout(false);
}

void CPESServerManager::GetNotLoggedInIndexCodes(std::vector<std::string>& indexCodes) const
{
    ReadLock lock(m_mutex);
    for (const auto& entry : m_mapData) {
        if (!entry.second->IsLoggedIn())
            indexCodes.push_back(entry.first);
    }
}

} // namespace ParkingLot
