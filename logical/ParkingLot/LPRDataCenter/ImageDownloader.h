#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/ParkingLot/LPRDataCenter/ImageData.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloadParam.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloaderObserver.h"

#include <Plinth/NonThreadSafe.h>
#include <Plinth/RunnableMethod.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace ParkingLot {

class CImageBuffer;

// Fetches the pictures of a list of URLs ("http://" + server id + path) one
// after the other on a worker thread of its own: from the storage server of
// that id first, then from the NVR of that id. Pictures are kept in 2 MiB
// blocks until the next job; observers hear of each one on the
// notification loop and copy it out with GetImage.
class CImageDownloader : public CObserverableWrap<CImageDownloader, CImageDownloaderObserver>,
                         public Plinth::CNonThreadSafe {
public:
    using PauseFunction = std::function<void(std::chrono::milliseconds)>;

    CImageDownloader();
    // Stops a running job after the URL in hand and returns without waiting
    // for it (the cleanup loop waits for its end when it runs); from then on
    // no notification reaches the observers, one running at that moment ends
    // first.
    ~CImageDownloader();
    CImageDownloader(const CImageDownloader&) = delete;
    CImageDownloader& operator=(const CImageDownloader&) = delete;

    // Ends a running job (after the URL in hand), drops the last job's
    // pictures and starts the next. False (last error 0, 3) for no URLs.
    // Never waits for a running job: the new job's thread does, and drops
    // the pictures once it has ended; the old job's late notices carry its
    // own job number.
    bool StartDownload(const std::vector<std::string>& vecUrls);
    // The number of the job the last StartDownload started (0 before any);
    // its notices carry it.
    int CurrentJob() const;
    // Any thread: the job stops after the URL in hand.
    void StopDownload();
    // Any thread. The picture's bytes stay valid while `out` holds them.
    bool GetImage(ImageData& out, const std::string& strUrl) const;
    // Keeps one empty block; false while a job runs.
    bool ResetImageBuffers();
    bool IsDownloading() const;

    // Where the URL's picture lies; false with the last error set when the
    // URL is malformed (0, 3) or no server serves its id (0, 1).
    static bool GetDownLoadParamByUrl(ImageDownloadParam& param, const std::string& strUrl);

    // The worker's pauses go through this (tests shorten or record them);
    // set it between jobs. Without one, a pause ends early when the job is
    // stopped.
    void SetPauseFunction(PauseFunction pause);
    // The free bytes of each block, in order.
    std::vector<std::uint32_t> GetBufferFreeBytes() const;

private:
    // What the worker threads use: shared with them, so a job that outlives
    // the downloader touches nothing of it.
    struct Core;

    std::shared_ptr<Core> m_core;
    std::thread m_thread; // the last job's; it joins the one before it first
};

} // namespace ParkingLot
