#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/INVRServer.h>
#include <tessel/Types.h>

#include <vector>

namespace tessel {

// The servers of one kind. Server interfaces handed out are new objects owned
// by the caller and given back through ReleaseServer; cmsId is not used by the
// console, which holds the servers of one central server.
class TESSEL_API INVRServerManager {
public:
    virtual ~INVRServerManager();
    virtual bool GetServerStruct(NVRServerStruct& out, int cmsId, int serverId) = 0;
    virtual bool GetAllServerStructs(std::vector<NVRServerStruct>& out) = 0;
    virtual bool GetServerStructsOfCms(std::vector<NVRServerStruct>& out, int cmsId) = 0;
    virtual INVRServer* GetServer(int cmsId, int serverId) = 0;
    virtual bool GetAllServers(std::vector<INVRServer*>& out) = 0;
    virtual bool GetServersOfCms(std::vector<INVRServer*>& out, int cmsId) = 0;
    virtual bool ReleaseServer(INVRServer* server) = 0;
    virtual bool AddObserver(IBaseObserver* observer) = 0;
    virtual bool RemoveObserver(IBaseObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IBaseObserver* observer) = 0;
};

} // namespace tessel
