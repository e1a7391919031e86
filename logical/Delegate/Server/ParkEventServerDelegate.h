/*
 * Declares the adapter that presents one park event server through tessel::IParkEventServer. Every
 * override answers for the single CPESServer it holds, so the adapter is only as valid as that
 * shared server.
 */
#pragma once

#include <tessel/IParkEventServer.h>

#include <memory>

namespace ParkingLot {

// Only declared here, so this header needs no server definition; a shared pointer works with the
// incomplete type.
class CPESServer;

// A park event server offered through tessel::IParkEventServer; keeps the
// server alive while it exists. Made by the park-event-server manager's
// adapter, deleted through its ReleaseServer.
class CParkEventServerDelegate : public tessel::IParkEventServer {
public:
    using NetInfo = tessel::IParkEventServerObserver::NetInfo;

    // The server must be non-null, since the overrides answer for it and nothing else.
    explicit CParkEventServerDelegate(const std::shared_ptr<CPESServer>& server);
    ~CParkEventServerDelegate() override;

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

    std::uint16_t GetCmdPort() override;
    std::uint16_t GetCtrlPort() override;
    tessel::ParkEventServerStruct GetPESServerStruct() override;
    bool GetWorkStatus(tessel::ParkEventServerWorkState& status) override;
    bool AddObserver(tessel::IParkEventServerObserver* observer) override;
    bool RemoveObserver(tessel::IParkEventServerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IParkEventServerObserver* observer) override;

private:
    // The one server the overrides answer for. It is held by shared ownership, so other holders of
    // the same pointer see the same object.
    std::shared_ptr<CPESServer> m_srParkEventServer;
};

} // namespace ParkingLot
