/*
 * Keeps the site's NVR servers by id and ties the VexaNetUtils library to the manager's life:
 * VNU_Init in the constructor, VNU_Fini in the destructor. Clear and Remove log a server out
 * before the template drops it, so no entry leaves the map still logged in.
 */
#include "logical/PhysicalResource/Server/NVRServerManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <VexaNetUtils/VexaNetUtils.h>

namespace ParkingLot {
namespace {

const char kNVRServerManagerLogger[] = "NvrServerManager";

} // namespace

CNVRServerManager::CNVRServerManager()
{
    if (!VNU_Init())
        PLINTH_LOG_ERROR(kNVRServerManagerLogger, "VNU_Init failed.");
}

CNVRServerManager::~CNVRServerManager()
{
    // The log-outs run while the library is still up; VNU_Fini follows them.
    Clear();
    if (!VNU_Fini())
        PLINTH_LOG_ERROR(kNVRServerManagerLogger, "VNU_Fini failed.");
}

bool CNVRServerManager::DoInit()
{
    return true;
}

bool CNVRServerManager::DoUninit()
{
    Clear();
    return true;
}

void CNVRServerManager::Clear()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    {
        ReadLock lock(m_mutex);
        for (auto& entry : m_mapData) {
            // Add accepts an empty pointer; there is nothing to log out.
            if (PLINTH_ASSERT(entry.second))
                entry.second->Logout(false);
        }
    }
    CManagerTemplate::Clear();
}

bool CNVRServerManager::Remove(const unsigned& id)
{
    // The key value given to the template as its reserved one; refused without a lookup.
    if (id == static_cast<unsigned>(-1))
        return false;
    std::shared_ptr<CNVRServer> server;
    if (!Find(server, id) || !server)
        return false;
    server->Logout(false);
    return CManagerTemplate::Remove(id);
}

} // namespace ParkingLot
