#pragma once

#include <tessel/IPESManager.h>

#include <memory>

namespace ParkingLot {

class CPESServer;

// The park-event-server manager offered through tessel::IPESManager. Holds
// nothing: every call goes to the manager's singleton. The servers are kept
// by index code and looked up here by id; records come out as copies.
class CPESManagerDeletage final : public tessel::IPESManager {
public:
    CPESManagerDeletage() = default;
    ~CPESManagerDeletage() override = default;

    bool GetServerStruct(tessel::ParkEventServerStruct& out, int cmsId, int serverId) override;
    bool GetAllServerStructs(std::vector<tessel::ParkEventServerStruct>& out) override;
    bool GetServerStructsOfCms(std::vector<tessel::ParkEventServerStruct>& out, int cmsId) override;
    // A new adapter the caller gives back through ReleaseServer; null when
    // there is no such server.
    tessel::IParkEventServer* GetServer(int cmsId, int serverId) override;
    bool GetAllServers(std::vector<tessel::IParkEventServer*>& out) override;
    bool GetServersOfCms(std::vector<tessel::IParkEventServer*>& out, int cmsId) override;
    bool ReleaseServer(tessel::IParkEventServer* server) override;
    bool AddObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IBaseObserver* observer) override;

private:
    // The server of that id with the lowest index code; empty when none.
    static std::shared_ptr<CPESServer> FindById(int serverId);
};

} // namespace ParkingLot
