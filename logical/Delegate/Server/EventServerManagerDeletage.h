#pragma once

#include <tessel/IEventServerManager.h>

namespace ParkingLot {

// The event-server manager offered through tessel::IEventServerManager.
// Holds nothing: every call goes to the manager's singleton. The system
// uses one event server (the lowest id), whatever id the caller names;
// records come out as copies.
class CEventServerManagerDeletage final : public tessel::IEventServerManager {
public:
    CEventServerManagerDeletage() = default;
    ~CEventServerManagerDeletage() override = default;

    bool GetServerStruct(tessel::EventServerStruct& out, int cmsId, int serverId) override;
    bool GetAllServerStructs(std::vector<tessel::EventServerStruct>& out) override;
    bool GetServerStructsOfCms(std::vector<tessel::EventServerStruct>& out, int cmsId) override;
    // A new adapter the caller gives back through ReleaseServer; null when
    // there is no such server.
    tessel::IEventServer* GetServer(int cmsId, int serverId) override;
    bool GetAllServers(std::vector<tessel::IEventServer*>& out) override;
    bool GetServersOfCms(std::vector<tessel::IEventServer*>& out, int cmsId) override;
    bool ReleaseServer(tessel::IEventServer* server) override;
    bool AddObserver(tessel::IEventServerManagerObserver* observer) override;
    bool RemoveObserver(tessel::IEventServerManagerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IEventServerManagerObserver* observer) override;
};

} // namespace ParkingLot
