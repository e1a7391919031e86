#pragma once

#include "controller/ParkingLot/PLSearch/RecordClipDownloader.h"

#include <memory>

namespace Rewindle {
class CPlaybackFile;
}

namespace ParkingLot {

class CCameraDownloadController;
class CPlayBackFileHelp;

// The passage export's clip download: the recorder and playback files of
// the playback addresses, downloaded by a camera download controller.
class CPassageClipDownloader : public IRecordClipDownloader {
public:
    CPassageClipDownloader();
    // The controller leaves the downloader first: no event follows.
    ~CPassageClipDownloader() override;

    void SetEventHandler(EventHandler handler) override;
    bool GetPlayBackStore(std::string& storeName, PlaybackStoreParam& param, unsigned cameraId) override;
    // Also keeps the playback files for the next start.
    bool GetPlaybackFile(std::vector<PlaybackRecordFile>& files, unsigned cameraId, std::int64_t start,
                         std::int64_t stop) override;
    bool SetCamera(tessel::ICamera* camera) override;
    void SetDownloadPlateVideo(bool plateVideo) override;
    bool StartDownloadByTimeWithName(const std::vector<PlaybackRecordFile>& files, std::int64_t start,
                                     std::int64_t stop, const std::string& path) override;
    void StopDownload() override;

    bool IsDownloading() const;

    // Installs it as the clip download of every later passage export.
    static void Install();

private:
    std::unique_ptr<CPlayBackFileHelp> m_pHelp;
    std::unique_ptr<CCameraDownloadController> m_pController;
    std::vector<Rewindle::CPlaybackFile*> m_vecFiles; // the help's; the downloader reads them at the start only
};

} // namespace ParkingLot
