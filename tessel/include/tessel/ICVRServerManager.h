#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/ICVRServer.h>
#include <tessel/Types.h>

#include <vector>

namespace tessel {

// The servers of one kind. Server interfaces handed out are new objects owned
// by the caller and given back through ReleaseServer; cmsId is not used by the
// console, which holds the servers of one central server.
class TESSEL_API ICVRServerManager {
public:
    virtual ~ICVRServerManager();
    virtual bool GetServerStruct(CVRServerStruct& out, int cmsId, int serverId) = 0;
    virtual bool GetAllServerStructs(std::vector<CVRServerStruct>& out) = 0;
    virtual bool GetServerStructsOfCms(std::vector<CVRServerStruct>& out, int cmsId) = 0;
    virtual ICVRServer* GetServer(int cmsId, int serverId) = 0;
    virtual bool GetAllServers(std::vector<ICVRServer*>& out) = 0;
    virtual bool GetServersOfCms(std::vector<ICVRServer*>& out, int cmsId) = 0;
    virtual bool ReleaseServer(ICVRServer* server) = 0;
    virtual bool AddObserver(IBaseObserver* observer) = 0;
    virtual bool RemoveObserver(IBaseObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IBaseObserver* observer) = 0;
};

} // namespace tessel
