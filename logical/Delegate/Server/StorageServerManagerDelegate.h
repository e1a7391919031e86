#pragma once

#include <tessel/IStorageServerManager.h>

namespace ParkingLot {

// The storage-server manager offered through tessel::IStorageServerManager.
// Holds nothing: every call goes to the manager's singleton. Records come
// out as copies; the manager has no observers of its own.
class CStorageServerManagerDelegate final : public tessel::IStorageServerManager {
public:
    CStorageServerManagerDelegate() = default;
    ~CStorageServerManagerDelegate() override = default;

    bool GetServerStruct(tessel::StorageServerStruct& out, int cmsId, int serverId) override;
    bool GetAllServerStructs(std::vector<tessel::StorageServerStruct>& out) override;
    bool GetServerStructsOfCms(std::vector<tessel::StorageServerStruct>& out, int cmsId) override;
    // A new adapter the caller gives back through ReleaseServer; null when
    // there is no such server.
    tessel::IStorageServer* GetServer(int cmsId, int serverId) override;
    bool GetAllServers(std::vector<tessel::IStorageServer*>& out) override;
    bool GetServersOfCms(std::vector<tessel::IStorageServer*>& out, int cmsId) override;
    bool ReleaseServer(tessel::IStorageServer* server) override;
    bool AddObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserver(tessel::IBaseObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IBaseObserver* observer) override;
};

} // namespace ParkingLot
