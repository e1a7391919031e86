#pragma once

// The peers of the whole simulated site, one start function per kind, each in
// its own source file. A start function runs every peer of its kind in the
// description, writes the ports they got back into it and adds one line per
// peer; false with `error` set when one cannot listen (what started stays
// in `peers` and is stopped with them).

#include "sitesim/SiteDescription.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sitesim {

class CDeviceSimulator;
class CEventServer;
class CMediaHub;
class CMediaPeer;
class CNvrHttpServer;
class CParkEventServer;
class CPictureCatalog;
class CPictureService;

struct SitePeers {
    // Whether a user id and session id belong to a session of the central server.
    std::function<bool(const std::string& userId, const std::string& sessionId)> sessionCheck;
    // Whether a session of the central server belongs to that user.
    std::function<bool(unsigned userId, const std::string& sessionId)> userSessionCheck;

    std::map<std::string, std::unique_ptr<CParkEventServer>> parkEventServers; // by index code
    std::map<int, std::unique_ptr<CPictureService>> storage;                   // by server id
    std::map<int, std::unique_ptr<CNvrHttpServer>> nvrPictures;                // by server id
    std::map<int, std::unique_ptr<CEventServer>> eventServers;                 // by server id
    // The pictures the storage and NVR picture services serve.
    std::shared_ptr<CPictureCatalog> pictures;
    std::unique_ptr<CDeviceSimulator> encodeDevices;
    std::unique_ptr<CDeviceSimulator> nvrDevices;
    std::unique_ptr<CDeviceSimulator> cvrDevices;
    std::vector<std::string> lines;
    // The site's video; its peers (stream media servers, storage servers'
    // media ports) hand their connections to it, as do the devices.
    std::unique_ptr<CMediaHub> media;
    std::vector<std::unique_ptr<CMediaPeer>> mediaPeers;

    SitePeers();
    ~SitePeers();
};

bool StartParkEventServers(SiteDescription& site, SitePeers& peers, std::string& error);
bool StartStoragePictures(SiteDescription& site, SitePeers& peers, std::string& error);
bool StartNvrPictures(SiteDescription& site, SitePeers& peers, std::string& error);
bool StartDevices(SiteDescription& site, SitePeers& peers, std::string& error);
bool StartEventServers(SiteDescription& site, SitePeers& peers, std::string& error);
// After the devices and storage servers: needs their simulators.
bool StartMedia(SiteDescription& site, SitePeers& peers, std::string& error);

std::string PortLine(const std::string& kind, const std::string& id, int port);

} // namespace sitesim
