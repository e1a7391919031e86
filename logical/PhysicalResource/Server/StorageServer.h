#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/IStorageServer.h>
#include <zrt/Mutex.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace ParkingLot {

// A storage server of the site: recordings and plate pictures. Besides its
// configuration, net-zone addresses, online and work status it owns the
// connection to its picture service, made on first use and shared by every
// picture download from it. Never logged in through the device SDK.
class CStorageServer : public CBaseServer,
                       public CObserverableWrap<CStorageServer, tessel::IStorageServerObserver>,
                       public CServerNetZoneHelper<tessel::IStorageServerObserver::NetInfo> {
public:
    using NetInfo = tessel::IStorageServerObserver::NetInfo;

    // The ports are those of the entry of the current central server's zone.
    CStorageServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos, std::uint16_t rtspPort,
                   std::uint16_t httpPort);
    // Closes the picture connection.
    ~CStorageServer() override;

    // The picture connection, connecting on first use; 0 when none could be
    // made (the next call tries again).
    int GetConnectSSHandle();
    std::uint16_t GetRTSPPort() const { return m_nRTSPPort; }

    tessel::StorageServerStruct GetStorageServerStruct() const;
    bool GetWorkStatus(tessel::StorageServerWorkState& status) const;
    // Always notifies kind 6.
    void SetWorkStatus(const tessel::StorageServerWorkState& status);
    // Notifies kind 0 or 1 only when the online flag changed.
    void UpdateOnlineStatus(bool online, int statusValue);

private:
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::IStorageServerObserver::Param& param);

    const std::uint16_t m_nRTSPPort;
    // Kept beside the RTSP port; a connection takes the HTTP port of the
    // entry chosen at the time it is made.
    [[maybe_unused]] const std::uint16_t m_nHttpPort;
    std::mutex m_mutexConnection; // serialises the connection's lazy creation
    int m_nConnection = 0;
    tessel::StorageServerWorkState m_workStatus;
    mutable ZRT_Mutex m_mutexWorkStatus;

    // Last: revoked first, so no notification outlives the server.
    Plinth::CScopedRunnableMethodFactory<CStorageServer> m_notifyFactory{this};
};

} // namespace ParkingLot
