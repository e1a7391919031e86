#pragma once

#include <Rewindle/Rewindle.h>

#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace Rewindle {

// Kinds of playback notifications (the library's numbering).
enum PlaybackNotifyKind : int {
    kPlaybackOpened = 1,        // a start was accepted; `reverse` tells the direction
    kPlaybackStarted = 2,       // the first picture is there
    kPlaybackReopening = 3,     // repositioned (SetPlaybackTime): connecting again
    kPlaybackNextFile = 4,      // the played time moved into the next file of the list
    kPlaybackStopped = 5,       // stopped on request
    kPlaybackFinished = 6,      // the end (or, in reverse, the begin) of the files was reached
    kPlaybackFailed = 7,        // error pair set; the playback has stopped
    kPlaybackStoring = 8,       // the recorder is still storing the span; retried every 2 s
    kPlaybackStateChanged = 9,  // repositioned while paused: the picture there is shown
    kPlaybackPaused = 10,
    kPlaybackResumed = 11,      // pause cancelled
    kPlaybackSpeedChanged = 12,
    kPlaybackFrameMode = 13,    // single-frame mode: one picture per Frame()
    kPlaybackPlaying = 14,      // continuous play again (after Normal(), a repositioning)
    kSnapshotSaved = 19,        // file path set
    kClipStarted = 20,
    kClipStopped = 21,
    kClipSaved = 22,            // file path, picture path, begin and end times set
    kClipFailed = 24,           // error pair set
    kSoundOpened = 26,
    kSoundClosed = 27,
    kVolumeChanged = 28,        // value C: the new volume
    kPictureSizeChanged = 29,   // value C, value E: the new width and height
};

// One playback notification, in this field order.
struct PlaybackNotify {
    int kind = 0;
    bool reverse = false;
    tessel::CameraStruct camera;
    int valueA = -1; // the play port
    int valueB = -1; // the speed level, -3 to 3
    std::string filePath;
    std::int64_t beginTime = -1;
    std::int64_t endTime = -1;
    std::string picturePath;
    int valueC = 0;
    bool flagD = false;
    int valueE = 0;
    int valueF = 0;
    int errorModule = 0;
    int errorCode = 0;
};

class REWINDLE_API CPlaybackObserver : public tessel::IBaseObserver {
public:
    ~CPlaybackObserver() override;
    // Runs on a library thread, never two at once for one playback object.
    virtual void OnPlaybackNotify(const PlaybackNotify& notify) = 0;
};

} // namespace Rewindle
