#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/IEventServer.h>
#include <tessel/Types.h>

#include <vector>

namespace tessel {

class TESSEL_API IEventServerManagerObserver : public IBaseObserver {
public:
    struct Param {
        int kind = 0;
        int id = -1;
    };

    ~IEventServerManagerObserver() override;
    virtual void OnEventServerManagerNotify(const Param& param) = 0;
};

// The servers of one kind. Server interfaces handed out are new objects owned
// by the caller and given back through ReleaseServer; cmsId is not used by the
// console, which holds the servers of one central server.
class TESSEL_API IEventServerManager {
public:
    virtual ~IEventServerManager();
    virtual bool GetServerStruct(EventServerStruct& out, int cmsId, int serverId) = 0;
    virtual bool GetAllServerStructs(std::vector<EventServerStruct>& out) = 0;
    virtual bool GetServerStructsOfCms(std::vector<EventServerStruct>& out, int cmsId) = 0;
    virtual IEventServer* GetServer(int cmsId, int serverId) = 0;
    virtual bool GetAllServers(std::vector<IEventServer*>& out) = 0;
    virtual bool GetServersOfCms(std::vector<IEventServer*>& out, int cmsId) = 0;
    virtual bool ReleaseServer(IEventServer* server) = 0;
    virtual bool AddObserver(IEventServerManagerObserver* observer) = 0;
    virtual bool RemoveObserver(IEventServerManagerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IEventServerManagerObserver* observer) = 0;
};

} // namespace tessel
