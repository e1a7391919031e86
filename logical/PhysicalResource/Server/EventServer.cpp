/*
 * Builds the event server's record from the base configuration and the data port fixed at
 * construction.
 */
#include "logical/PhysicalResource/Server/EventServer.h"

#include <utility>

namespace ParkingLot {

CEventServer::CEventServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos, std::uint16_t dataPort)
    : CBaseServer(config), CServerNetZoneHelper<NetInfo>(std::move(netInfos)), m_nDataPort(dataPort)
{
}

CEventServer::~CEventServer() = default;

tessel::EventServerStruct CEventServer::GetEventServerStruct() const
{
    tessel::EventServerStruct record;
    // The base fields come from the config, but the port is the data port, not the config's port.
    static_cast<tessel::BaseServerStruct&>(record) = GetServerStruct().base;
    record.port = m_nDataPort;
    return record;
}

} // namespace ParkingLot
