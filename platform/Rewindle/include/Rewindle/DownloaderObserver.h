#pragma once

#include <Rewindle/Rewindle.h>

#include <Mediafen/VideoFileInfo.h>

#include <tessel/IBaseObserver.h>

namespace Rewindle {

// Kinds of download notifications.
enum DownloadNotifyKind : int {
    kDownloadStarted = 0,   // file info: the file being written
    kDownloadProgress = 1,  // value C: per cent done
    kDownloadStopped = 2,   // stopped on request; the partial file is removed
    kDownloadFileOpened = 3,// the first picture arrived; file info's begin time set
    kDownloadFailed = 4,    // value A and B: the error pair; the partial file is removed
    kDownloadFinished = 5,  // file info complete
};

// One download notification, in this field order.
struct DownloadNotify {
    int kind = 0;
    int valueA = -1; // error module of a failure
    int valueB = -1; // error code of a failure
    Mediafen::VideoFileInfo fileInfo;
    int valueC = 0;  // progress in per cent
    int valueD = 0;  // the option of the start, passed through
};

class REWINDLE_API CDownloaderObserver : public tessel::IBaseObserver {
public:
    ~CDownloaderObserver() override;
    // Runs on a library thread, never two at once for one downloader.
    virtual void OnDownloadNotify(const DownloadNotify& notify) = 0;
};

} // namespace Rewindle
