#pragma once

namespace ParkingLot {

// One notice of a resource download: kind 0 finished, 1 failed, 2 one more
// kind done (position = kinds done before it, count = number of kinds).
struct DownloadNotice {
    int kind = 0;
    int errorCode = 0;
    int position = 0;
    unsigned count = 0;
};

// One run of the site's resource download, as the start-up drives it.
class IResourceDownloadRun {
public:
    virtual ~IResourceDownloadRun() = default;
    // False when the run cannot start.
    virtual bool Start() = 0;
    // Stops a run under way; no notice follows once it returns.
    virtual void Stop() = 0;
};

} // namespace ParkingLot
