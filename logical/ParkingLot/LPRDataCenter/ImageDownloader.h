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
    // Waits for a running job, then for notifications still on their way.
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
    int CurrentJob() const { return m_nJob; }
    // Any thread: the job stops after the URL in hand.
    void StopDownload();
    // Any thread. The picture's bytes stay valid while `out` holds them.
    bool GetImage(ImageData& out, const std::string& strUrl) const;
    // Keeps one empty block; false while a job runs.
    bool ResetImageBuffers();
    bool IsDownloading() const { return m_bDownloading; }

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
    void StartDownloadEIT(int nJob, std::vector<std::string> vecUrls);
    void ClearImageBuffers();
    bool IsStopped(int nJob) const { return m_nStopUpTo.load() >= nJob; }
    void StopUpTo(int nJob);
    // One URL; true when the job may go on.
    void DownloadOne(const std::string& strUrl, int nIndex);
    bool DownloadFromNVR(const ImageDownloadParam& param, int nIndex);
    bool PrepareNVRConnection(const ImageDownloadParam& param);
    bool SaveImage(const std::string& strUrl, const char* pData, std::uint32_t uImageSize);
    void Notify(int nState, int nModule, int nResult, const std::string& strUrl = std::string(), int nIndex = 0);
    void PostNotify(const CImageDownloaderObserver::Param& param);
    void DoNotify(const CImageDownloaderObserver::Param& param);
    void Pause(int nMilliseconds);

    std::vector<std::unique_ptr<CImageBuffer>> m_vsImageBufs;
    mutable std::shared_mutex m_mutexImageBufs;
    std::thread m_thread; // the last job's; it joins the one before it first
    std::atomic<int> m_nJob{0};
    std::atomic<int> m_nStopUpTo{0}; // jobs up to this number stop
    std::mutex m_mutexJob;           // the running flag against the job number
    std::mutex m_mutexPause;
    std::condition_variable m_cvPause; // a stop ends the worker's pause
    std::atomic<bool> m_bDownloading{false};
    std::vector<int> m_vecPreparedNVR; // the worker's; jobs never overlap
    bool m_bFirstNVR = false;           // the worker's
    int m_nWorkerJob = 0;               // the worker's: the job it runs
    PauseFunction m_pause;

    // Last: revoked first.
    Plinth::CScopedRunnableMethodFactory<CImageDownloader> m_notifyFactory{this};
};

} // namespace ParkingLot
