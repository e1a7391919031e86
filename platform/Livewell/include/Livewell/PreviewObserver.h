#pragma once

#include <Livewell/Livewell.h>

#include <tessel/IBaseObserver.h>

#include <string>

namespace Livewell {

// Kinds of preview notifications.
enum PreviewNotifyKind : int {
    kPreviewStarted = 0,      // accepted; the picture is still connecting
    kPreviewStopped = 1,
    kRecordStarted = 6,
    kRecordStopped = 7,
    kRecordFileFinished = 8,  // text: the finished file's path
    kRecordSpaceLow = 9,      // under 100 MiB free: the recording stops
    kReconnected = 10,        // the picture is back after kinds 11 or 12
    kReconnecting = 11,       // connecting failed or the stream broke; retried every 2 s; error pair set
    kConnectionStopped = 12,  // the peer ended the stream; retried every 2 s; error pair set
    kFirstPicture = 13,       // the first picture of the preview is ready
    kSoundOpened = 14,
    kSoundClosed = 15,
    kPictureSize = 17,        // the picture's size is known or changed
};

// One preview notification, in this field order.
struct PreviewNotify {
    int kind = kPreviewStopped;
    int cmsId = -1;
    int cameraId = -1;
    std::string text;
    int errorModule = 0;
    int errorCode = 0;
};

class LIVEWELL_API CPreviewObserver : public tessel::IBaseObserver {
public:
    ~CPreviewObserver() override;
    // Runs on a library thread, never two at once for one preview object.
    virtual void OnPreviewNotify(const PreviewNotify& notify) = 0;
};

} // namespace Livewell
