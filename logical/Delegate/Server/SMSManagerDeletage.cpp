/*
 * Turns the stream-media-server manager singleton's shared servers into copied records or newly
 * allocated CStreamMediaServerDelegate adapters for tessel::ISMSManager callers. Lookups go by
 * server id alone and the cms id is ignored; the per-cms queries are not supported. Adapters
 * handed out come back through ReleaseServer, which deletes them.
 */
#include "logical/Delegate/Server/SMSManagerDeletage.h"

#include "logical/Delegate/Server/StreamMediaServerDelegate.h"
#include "logical/PhysicalResource/Server/SMSManager.h"

#include <Plinth/Assert.h>

#include <memory>
#include <new>
#include <vector>

namespace ParkingLot {

bool CSMSManagerDeletage::GetServerStruct(tessel::StreamMediaServerStruct& out, int, int serverId)
{
    std::shared_ptr<CStreamMediaServer> server;
    // The id is cast to unsigned for the manager's key, so -1 looks up the largest unsigned id. A
    // found but null pointer counts as not found.
    if (!CSMSManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return false;
    out = server->GetStreamMediaServerStruct();
    return true;
}

bool CSMSManagerDeletage::GetAllServerStructs(std::vector<tessel::StreamMediaServerStruct>& out)
{
    std::vector<std::shared_ptr<CStreamMediaServer>> servers;
    if (!CSMSManager::Instance().GetAll(servers))
        return false;
    // `out` is cleared only after the manager succeeds, so a failed call leaves it as the caller
    // passed it.
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CStreamMediaServer>& server : servers)
        out.push_back(server->GetStreamMediaServerStruct());
    return true;
}

bool CSMSManagerDeletage::GetServerStructsOfCms(std::vector<tessel::StreamMediaServerStruct>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

tessel::IStreamMediaServer* CSMSManagerDeletage::GetServer(int, int serverId)
{
    std::shared_ptr<CStreamMediaServer> server;
    if (!CSMSManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return nullptr;
    // With nothrow new, a failed allocation returns null, the same answer as an unknown id.
    return new (std::nothrow) CStreamMediaServerDelegate(server);
}

bool CSMSManagerDeletage::GetAllServers(std::vector<tessel::IStreamMediaServer*>& out)
{
    std::vector<std::shared_ptr<CStreamMediaServer>> servers;
    if (!CSMSManager::Instance().GetAll(servers))
        return false;
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CStreamMediaServer>& server : servers) {
        // An adapter that fails to allocate is skipped. `out` can then hold fewer entries than the
        // manager has servers, while the call still returns true.
        if (CStreamMediaServerDelegate* adapter = new (std::nothrow) CStreamMediaServerDelegate(server))
            out.push_back(adapter);
    }
    return true;
}

bool CSMSManagerDeletage::GetServersOfCms(std::vector<tessel::IStreamMediaServer*>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

bool CSMSManagerDeletage::ReleaseServer(tessel::IStreamMediaServer* server)
{
    // Deletes through the interface pointer, so pass only pointers from GetServer or
    // GetAllServers; deleting null does nothing.
    delete server;
    return true;
}

bool CSMSManagerDeletage::AddObserver(tessel::ISMSManagerObserver* observer)
{
    return CSMSManager::Instance().AddObserver(observer);
}

bool CSMSManagerDeletage::RemoveObserver(tessel::ISMSManagerObserver* observer)
{
    return CSMSManager::Instance().RemoveObserver(observer);
}

bool CSMSManagerDeletage::RemoveObserverAndWait(tessel::ISMSManagerObserver* observer)
{
    return CSMSManager::Instance().RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
