#pragma once

#include <string>

namespace ParkingLot {

// The address and data port of the site's event server in the current
// central server's net zone. False, with the log line " fail to get event
// server ip and port" left to the caller, when no server is current, the site
// has no event server, or none of its addresses fits the zone.
bool GetESIpAndPort(std::string& address, unsigned short& port);

namespace details {

enum class EEventServerAddress {
    Found,
    NoCurrentServer, // logged here
    NoEventServer,
    NoAddress, // no entry of the zone, or its name does not resolve
};

// The look-up behind GetESIpAndPort, for callers that tell the cases apart.
EEventServerAddress FindEventServerAddress(std::string& address, unsigned short& port);

} // namespace details
} // namespace ParkingLot
