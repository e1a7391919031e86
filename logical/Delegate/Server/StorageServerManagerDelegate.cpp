/*
 * Serves tessel::IStorageServerManager from the storage-server manager singleton. It copies
 * records out, or allocates CStorageServerDelegate adapters that ReleaseServer later deletes. The
 * cms id is ignored and lookups go by server id. The per-cms queries assert, and the observer
 * calls accept anything and do nothing.
 */
#include "logical/Delegate/Server/StorageServerManagerDelegate.h"

#include "logical/Delegate/Server/StorageServerDelegate.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/Assert.h>

#include <memory>
#include <new>
#include <vector>

namespace ParkingLot {

bool CStorageServerManagerDelegate::GetServerStruct(tessel::StorageServerStruct& out, int, int serverId)
{
    std::shared_ptr<CStorageServer> server;
    // Negative ids are cast to unsigned before the lookup. A null shared pointer from the manager
    // is treated like a miss.
    if (!CStorageServerManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return false;
    out = server->GetStorageServerStruct();
    return true;
}

bool CStorageServerManagerDelegate::GetAllServerStructs(std::vector<tessel::StorageServerStruct>& out)
{
    std::vector<std::shared_ptr<CStorageServer>> servers;
    if (!CStorageServerManager::Instance().GetAll(servers))
        return false;
    // Cleared only once the manager has answered, so a failed call leaves `out` as it was.
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CStorageServer>& server : servers)
        out.push_back(server->GetStorageServerStruct());
    return true;
}

bool CStorageServerManagerDelegate::GetServerStructsOfCms(std::vector<tessel::StorageServerStruct>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

tessel::IStorageServer* CStorageServerManagerDelegate::GetServer(int, int serverId)
{
    std::shared_ptr<CStorageServer> server;
    if (!CStorageServerManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return nullptr;
    // Null on allocation failure as well as for an unknown id.
    return new (std::nothrow) CStorageServerDelegate(server);
}

bool CStorageServerManagerDelegate::GetAllServers(std::vector<tessel::IStorageServer*>& out)
{
    std::vector<std::shared_ptr<CStorageServer>> servers;
    if (!CStorageServerManager::Instance().GetAll(servers))
        return false;
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CStorageServer>& server : servers) {
        // Servers whose adapter fails to allocate are skipped, and the call still returns true.
        if (CStorageServerDelegate* adapter = new (std::nothrow) CStorageServerDelegate(server))
            out.push_back(adapter);
    }
    return true;
}

bool CStorageServerManagerDelegate::GetServersOfCms(std::vector<tessel::IStorageServer*>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CStorageServerManagerDelegate::ReleaseServer(tessel::IStorageServer* server)
{
    // Accepts only adapters from GetServer or GetAllServers; deleting null does nothing.
    delete server;
    return true;
}

bool CStorageServerManagerDelegate::AddObserver(tessel::IBaseObserver*)
{
    // There is no observer list here: the observer is neither stored nor called, yet the call
    // reports success. The two removal calls below behave the same way.
    return true;
}

bool CStorageServerManagerDelegate::RemoveObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CStorageServerManagerDelegate::RemoveObserverAndWait(tessel::IBaseObserver*)
{
    return true;
}

} // namespace ParkingLot
