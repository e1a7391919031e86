#pragma once

#include <CorvelPlayWindow/controller/Event/PlaybackDownloadEvent.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessel {
class ICamera;
}

namespace ParkingLot {

// A download event of a clip (GetEventType: 4 the download failed, 5 it
// finished): the play-window component's one event class.
using CPlaybackDownloadEvent = CorvelPlayWindow::CPlaybackDownloadEvent;

// Where a camera's recordings lie: store id -1 needs no log-in; the error
// pair is what a failed store log-in reports.
struct PlaybackStoreParam {
    int storeId = -1;
    int deviceCategory = 0;
    int errorModule = 0;
    int errorCode = 0;
};

// One recording file of a camera's store.
struct PlaybackRecordFile {
    std::string name;
    std::int64_t start = 0;
    std::int64_t stop = 0;
};

// The clip download of the passage export: the operations of the camera
// download controller and the playback file builder of the vehicle
// monitoring screen. The console installs one once that screen exists;
// without one every clip fails and the export goes on.
class IRecordClipDownloader {
public:
    using EventHandler = std::function<void(const CPlaybackDownloadEvent&)>;

    virtual ~IRecordClipDownloader() = default;

    // Any thread; the export queues the events to its own thread.
    virtual void SetEventHandler(EventHandler handler) = 0;
    virtual bool GetPlayBackStore(std::string& storeName, PlaybackStoreParam& param, unsigned cameraId) = 0;
    virtual bool GetPlaybackFile(std::vector<PlaybackRecordFile>& files, unsigned cameraId, std::int64_t start,
                                 std::int64_t stop) = 0;
    virtual bool SetCamera(tessel::ICamera* camera) = 0;
    virtual void SetDownloadPlateVideo(bool plateVideo) = 0;
    // False at once for an empty file list.
    virtual bool StartDownloadByTimeWithName(const std::vector<PlaybackRecordFile>& files, std::int64_t start,
                                             std::int64_t stop, const std::string& path) = 0;
    virtual void StopDownload() = 0;
};

// Makes the clip downloader of a new export; null when the console has none.
using RecordClipDownloaderFactory = std::function<std::unique_ptr<IRecordClipDownloader>()>;

} // namespace ParkingLot
