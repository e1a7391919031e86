#pragma once

#include <tessel/IBaseObserver.h>

#include <string>

namespace ParkingLot {

// Hears of a picture job: its start, each picture stored or failed, its end.
class CImageDownloaderObserver : public tessel::IBaseObserver {
public:
    struct Param {
        int nState = 0;  // 0 started, 1 stored, 2 failed, 3 finished
        int nModule = 0; // 104 storage server, 107 NVR, 1 no source left, 0 last error record
        int nResult = 0;
        std::string strUrl; // empty for states 0 and 3
        int nIndex = 0;     // position of strUrl in the job; 0 for states 0 and 3
        int nJob = 0;       // the job it belongs to (CImageDownloader::CurrentJob when it started)
    };

    ~CImageDownloaderObserver() override = default;
    virtual void OnImageDownloaderState(const Param& param) = 0;
};

} // namespace ParkingLot
