#pragma once

#include <string>

namespace Platescope {

// One resolved picture URL: the routes it can be fetched by.
struct ImageDownloadParam {
    int ssHandle = 0;     // storage server connection; 0: no storage-server route
    int httpHandle = -1;  // NVR HTTP client; -1: no HTTP route
    std::string httpUrl;  // "http://" NVR address ":" configuration port, then the path
    std::string ssPath;   // the path, from the first '/' after the server id
    std::string url;      // as requested
};

} // namespace Platescope
