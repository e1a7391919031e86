/*
 * Answers tessel park-event-server-manager queries through the CPESServerManager singleton.
 * Lookups by id go through FindById, which scans a copy of the manager's map. Listings use the
 * GetAll overload that fills a vector. Struct queries copy records out, and GetServer and
 * GetAllServers allocate CParkEventServerDelegate adapters that the caller returns through
 * ReleaseServer. The per-cms queries assert and return false.
 */
#include "logical/Delegate/Server/PESManagerDeletage.h"

#include "logical/Delegate/Server/ParkEventServerDelegate.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include <Plinth/Assert.h>

#include <memory>
#include <new>
#include <vector>

namespace ParkingLot {

std::shared_ptr<CPESServer> CPESManagerDeletage::FindById(int serverId)
{
    // Ids are asked outside the manager's lock, on a copy of its map.
    CPESServerManager::ItemMap servers;
    // The result of GetAll is not checked; an empty map makes the scan find nothing, and FindById
    // then returns null.
    CPESServerManager::Instance().GetAll(servers);
    for (const auto& entry : servers) {
        // Null entries are skipped. The first match in the map's iteration order wins, so
        // duplicate ids resolve to that entry.
        if (entry.second && entry.second->IsID(serverId))
            return entry.second;
    }
    return nullptr;
}

bool CPESManagerDeletage::GetServerStruct(tessel::ParkEventServerStruct& out, int, int serverId)
{
    std::shared_ptr<CPESServer> server = FindById(serverId);
    if (!server)
        return false;
    out = server->GetPESServerStruct();
    return true;
}

bool CPESManagerDeletage::GetAllServerStructs(std::vector<tessel::ParkEventServerStruct>& out)
{
    std::vector<std::shared_ptr<CPESServer>> servers;
    if (!CPESServerManager::Instance().GetAll(servers))
        return false;
    // Cleared only after GetAll succeeds, so on failure out keeps its old contents.
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CPESServer>& server : servers)
        out.push_back(server->GetPESServerStruct());
    return true;
}

bool CPESManagerDeletage::GetServerStructsOfCms(std::vector<tessel::ParkEventServerStruct>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

tessel::IParkEventServer* CPESManagerDeletage::GetServer(int, int serverId)
{
    std::shared_ptr<CPESServer> server = FindById(serverId);
    if (!server)
        return nullptr;
    return new (std::nothrow) CParkEventServerDelegate(server);
}

bool CPESManagerDeletage::GetAllServers(std::vector<tessel::IParkEventServer*>& out)
{
    std::vector<std::shared_ptr<CPESServer>> servers;
    if (!CPESServerManager::Instance().GetAll(servers))
        return false;
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CPESServer>& server : servers) {
        // A failed allocation drops that server from out, while the call still returns true.
        if (CParkEventServerDelegate* adapter = new (std::nothrow) CParkEventServerDelegate(server))
            out.push_back(adapter);
    }
    return true;
}

bool CPESManagerDeletage::GetServersOfCms(std::vector<tessel::IParkEventServer*>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

bool CPESManagerDeletage::ReleaseServer(tessel::IParkEventServer* server)
{
    delete server;
    return true;
}

bool CPESManagerDeletage::AddObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CPESManagerDeletage::RemoveObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CPESManagerDeletage::RemoveObserverAndWait(tessel::IBaseObserver*)
{
    return true;
}

} // namespace ParkingLot
