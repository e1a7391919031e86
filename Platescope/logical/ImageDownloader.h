#pragma once

#include "Platescope/logical/ImageDownloadParam.h"
#include "Platescope/logical/ImageDownloaderObserver.h"
#include "Platescope/logical/ImageItem.h"

#include <Plinth/RunnableMethod.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace ParkingLot {
class CImageBuffer;
}

namespace Platescope {

// Fetches the pictures of plate records by URL ("http://" + the id of a
// storage server or NVR of the current central server + "/" + path) on a
// worker thread of its own: from the storage server through the picture
// service first, then over HTTP from the NVR. Pictures stay in 2 MiB
// buffers until the next batch; observers hear of every picture on the
// base library's notification loop and take it with GetImage. GUI thread
// for everything but the notifications.
class CImageDownloader {
public:
    CImageDownloader();
    // Stops a running batch before its next URL and returns without waiting
    // for the URL in hand (the cleanup loop waits for it when it runs); from
    // then on no notification reaches the observers, one running at that
    // moment ends first (unless it is the caller's own).
    ~CImageDownloader();
    CImageDownloader(const CImageDownloader&) = delete;
    CImageDownloader& operator=(const CImageDownloader&) = delete;

    // The most recently registered observer hears first. Unregistering
    // returns once no notification of that observer runs any more.
    bool RegisterObserver(CImageDownloaderObserver* observer);
    bool UnregisterObserver(CImageDownloaderObserver* observer);

    // Stops a running batch before its next URL and starts a batch of
    // `urls`; the old batch's end is told before the new one's start, and
    // its pictures are dropped once it has ended. The requester is handed
    // to the observers untouched. False (last error 0, 3) for no URLs.
    bool StartDownload(const std::vector<std::string>& urls, QWidget* requester);
    // The picture of `url` of the last batch. The bytes are not copied:
    // `out` keeps them alive.
    bool GetImage(ImageItem& out, const std::string& url);
    // Where `url` can be fetched; false with the last error set for a
    // malformed URL (0, 3) or one no known server serves (0, 1).
    bool GetDownLoadParamByUrl(ImageDownloadParam& out, const std::string& url);

    // The free bytes of each picture buffer, in order (tests).
    std::vector<std::uint32_t> GetBufferFreeBytes() const;

private:
    // What the batches' threads use: shared with them, so a batch that
    // outlives the downloader touches nothing of it.
    struct Core;

    std::shared_ptr<Core> m_core;
    std::thread m_worker; // the last batch's; it joins the one before it first
    int m_nBatch = 0;     // GUI thread
};

} // namespace Platescope
