#pragma once

#include <tessel/ISMSManager.h>

namespace ParkingLot {

// The stream-media-server manager offered through tessel::ISMSManager.
// Holds nothing: every call goes to the manager's singleton. Records come
// out as copies; observers join the manager's own list.
class CSMSManagerDeletage final : public tessel::ISMSManager {
public:
    CSMSManagerDeletage() = default;
    ~CSMSManagerDeletage() override = default;

    bool GetServerStruct(tessel::StreamMediaServerStruct& out, int cmsId, int serverId) override;
    bool GetAllServerStructs(std::vector<tessel::StreamMediaServerStruct>& out) override;
    bool GetServerStructsOfCms(std::vector<tessel::StreamMediaServerStruct>& out, int cmsId) override;
    // A new adapter the caller gives back through ReleaseServer; null when
    // there is no such server.
    tessel::IStreamMediaServer* GetServer(int cmsId, int serverId) override;
    bool GetAllServers(std::vector<tessel::IStreamMediaServer*>& out) override;
    bool GetServersOfCms(std::vector<tessel::IStreamMediaServer*>& out, int cmsId) override;
    bool ReleaseServer(tessel::IStreamMediaServer* server) override;
    bool AddObserver(tessel::ISMSManagerObserver* observer) override;
    bool RemoveObserver(tessel::ISMSManagerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::ISMSManagerObserver* observer) override;
};

} // namespace ParkingLot
