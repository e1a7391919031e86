/*
 * Declares the adapter that presents one storage server through tessel::IStorageServer. Every
 * override answers for the one CStorageServer it holds.
 */
#pragma once

#include <tessel/IStorageServer.h>

#include <memory>

namespace ParkingLot {

// A forward declaration is enough, because only a shared pointer to the server is held here.
class CStorageServer;

// A storage server offered through tessel::IStorageServer; keeps the
// server alive while it exists. Made by the storage-server manager's
// adapter, deleted through its ReleaseServer.
class CStorageServerDelegate : public tessel::IStorageServer {
public:
    using NetInfo = tessel::IStorageServerObserver::NetInfo;

    explicit CStorageServerDelegate(const std::shared_ptr<CStorageServer>& server);
    ~CStorageServerDelegate() override;

    int GetID() override;
    int BaseServerReserved2() override;
    std::string GetName() override;
    int GetServerType() override;
    std::string GetAddress() override;
    bool IsOnline() override;
    int GetStatusValue() override;

    NetInfo GetInstallSiteNetInfo() override;
    bool MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids) override;
    void GetNetZoneIds(tessel::ServerNetZoneIds& ids) override;
    void GetNetInfoList(std::vector<NetInfo>& out) override;
    bool GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids) override;

    // One port only, unlike the park event server's separate command and control ports.
    std::uint16_t GetPort() override;
    tessel::StorageServerStruct GetStorageServerStruct() override;
    int GetConnectSSHandle() override;
    bool GetWorkStatus(tessel::StorageServerWorkState& status) override;
    bool AddObserver(tessel::IStorageServerObserver* observer) override;
    bool RemoveObserver(tessel::IStorageServerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IStorageServerObserver* observer) override;

private:
    // The server every call dereferences; it must not be null.
    std::shared_ptr<CStorageServer> m_srStorageServer;
};

} // namespace ParkingLot
