#pragma once

#include <memory>
#include <string>

namespace ParkingLot {

class CNVRServer;

// Where one picture URL can be fetched: its storage server path and its
// NVR URL, with the handles to use.
struct ImageDownloadParam {
    int nSSHandle = 0;   // storage server connection, 0 when none
    int nNVRHandle = -1; // NVR HTTP client, -1 when none
    std::string strSSPath;
    std::string strNVRUrl;
    std::string strUrl;
    std::shared_ptr<CNVRServer> spNVRServer;
};

} // namespace ParkingLot
