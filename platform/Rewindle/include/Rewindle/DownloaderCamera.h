#pragma once

#include <Rewindle/BaseDownloader.h>

namespace tessel {
class ICamera;
}

namespace Rewindle {

// Downloads the recordings of one camera.
class REWINDLE_API CDownloaderCamera : public CBaseDownloader {
public:
    CDownloaderCamera();
    ~CDownloaderCamera() override;

    // False for a null camera. The camera resolves files without an address.
    bool SetParam(tessel::ICamera* camera);
    // A flag of the caller's export (plate passage clips); kept, not acted on.
    void SetDownloadPlateVideo(bool plateVideo);
    bool IsDownloadPlateVideo() const;
};

} // namespace Rewindle
