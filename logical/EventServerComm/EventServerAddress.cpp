/*
 * Finds the event server's address and data port for the net zone of the current central server.
 * It reports which step failed, so callers can tell a site without an event server from a look-up
 * failure.
 */
#include "logical/EventServerComm/EventServerAddress.h"

#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Log.h>
#include <tessel/Types.h>

namespace ParkingLot {
namespace details {

EEventServerAddress FindEventServerAddress(std::string& address, unsigned short& port)
{
    const std::shared_ptr<CSPM> spSPM = CSPMManager::Instance().GetCurrentSPM();
    if (!spSPM) {
        PLINTH_LOG_ERROR("EventServerComm", "can't get current SPM");
        return EEventServerAddress::NoCurrentServer;
    }
    // Only the current zone id is set before the look-up.
    tessel::ServerNetZoneIds ids;
    ids.curNetZoneId = spSPM->GetNetZoneId();
    std::shared_ptr<CEventServer> server;
    CEventServerManager::Instance().GetEventServer(server);
    if (!server)
        return EEventServerAddress::NoEventServer;
    // Without an entry for the zone there is no address to go on with.
    CEventServer::NetInfo info;
    // An empty address or a data port of 0 counts as no address. The out-parameters are written
    // only when the result is Found.
    if (!server->GetNetInfo(info, ids) || info.address.empty() || info.dataPort == 0)
        return EEventServerAddress::NoAddress;
    address = info.address;
    port = info.dataPort;
    return EEventServerAddress::Found;
}

} // namespace details

bool GetESIpAndPort(std::string& address, unsigned short& port)
{
    return details::FindEventServerAddress(address, port) == details::EEventServerAddress::Found;
}

} // namespace ParkingLot
