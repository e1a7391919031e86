/*
 * Answers tessel CVR-manager queries by looking servers up in the CCVRServerManager singleton.
 * Each server is either turned into its struct record or wrapped in a new CCVRServerDelegate. The
 * cms id is ignored throughout, and the observer calls accept any observer without registering it.
 * Adapters made by GetServer live on the heap, and the caller must hand each one back to
 * ReleaseServer, which deletes it.
 */
#include "logical/Delegate/Server/CVRServerManagerDelegate.h"

#include "logical/Delegate/Server/CVRServerDelegate.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"

#include <Plinth/Assert.h>

#include <memory>
#include <new>
#include <vector>

namespace ParkingLot {

bool CCVRServerManagerDelegate::GetServerStruct(tessel::CVRServerStruct& out, int, int serverId)
{
    std::shared_ptr<CCVRServer> server;
    // A server that is found but null is treated as missing. The id is cast to unsigned, so -1 is
    // looked up as 4294967295 where unsigned is 32 bits.
    if (!CCVRServerManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return false;
    out = server->GetCVRServerStruct();
    return true;
}

bool CCVRServerManagerDelegate::GetAllServerStructs(std::vector<tessel::CVRServerStruct>& out)
{
    std::vector<std::shared_ptr<CCVRServer>> servers;
    if (!CCVRServerManager::Instance().GetAll(servers))
        return false;
    // Appends after whatever out already holds and clears nothing, so a reused vector keeps its
    // old entries first.
    out.reserve(out.size() + servers.size());
    for (const std::shared_ptr<CCVRServer>& server : servers)
        out.push_back(server->GetCVRServerStruct());
    return true;
}

bool CCVRServerManagerDelegate::GetServerStructsOfCms(std::vector<tessel::CVRServerStruct>& out, int)
{
    return GetAllServerStructs(out);
}

tessel::ICVRServer* CCVRServerManagerDelegate::GetServer(int, int serverId)
{
    std::shared_ptr<CCVRServer> server;
    if (!CCVRServerManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return nullptr;
    // With nothrow, a failed allocation returns null, the same answer as an unknown id.
    return new (std::nothrow) CCVRServerDelegate(server);
}

bool CCVRServerManagerDelegate::GetAllServers(std::vector<tessel::ICVRServer*>& out)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CCVRServerManagerDelegate::GetServersOfCms(std::vector<tessel::ICVRServer*>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CCVRServerManagerDelegate::ReleaseServer(tessel::ICVRServer* server)
{
    delete server;
    return true;
}

bool CCVRServerManagerDelegate::AddObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CCVRServerManagerDelegate::RemoveObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CCVRServerManagerDelegate::RemoveObserverAndWait(tessel::IBaseObserver*)
{
    return true;
}

} // namespace ParkingLot
