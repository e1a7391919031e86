#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/IStreamMediaServer.h>
#include <zrt/Mutex.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {

// A stream media server of the site, which relays the cameras' streams:
// configuration, net-zone addresses, the RTSP port of the entry chosen at
// creation, online and work status. Never logged in through the device SDK.
class CStreamMediaServer : public CBaseServer,
                           public CObserverableWrap<CStreamMediaServer, tessel::IStreamMediaServerObserver>,
                           public CServerNetZoneHelper<tessel::IStreamMediaServerObserver::NetInfo> {
public:
    using NetInfo = tessel::IStreamMediaServerObserver::NetInfo;

    // The SNMP agent port and the text are accepted and not kept.
    CStreamMediaServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos, std::uint16_t rtspPort,
                       std::uint16_t snmpAgentPort, const std::string& text);
    ~CStreamMediaServer() override;

    std::uint16_t GetRTSPPort() const { return m_nRTSPPort; }
    tessel::StreamMediaServerStruct GetStreamMediaServerStruct() const;
    bool GetWorkStatus(tessel::StreamMediaServerWorkState& status) const;
    // Always notifies kind 6.
    void SetWorkStatus(const tessel::StreamMediaServerWorkState& status);
    // Notifies kind 0 or 1 only when the online flag changed.
    void UpdateOnlineStatus(bool online, int statusValue);

private:
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::IStreamMediaServerObserver::Param& param);

    const std::uint16_t m_nRTSPPort;
    tessel::StreamMediaServerWorkState m_workStatus;
    mutable ZRT_Mutex m_mutexWorkStatus;

    // Last: revoked first, so no notification outlives the server.
    Plinth::CScopedRunnableMethodFactory<CStreamMediaServer> m_notifyFactory{this};
};

} // namespace ParkingLot
