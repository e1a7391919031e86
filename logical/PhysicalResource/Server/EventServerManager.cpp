/*
 * Keeps the event-server manager and clears it on uninit and destruction.
 */
#include "logical/PhysicalResource/Server/EventServerManager.h"

#include <vector>

namespace ParkingLot {

CEventServerManager::~CEventServerManager()
{
    Clear();
}

void CEventServerManager::GetEventServer(std::shared_ptr<CEventServer>& server) const
{
    std::vector<std::shared_ptr<CEventServer>> servers;
    // server is written only when GetAll returns true, and it gets the first entry of the list.
    if (GetAll(servers))
        server = servers.front();
}

bool CEventServerManager::DoInit()
{
    return true;
}

bool CEventServerManager::DoUninit()
{
    Clear();
    return true;
}

} // namespace ParkingLot
