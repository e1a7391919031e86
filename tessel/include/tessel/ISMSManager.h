#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/IStreamMediaServer.h>
#include <tessel/Types.h>

#include <vector>

namespace tessel {

class TESSEL_API ISMSManagerObserver : public IBaseObserver {
public:
    struct Param {
        int kind = 0;
        int id = -1;
    };

    ~ISMSManagerObserver() override;
    virtual void OnSMSManagerNotify(const Param& param) = 0;
};

// The servers of one kind. Server interfaces handed out are new objects owned
// by the caller and given back through ReleaseServer; cmsId is not used by the
// console, which holds the servers of one central server.
class TESSEL_API ISMSManager {
public:
    virtual ~ISMSManager();
    virtual bool GetServerStruct(StreamMediaServerStruct& out, int cmsId, int serverId) = 0;
    virtual bool GetAllServerStructs(std::vector<StreamMediaServerStruct>& out) = 0;
    virtual bool GetServerStructsOfCms(std::vector<StreamMediaServerStruct>& out, int cmsId) = 0;
    virtual IStreamMediaServer* GetServer(int cmsId, int serverId) = 0;
    virtual bool GetAllServers(std::vector<IStreamMediaServer*>& out) = 0;
    virtual bool GetServersOfCms(std::vector<IStreamMediaServer*>& out, int cmsId) = 0;
    virtual bool ReleaseServer(IStreamMediaServer* server) = 0;
    virtual bool AddObserver(ISMSManagerObserver* observer) = 0;
    virtual bool RemoveObserver(ISMSManagerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(ISMSManagerObserver* observer) = 0;
};

} // namespace tessel
