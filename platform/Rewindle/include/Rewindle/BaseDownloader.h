#pragma once

#include <Rewindle/DownloaderObserver.h>

#include <Mediafen/VideoFileInfo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Rewindle {

class CPlaybackFile;

// What to download: a span of the given files (read during the start only).
struct DownloadParam {
    int mode = 1;   // 1: by time
    int format = 1; // 1: MP4
    std::vector<CPlaybackFile*> files;
    std::int64_t beginTime = -1;
    std::int64_t endTime = -1;
    int option = 0; // passed through to the notifications (value D)
    Mediafen::VideoFileInfo fileInfo;
};

// Saves a span of recordings to a local MP4 file as fast as the recorder
// sends it, the stream copied. Refusals set the calling thread's last error.
class REWINDLE_API CBaseDownloader {
public:
    virtual ~CBaseDownloader(); // stops; no notification follows

    CBaseDownloader(const CBaseDownloader&) = delete;
    CBaseDownloader& operator=(const CBaseDownloader&) = delete;

    bool RegisterObserver(CDownloaderObserver* observer);
    // After it returns no call of that observer runs or follows.
    bool SyncUnregisterObserver(CDownloaderObserver* observer);

    // Writes `name` + ".mp4" (name: a path without extension; missing
    // folders are made). Kinds 0, 3, 1 ... then 5 or 4 follow.
    bool StartDownloadWithName(const DownloadParam& param, const std::string& name);
    // Values reserved (callers pass 0, 0). Kind 2 follows when one ran.
    bool StopDownload(int reserved1, int reserved2);
    bool IsDownloading() const;

    struct Impl;

protected:
    CBaseDownloader();
    Impl& State() const;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Rewindle
