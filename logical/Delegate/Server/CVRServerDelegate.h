#pragma once

#include <tessel/ICVRServer.h>

#include <memory>

namespace ParkingLot {

class CCVRServer;

// A CVR offered through tessel::ICVRServer; keeps the CVR alive while it
// exists. Made by the CVR manager's adapter, deleted through its
// ReleaseServer.
class CCVRServerDelegate : public tessel::ICVRServer {
public:
    using NetInfo = tessel::ICVRServerObserver::NetInfo;

    explicit CCVRServerDelegate(const std::shared_ptr<CCVRServer>& server);
    ~CCVRServerDelegate() override;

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

    int GetLoginHandle() override;
    tessel::CVRServerStruct GetCVRServerStruct() override;
    // The CVR's log-in goes through the device-login waiting: these answer
    // without doing anything.
    bool GetWorkStatus(tessel::CVRServerWorkState& status) override;
    bool Login() override;
    void Logout(bool asynchronous) override;
    bool IsLogin() override;
    bool AddObserver(tessel::ICVRServerObserver* observer) override;
    bool RemoveObserver(tessel::ICVRServerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::ICVRServerObserver* observer) override;

private:
    std::shared_ptr<CCVRServer> m_srCVRServer;
};

} // namespace ParkingLot
