/*
 * Answers tessel NVR-manager queries through the CNVRServerManager singleton: lookups by id use
 * Find, and listings use GetAll. Struct queries copy records out. GetServer and GetAllServers
 * allocate CNVRServerDelegate adapters, and each one must go back through ReleaseServer. The cms
 * id is ignored, so the per-cms struct query returns the full list, and the observer calls succeed
 * without registering anything.
 */
#include "logical/Delegate/Server/NVRServerManagerDelegate.h"

#include "logical/Delegate/Server/NVRServerDelegate.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"

#include <Plinth/Assert.h>

#include <memory>
#include <new>
#include <vector>

namespace ParkingLot {

bool CNVRServerManagerDelegate::GetServerStruct(tessel::NVRServerStruct& out, int, int serverId)
{
    std::shared_ptr<CNVRServer> server;
    // A negative id wraps when cast; for example, -1 becomes 4294967295 with a 32-bit unsigned. A
    // server that is found but null counts as missing.
    if (!CNVRServerManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return false;
    out = server->GetNVRServerStruct();
    return true;
}

bool CNVRServerManagerDelegate::GetAllServerStructs(std::vector<tessel::NVRServerStruct>& out)
{
    std::vector<std::shared_ptr<CNVRServer>> servers;
    if (!CNVRServerManager::Instance().GetAll(servers))
        return false;
    // Appends to out without clearing it.
    out.reserve(out.size() + servers.size());
    for (const std::shared_ptr<CNVRServer>& server : servers)
        out.push_back(server->GetNVRServerStruct());
    return true;
}

bool CNVRServerManagerDelegate::GetServerStructsOfCms(std::vector<tessel::NVRServerStruct>& out, int)
{
    return GetAllServerStructs(out);
}

tessel::INVRServer* CNVRServerManagerDelegate::GetServer(int, int serverId)
{
    std::shared_ptr<CNVRServer> server;
    if (!CNVRServerManager::Instance().Find(server, static_cast<unsigned>(serverId)) || !server)
        return nullptr;
    return new (std::nothrow) CNVRServerDelegate(server);
}

bool CNVRServerManagerDelegate::GetAllServers(std::vector<tessel::INVRServer*>& out)
{
    std::vector<std::shared_ptr<CNVRServer>> servers;
    if (!CNVRServerManager::Instance().GetAll(servers))
        return false;
    // Cleared first, so out holds only the new adapters, and the caller owns each one.
    out.clear();
    out.reserve(servers.size());
    for (const std::shared_ptr<CNVRServer>& server : servers) {
        // A failed nothrow allocation skips that server. With three servers and one failure, out
        // gets two adapters and the call still returns true.
        if (CNVRServerDelegate* adapter = new (std::nothrow) CNVRServerDelegate(server))
            out.push_back(adapter);
    }
    return true;
}

bool CNVRServerManagerDelegate::GetServersOfCms(std::vector<tessel::INVRServer*>& out, int)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CNVRServerManagerDelegate::ReleaseServer(tessel::INVRServer* server)
{
    delete server;
    return true;
}

bool CNVRServerManagerDelegate::AddObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CNVRServerManagerDelegate::RemoveObserver(tessel::IBaseObserver*)
{
    return true;
}

bool CNVRServerManagerDelegate::RemoveObserverAndWait(tessel::IBaseObserver*)
{
    return true;
}

} // namespace ParkingLot
