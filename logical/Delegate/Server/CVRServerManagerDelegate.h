#pragma once

#include <tessel/ICVRServerManager.h>

namespace ParkingLot {

// The CVR manager offered through tessel::ICVRServerManager. Holds
// nothing: every call goes to the manager's singleton. Records come out as
// copies; the CVR manager has no observers of its own.
class CCVRServerManagerDelegate final : public tessel::ICVRServerManager {
public:
    CCVRServerManagerDelegate() = default;
    ~CCVRServerManagerDelegate() override = default;

    bool GetServerStruct(tessel::CVRServerStruct& out, int cmsId, int serverId) override;
    bool GetAllServerStructs(std::vector<tessel::CVRServerStruct>& out) override;
    bool GetServerStructsOfCms(std::vector<tessel::CVRServerStruct>& out, int cmsId) override;
    // A new adapter the caller gives back through ReleaseServer; null when
    // there is no such server.
    tessel::ICVRServer* GetServer(int cmsId, int serverId) override;
    bool GetAllServers(std::vector<tessel::ICVRServer*>& out) override;
    bool GetServersOfCms(std::vector<tessel::ICVRServer*>& out, int cmsId) override;
    bool ReleaseServer(tessel::ICVRServer* server) override;
    bool AddObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IBaseObserver* observer) override;
};

} // namespace ParkingLot
