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
    // Waits for a running batch to end, then (at most a few seconds) for
    // notifications still on their way; never from the notification loop.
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
    // How long the destructor waits for notifications on their way.
    static constexpr int kNotificationWaitMs = 5000;

private:
    void StartDownloadEIT(int batch, const std::vector<std::string>& urls, QWidget* requester);
    void DownloadOne(const std::string& url, QWidget* requester);
    bool PrepareHttpHandle(int handle, const std::string& url, QWidget* requester);
    bool IsStopped(int batch) const { return m_nStopUpTo.load() >= batch; }
    bool ResetImageBuffers();
    void AddImage(const std::string& url, const char* data, std::uint32_t size);
    void Notify(int state, int module, int code, const std::string& url, QWidget* requester);
    void DoNotify(const CImageDownloaderObserver::Param& param);

    // Shared with the notification being delivered, so an observer may even
    // destroy the downloader from its own notification.
    struct Observers {
        std::recursive_mutex mutex; // held while observers are told
        std::list<CImageDownloaderObserver*> list;
        std::atomic<bool> alive{true};
    };
    std::shared_ptr<Observers> m_observers = std::make_shared<Observers>();

    std::vector<std::unique_ptr<ParkingLot::CImageBuffer>> m_vecBuffers;
    mutable std::shared_mutex m_mutexBuffers;

    std::thread m_worker;              // the last batch's; it joins the one before it first
    int m_nBatch = 0;                  // GUI thread
    std::atomic<int> m_nStopUpTo{0};   // batches up to this number stop before their next URL
    std::atomic<bool> m_bDownloading{false};

    // The workers'; one batch runs at a time.
    std::vector<int> m_vecPreparedHandles;
    std::string m_strHttpUser;
    std::string m_strHttpPassword;

    // Last: notification tasks hold weak references through it.
    Plinth::CScopedRunnableMethodFactory<CImageDownloader> m_notifyFactory{this};
};

} // namespace Platescope
