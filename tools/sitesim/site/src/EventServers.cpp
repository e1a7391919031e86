/*
 * Starts one event server for each of the site's event servers, each using the peers' user-session
 * check, and writes the loopback address and data port back. Setup stops at the first server that
 * cannot listen.
 */
#include "SitePeers.h"

#include "sitesim/es/EventServer.h"

namespace sitesim {

bool StartEventServers(SiteDescription& site, SitePeers& peers, std::string& error)
{
    for (SiteServer& server : site.eventServers) {
        auto es = std::make_unique<CEventServer>(peers.userSessionCheck);
        // The console opens its alarm module at the data port.
        if (!es->Start()) {
            error = "event server " + server.indexCode + " cannot listen";
            return false;
        }
        server.address = "127.0.0.1";
        server.dataPort = es->Port();
        peers.lines.push_back(PortLine("event-server", std::to_string(server.id), server.dataPort));
        // Keyed by numeric id, so a second server with the same id replaces the first.
        peers.eventServers[server.id] = std::move(es);
    }
    return true;
}

} // namespace sitesim
