#pragma once

#include <tessel/INVRServerManager.h>

namespace ParkingLot {

// The NVR manager offered through tessel::INVRServerManager. Holds
// nothing: every call goes to the manager's singleton. Records come out as
// copies; the NVR manager has no observers of its own.
class CNVRServerManagerDelegate final : public tessel::INVRServerManager {
public:
    CNVRServerManagerDelegate() = default;
    ~CNVRServerManagerDelegate() override = default;

    bool GetServerStruct(tessel::NVRServerStruct& out, int cmsId, int serverId) override;
    bool GetAllServerStructs(std::vector<tessel::NVRServerStruct>& out) override;
    bool GetServerStructsOfCms(std::vector<tessel::NVRServerStruct>& out, int cmsId) override;
    // A new adapter the caller gives back through ReleaseServer; null when
    // there is no such server.
    tessel::INVRServer* GetServer(int cmsId, int serverId) override;
    bool GetAllServers(std::vector<tessel::INVRServer*>& out) override;
    bool GetServersOfCms(std::vector<tessel::INVRServer*>& out, int cmsId) override;
    bool ReleaseServer(tessel::INVRServer* server) override;
    bool AddObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IBaseObserver* observer) override;
};

} // namespace ParkingLot
