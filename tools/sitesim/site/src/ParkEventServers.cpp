#include "SitePeers.h"

#include "sitesim/pes/ParkEventServer.h"

namespace sitesim {

bool StartParkEventServers(SiteDescription& site, SitePeers& peers, std::string& error)
{
    for (SiteServer& server : site.parkEventServers) {
        auto pes = std::make_unique<CParkEventServer>(peers.sessionCheck);
        // The console reaches a park event server at its command port.
        if (!pes->Start()) {
            error = "park event server " + server.indexCode + " cannot listen";
            return false;
        }
        server.address = "127.0.0.1";
        server.commandPort = pes->Port();
        peers.lines.push_back(PortLine("park-event-server", server.indexCode, server.commandPort));
        peers.parkEventServers[server.indexCode] = std::move(pes);
    }
    return true;
}

} // namespace sitesim
