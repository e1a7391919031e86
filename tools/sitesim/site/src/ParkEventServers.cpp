#include "SitePeers.h"

#include "sitesim/pes/ConsoleRequests.h"
#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/pictures/PictureCatalog.h"

namespace sitesim {

bool StartParkEventServers(SiteDescription& site, SitePeers& peers, std::string& error)
{
    // The pictures of pushed passages are served by the site's picture
    // servers (the first storage server, else the first NVR), so the console
    // finds the entry records' pictures of a vehicle query there.
    int pictureServer = -1;
    if (!site.storageServers.empty())
        pictureServer = site.storageServers.front().id;
    else if (!site.nvrs.empty())
        pictureServer = site.nvrs.front().id;
    const std::shared_ptr<CPictureCatalog> catalog = peers.pictures;
    for (SiteServer& server : site.parkEventServers) {
        auto pes = std::make_unique<CParkEventServer>(peers.sessionCheck);
        if (pictureServer >= 0)
            pes->Console().SetPictureAddresses([catalog, pictureServer](const std::string& recordId,
                                                                        const std::string& plateNo) {
                catalog->AddRecord(recordId, plateNo);
                return std::make_pair(CPictureCatalog::Url(pictureServer, CPictureCatalog::VehiclePath(recordId)),
                                      CPictureCatalog::Url(pictureServer, CPictureCatalog::PlatePath(recordId)));
            });
        // A space-count query answers the car park's counts.
        for (const SiteParkingLot& lot : site.parkingLots)
            if (lot.pesIndexCode == server.indexCode)
                pes->Console().SetSpaceCount(lot.indexCode, lot.totalSpaces, lot.freeSpaces);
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
