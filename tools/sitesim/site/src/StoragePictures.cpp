/*
 * Starts one picture service per storage server in the description, each serving the shared
 * catalog on its own port. It writes the loopback address and that port back into the server's
 * entry and adds a port line.
 */
#include "SitePeers.h"

#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/storage/PictureService.h"

namespace sitesim {

bool StartStoragePictures(SiteDescription& site, SitePeers& peers, std::string& error)
{
    for (SiteServer& server : site.storageServers) {
        auto service = std::make_unique<CPictureService>();
        service->SetPictureSource(SourceOf(peers.pictures));
        // Pictures are fetched at the storage server's HTTP port.
        if (!service->Start()) {
            // The failing service is not kept; those started before it stay in peers.storage for
            // Stop.
            error = "storage server " + server.indexCode + " cannot listen";
            return false;
        }
        server.address = "127.0.0.1";
        server.httpPort = service->Port();
        peers.lines.push_back(PortLine("storage-server", std::to_string(server.id), server.httpPort));
        peers.storage[server.id] = std::move(service);
    }
    return true;
}

} // namespace sitesim
