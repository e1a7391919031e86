#pragma once

#include <tessel/IEventServer.h>

#include <memory>

namespace ParkingLot {

class CEventServer;

// An event server offered through tessel::IEventServer; keeps the server
// alive while it exists. Made by the event-server manager's adapter,
// deleted through its ReleaseServer.
class CEventServerDelegate : public tessel::IEventServer {
public:
    using NetInfo = tessel::IEventServerObserver::NetInfo;

    explicit CEventServerDelegate(const std::shared_ptr<CEventServer>& server);
    ~CEventServerDelegate() override;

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

    std::uint16_t GetPort() override;
    tessel::EventServerStruct GetEventServerStruct() override;
    // Not kept for the event server: asserts and answers true.
    bool GetWorkStatus(void* status) override;
    bool AddObserver(tessel::IEventServerObserver* observer) override;
    bool RemoveObserver(tessel::IEventServerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IEventServerObserver* observer) override;

private:
    std::shared_ptr<CEventServer> m_srEventServer;
};

} // namespace ParkingLot
