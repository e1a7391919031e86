#pragma once

#include <tessel/IStreamMediaServer.h>

#include <memory>

namespace ParkingLot {

class CStreamMediaServer;

// A stream media server offered through tessel::IStreamMediaServer; keeps
// the server alive while it exists. Made by the stream-media manager's
// adapter, deleted through its ReleaseServer.
class CStreamMediaServerDelegate : public tessel::IStreamMediaServer {
public:
    using NetInfo = tessel::IStreamMediaServerObserver::NetInfo;

    explicit CStreamMediaServerDelegate(const std::shared_ptr<CStreamMediaServer>& server);
    ~CStreamMediaServerDelegate() override;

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
    // Not supported: assert and answer 0 and an empty text.
    int StreamMediaServerReserved9() override;
    std::string StreamMediaServerReserved10() override;
    tessel::StreamMediaServerStruct GetStreamMediaServerStruct() override;
    bool GetWorkStatus(tessel::StreamMediaServerWorkState& status) override;
    bool AddObserver(tessel::IStreamMediaServerObserver* observer) override;
    bool RemoveObserver(tessel::IStreamMediaServerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::IStreamMediaServerObserver* observer) override;

private:
    std::shared_ptr<CStreamMediaServer> m_srStreamMediaServer;
};

} // namespace ParkingLot
