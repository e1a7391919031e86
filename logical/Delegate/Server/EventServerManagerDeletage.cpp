/*
 * Answers tessel event-server-manager queries from the single event server that the
 * CEventServerManager singleton hands out. The cms and server ids passed in are ignored, so every
 * lookup names that one server. Struct queries return its record, and GetServer wraps it in a new
 * CEventServerDelegate that ReleaseServer later deletes. The observer calls reach the manager's
 * own observer list.
 */
#include "logical/Delegate/Server/EventServerManagerDeletage.h"

#include "logical/Delegate/Server/EventServerDelegate.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"

#include <Plinth/Assert.h>

#include <memory>
#include <new>
#include <vector>

namespace ParkingLot {

bool CEventServerManagerDeletage::GetServerStruct(tessel::EventServerStruct& out, int, int)
{
    std::shared_ptr<CEventServer> server;
    // No return value is checked here; an empty pointer afterwards is the only sign that there is
    // no event server.
    CEventServerManager::Instance().GetEventServer(server);
    if (!server)
        return false;
    out = server->GetEventServerStruct();
    return true;
}

bool CEventServerManagerDeletage::GetAllServerStructs(std::vector<tessel::EventServerStruct>& out)
{
    std::shared_ptr<CEventServer> server;
    CEventServerManager::Instance().GetEventServer(server);
    if (!server)
        return false;
    // Cleared only once a server is found, so on failure out keeps its old contents; on success it
    // holds exactly one record.
    out.clear();
    out.reserve(1);
    out.push_back(server->GetEventServerStruct());
    return true;
}

bool CEventServerManagerDeletage::GetServerStructsOfCms(std::vector<tessel::EventServerStruct>& out, int)
{
    // Cleared before the lookup, so unlike GetAllServerStructs a failure leaves out empty.
    out.clear();
    std::shared_ptr<CEventServer> server;
    CEventServerManager::Instance().GetEventServer(server);
    if (!server)
        return false;
    out.push_back(server->GetEventServerStruct());
    return true;
}

tessel::IEventServer* CEventServerManagerDeletage::GetServer(int, int)
{
    std::shared_ptr<CEventServer> server;
    CEventServerManager::Instance().GetEventServer(server);
    if (!server)
        return nullptr;
    // With nothrow, a failed allocation gives null, the same answer as when there is no server.
    return new (std::nothrow) CEventServerDelegate(server);
}

bool CEventServerManagerDeletage::GetAllServers(std::vector<tessel::IEventServer*>& out)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CEventServerManagerDeletage::GetServersOfCms(std::vector<tessel::IEventServer*>& out, int)
{
    // Returns false and leaves out untouched.
    return false;
}

bool CEventServerManagerDeletage::ReleaseServer(tessel::IEventServer* server)
{
    delete server;
    return true;
}

// Forwarded to the manager's own observer list, as the stream-media
// adapter does: an observer registered here is really notified.
bool CEventServerManagerDeletage::AddObserver(tessel::IEventServerManagerObserver* observer)
{
    return CEventServerManager::Instance().AddObserver(observer);
}

bool CEventServerManagerDeletage::RemoveObserver(tessel::IEventServerManagerObserver* observer)
{
    return CEventServerManager::Instance().RemoveObserver(observer);
}

bool CEventServerManagerDeletage::RemoveObserverAndWait(tessel::IEventServerManagerObserver* observer)
{
    return CEventServerManager::Instance().RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
