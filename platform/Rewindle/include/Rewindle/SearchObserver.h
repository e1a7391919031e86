#pragma once

#include <Rewindle/Rewindle.h>

#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

#include <string>

namespace Rewindle {

// Kinds of search notifications (the library's numbering).
enum SearchNotifyKind : int {
    kSearchStarted = 0,
    kSearchInterrupted = 1,
    kSearchFailed = 2,          // error pair set
    kSearchSucceeded = 3,       // the files are ready (GetFiles)
    kLockStarted = 4,
    kFileLocked = 5,            // file index set
    kLockFailed = 6,            // error pair set
    kLockFinished = 7,
    kUnlockStarted = 9,
    kFileUnlocked = 10,
    kUnlockFailed = 11,
    kUnlockFinished = 12,
    kLabelBusy = 14,            // a tag operation runs
    kLabelDone = 15,
    kLabelInserted = 16,        // file index and label name set
    kLabelInsertFailed = 17,
    kLabelDeleted = 18,
    kLabelDeleteFailed = 19,
    kLabelModified = 20,        // file index and the new name set
    kLabelModifyFailed = 21,
};

// One search, lock or tag notification, in this field order.
struct SearchNotify {
    int kind = 0;
    tessel::CameraStruct camera;
    int result = 0;     // error module of a failure
    int errorCode = 0;
    int fileIndex = -1;
    std::string labelName;
};

class REWINDLE_API CSearchObserver : public tessel::IBaseObserver {
public:
    ~CSearchObserver() override;
    // Runs on a library thread, never two at once for one search object.
    virtual void OnSearchNotify(const SearchNotify& notify) = 0;
};

} // namespace Rewindle
