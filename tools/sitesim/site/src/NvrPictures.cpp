/*
 * Starts one HTTP picture server per NVR, using that NVR's credentials and serving pictures from
 * the shared catalog, then writes its loopback address and control port back. Setup stops at the
 * first server that cannot listen.
 */
#include "SitePeers.h"

#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/nvr/NvrHttpServer.h"

namespace sitesim {

bool StartNvrPictures(SiteDescription& site, SitePeers& peers, std::string& error)
{
    for (SiteServer& server : site.nvrs) {
        auto http = std::make_unique<CNvrHttpServer>(server.userName, server.password);
        http->SetPictureSource(SourceOf(peers.pictures));
        // The console asks an NVR for pictures at its control port.
        if (!http->Start()) {
            error = "NVR " + server.indexCode + " cannot listen";
            return false;
        }
        server.address = "127.0.0.1";
        server.controlPort = http->Port();
        peers.lines.push_back(PortLine("nvr-pictures", std::to_string(server.id), server.controlPort));
        // Keyed by NVR id, so a duplicate id replaces the earlier server.
        peers.nvrPictures[server.id] = std::move(http);
    }
    return true;
}

} // namespace sitesim
