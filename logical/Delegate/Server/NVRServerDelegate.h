/*
 * Declares the NVR adapter. Because the header holds the server only through a shared_ptr, a
 * forward declaration of CNVRServer is enough and the full server type is not needed here.
 */
#pragma once

#include <tessel/INVRServer.h>

#include <memory>

namespace ParkingLot {

// Forward-declared so that users of the adapter need not include the physical server header; the
// .cpp file includes it.
class CNVRServer;

// An NVR offered through tessel::INVRServer; keeps the NVR alive while it
// exists. Made by the NVR manager's adapter, deleted through its
// ReleaseServer.
class CNVRServerDelegate : public tessel::INVRServer {
public:
    using NetInfo = tessel::INVRServerObserver::NetInfo;

    // explicit stops a shared_ptr from turning silently into an adapter.
    explicit CNVRServerDelegate(const std::shared_ptr<CNVRServer>& server);
    ~CNVRServerDelegate() override;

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
    tessel::NVRServerStruct GetNVRServerStruct() override;
    bool GetWorkStatus(tessel::NVRServerWorkState& status) override;
    long GetConnectNVRSHandle() override;
    void GetNVRIpAndPort(std::string& address, std::uint16_t& port) override;
    void GetNVRIpAndConfigPort(std::string& address, std::uint16_t& port) override;
    // Posts the log-in and returns at once.
    bool Login() override;
    void Logout(bool asynchronous) override;
    bool IsLogin() override;
    bool AddObserver(tessel::INVRServerObserver* observer) override;
    bool RemoveObserver(tessel::INVRServerObserver* observer) override;
    bool RemoveObserverAndWait(tessel::INVRServerObserver* observer) override;

private:
    // The adapter's only state. It is shared with the manager and with any other adapters of the
    // same NVR, so deleting this adapter drops just one reference.
    std::shared_ptr<CNVRServer> m_srNVRServer;
};

} // namespace ParkingLot
