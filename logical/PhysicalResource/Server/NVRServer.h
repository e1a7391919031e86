#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/INVRServer.h>
#include <zrt/Mutex.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ParkingLot {

// A network video recorder of the site: its configuration and device-SDK
// log-in, its addresses by net zone, online and work status, and the HTTP
// client over which its plate pictures are fetched. Observers hear of each
// change on the notification loop.
class CNVRServer : public CBaseServer,
                   public CServerNetZoneHelper<tessel::INVRServerObserver::NetInfo>,
                   public CObserverableWrap<CNVRServer, tessel::INVRServerObserver> {
public:
    using NetInfo = tessel::INVRServerObserver::NetInfo;

    CNVRServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos);
    // Destroys the HTTP client.
    ~CNVRServer() override;

    tessel::NVRServerStruct GetNVRServerStruct() const;
    bool GetWorkStatus(tessel::NVRServerWorkState& status) const;
    // Always notifies kind 6.
    void SetWorkStatus(const tessel::NVRServerWorkState& status);
    // Notifies kind 0 or 1 only when the online flag changed.
    void UpdateOnlineStatus(bool online, int statusValue);

    // The recorder's HTTP client, created on first use; -1 when it could not
    // be created (the next call tries again).
    long GetConnectNVRSHandle();
    // The address and port (or control port) of the entry of the current
    // central server's net zone; outputs untouched when there is none.
    void GetNVRIpAndPort(std::string& address, std::uint16_t& port) const;
    void GetNVRIpAndConfigPort(std::string& address, std::uint16_t& port) const;

    // Posts a log-in to the device worker thread (queued when normalPriority,
    // else ahead of waiting tasks); the result is stored on the GUI thread.
    // False (last error 0, 2) when the manager no longer holds the server or
    // the post failed.
    bool Login(bool normalPriority);
    // Stores the log-in result and notifies kind 2.
    void SetLoginData(const ServerLoginData& data, bool flag) override;

    // The picture downloader's bookkeeping.
    void IncreaseDownloadFailCount() { ++m_nDownloadFailCount; }
    int GetDownloadFailCount() const { return m_nDownloadFailCount; }
    void StopDownloading() { m_bDownloadStopped = true; }
    bool IsDownloadingStopped() const { return m_bDownloadStopped; }
    void ResetDownloadState();

private:
    bool FindCurrentNetInfo(NetInfo& out, const char* logger) const;
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::INVRServerObserver::Param& param);

    std::mutex m_mutexHttpClient; // serialises the client's lazy creation
    long m_nHttpClient = -1;
    std::atomic<int> m_nDownloadFailCount{0};
    std::atomic<bool> m_bDownloadStopped{false};
    tessel::NVRServerWorkState m_workStatus;
    mutable ZRT_Mutex m_mutexWorkStatus;

    // Last: revoked first, so no notification outlives the server.
    Plinth::CScopedRunnableMethodFactory<CNVRServer> m_notifyFactory{this};
};

} // namespace ParkingLot
