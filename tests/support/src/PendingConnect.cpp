/*
 * Scans /proc/net/tcp for a socket whose remote column matches the given port and whose state
 * column is "02"; an unreadable table simply yields false.
 */
#include "TestSupport/PendingConnect.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace lwtest {

bool ConnectingTo(std::uint16_t port)
{
    char remote[32];
    // Port 80 becomes "0050": four uppercase, zero-padded hex digits appended to the fixed address
    // text.
    std::snprintf(remote, sizeof remote, "0100007F:%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    while (std::getline(table, line)) {
        char local[64] = {}, peer[64] = {}, state[8] = {};
        if (std::sscanf(line.c_str(), " %*d: %63s %63s %7s", local, peer, state) == 3 && remote == std::string(peer) &&
            std::string(state) == "02")
            return true;
    }
    return false;
}

} // namespace lwtest
