#pragma once

#include <tessel/IBaseObserver.h>

namespace ParkingLot {

// Told how a resource download goes, on the notification loop's thread
// (never the GUI thread), once per notice, in the order they were sent.
class CDownloadResourceObserver : public tessel::IBaseObserver {
public:
    struct Param {
        int nState = 0;         // 0 all kinds done, 1 failed, 2 one more kind done
        int nErrorCode = 0;     // state 1: the code that failed the download
        int nCurrent = 0;       // state 2: kinds completed before the one just completed
        unsigned int nTotal = 0; // state 2: the number of kinds
    };

    ~CDownloadResourceObserver() override = default;
    virtual void UpdateDownloadResourceState(const Param& param) = 0;
};

} // namespace ParkingLot
