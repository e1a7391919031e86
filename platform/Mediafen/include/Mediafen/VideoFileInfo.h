#pragma once

#include <cstdint>
#include <string>

namespace Mediafen {

// A video file the libraries wrote or are writing (a download, a clip).
struct VideoFileInfo {
    std::string filePath;    // the video file, extension included; empty while unknown
    std::string picturePath; // its first picture as JPEG; empty when none was kept
    std::int64_t beginTime = -1; // seconds since 1970 of its first picture; -1 unknown
    std::int64_t endTime = -1;   // of its last picture
    std::uint64_t fileSize = 0;  // bytes written
    int cameraId = -1;
    std::string cameraName;
};

} // namespace Mediafen
