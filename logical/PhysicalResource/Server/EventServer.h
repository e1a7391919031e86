#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"

#include <tessel/IEventServer.h>

#include <cstdint>
#include <vector>

namespace ParkingLot {

// An event server of the site as configured: its record, its addresses by
// net zone and the data port of the entry chosen at creation. It sends no
// notifications: observers added to it are never called.
class CEventServer : public CBaseServer,
                     public CObserverableWrap<CEventServer, tessel::IEventServerObserver>,
                     public CServerNetZoneHelper<tessel::IEventServerObserver::NetInfo> {
public:
    using NetInfo = tessel::IEventServerObserver::NetInfo;

    CEventServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos, std::uint16_t dataPort);
    ~CEventServer() override;

    tessel::EventServerStruct GetEventServerStruct() const;
    std::uint16_t GetDataPort() const { return m_nDataPort; }

private:
    const std::uint16_t m_nDataPort;
};

} // namespace ParkingLot
