/*
 * Creates the media hub and gives every started device simulator a handler that passes its media
 * connections to the hub along with its peer kind. Encoding devices also take their channel work
 * states from the hub. Then one media peer is started for each stream media server and storage
 * server, and its loopback address and RTSP port are written back.
 */
#include "SitePeers.h"

#include "sitesim/devices/DeviceSimulator.h"
#include "sitesim/media/MediaHub.h"

namespace sitesim {

bool StartMedia(SiteDescription& site, SitePeers& peers, std::string& error)
{
    peers.media = std::make_unique<CMediaHub>();
    CMediaHub& hub = *peers.media;
    // A kind with no simulator is skipped. The handlers capture the hub by reference, so
    // `peers.media` must outlive them.
    const auto attach = [&hub](CDeviceSimulator* devices, CMediaHub::PeerKind kind) {
        if (!devices)
            return;
        devices->SetMediaHandler([&hub, kind](const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                                              const std::string& nonce, const std::string& firstFrame,
                                              const std::vector<const DeviceDescription*>& candidates) {
            return hub.ServeDeviceConnection(kind, connection, nonce, firstFrame, candidates);
        });
    };
    attach(peers.encodeDevices.get(), CMediaHub::PeerKind::EncodingDevice);
    if (peers.encodeDevices)
        peers.encodeDevices->SetWorkStateSource([&hub](int deviceId, std::vector<ChannelWorkState>& channels) {
            return hub.WorkStates(deviceId, channels);
        });
    attach(peers.nvrDevices.get(), CMediaHub::PeerKind::Nvr);
    attach(peers.cvrDevices.get(), CMediaHub::PeerKind::Cvr);

    // Stream media servers and the storage servers' video: each on a port
    // of its own, chosen at run time, as their RTSP port.
    const auto start = [&](SiteServer& server, CMediaHub::PeerKind kind, const char* line) {
        // Stops at the first peer that cannot listen; peers started before it stay in
        // `mediaPeers`.
        auto peer = std::make_unique<CMediaPeer>(hub, kind, server.id);
        if (!peer->Start()) {
            error = std::string(line) + " " + server.indexCode + " cannot listen";
            return false;
        }
        server.address = "127.0.0.1";
        server.rtspPort = peer->Port();
        peers.lines.push_back(PortLine(line, std::to_string(server.id), server.rtspPort));
        peers.mediaPeers.push_back(std::move(peer));
        return true;
    };
    for (SiteServer& server : site.streamMediaServers)
        if (!start(server, CMediaHub::PeerKind::StreamMediaServer, "stream-media-server"))
            return false;
    for (SiteServer& server : site.storageServers)
        if (!start(server, CMediaHub::PeerKind::StorageServer, "storage-server-video"))
            return false;
    return true;
}

} // namespace sitesim
