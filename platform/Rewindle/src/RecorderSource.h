#pragma once

#include <Rewindle/PlaybackFile.h>

#include <cstdint>
#include <string>

namespace Rewindle {

// The recorder a found file lives on, as the search reached it. Holds the
// recorder's credentials: never logged.
struct CPlaybackFile::Source {
    int storageKind = 0; // 1 encoding device, 2 storage server, 3 CVR, 4 NVR
    int storageId = -1;
    std::string host;
    std::uint16_t port = 0;
    std::string userName;
    std::string password;
    int channel = -1;  // on an encoding device
    std::string track; // on the others
};

} // namespace Rewindle
