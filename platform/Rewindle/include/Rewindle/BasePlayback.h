#pragma once

#include <Rewindle/PlaybackObserver.h>

#include <Mediafen/DrawFun.h>
#include <Mediafen/Sharp.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Rewindle {

class CPlaybackFile;

// The playback of recordings into one window. Everything but the
// notifications and the draw callback happens on the caller's (GUI) thread
// and never waits for a peer; outcomes come later as notifications.
// Refusals set the calling thread's last error (Plinth::Error).
class REWINDLE_API CBasePlayback {
public:
    virtual ~CBasePlayback();

    virtual bool RegisterObserver(CPlaybackObserver* observer) = 0;
    // After it returns no call of that observer runs or follows.
    virtual bool SyncUnregisterObserver(CPlaybackObserver* observer) = 0;

    virtual void DisableParams() = 0;

    // From a time (seconds since 1970) inside the files; `sync` is unused.
    virtual bool StartSequencePlayback(std::int64_t from, bool sync) = 0;
    // Backwards from a time: groups of pictures newest first.
    virtual bool StartReversePlayback(std::int64_t from) = 0;
    virtual bool SetPlaybackTime(std::int64_t time, bool reserved1, bool reserved2) = 0;
    virtual bool StopPlayback(bool reserved) = 0;
    virtual bool Pause(bool pause) = 0;
    virtual bool Fast() = 0;
    virtual bool Slow() = 0;
    // Speed level -3..3 (1/8x .. 8x); non-zero when accepted.
    virtual int SetSpeedTo(int level, bool reserved) = 0;
    // One picture further in the current direction; enters single-frame mode.
    virtual bool Frame() = 0;
    // Back to continuous play at 1x.
    virtual bool Normal() = 0;

    // A JPEG of the picture shown, at its own size; path afterwards.
    virtual bool Snapshot() = 0;
    // The last snapshot, or the still of the last picture that a stop or the
    // end of the playback left (a JPEG under the program folder's
    // "Temp/PlaybackStill/", which its reader removes); false when none.
    virtual bool GetLastSnapshotPath(std::string& path) const = 0;
    // Clip: the stream copied to MP4 from the next key picture until
    // StopClips (kinds 20, 21, 22).
    virtual bool StartClips() = 0;
    virtual bool StopClips() = 0;

    virtual bool OpenSound() = 0;
    virtual bool CloseSound() = 0;
    virtual bool SetVolume(unsigned short volume) = 0;
    virtual unsigned short GetVolume() const = 0;

    virtual bool GetPictureSize(unsigned& width, unsigned& height) const = 0;
    // As the live view's: fractions; out of 0..1 refused with (1, 17).
    virtual bool SetDisplayRegion(float left, float top, float right, float bottom) = 0;
    virtual bool SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer) = 0;
    // Null unregisters; returns only when no call of the old callback runs.
    virtual bool RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user, unsigned reserved) = 0;
    virtual bool RefreshPlay() = 0;

    virtual bool IsEnable() const = 0;           // parameters set
    virtual bool IsAbortToPlayback() const = 0;  // connecting: started, no picture yet
    virtual bool IsPlaybacking() const = 0;      // playing (pictures arrive)
    virtual bool IsSequencePlaybacking() const = 0;
    virtual bool IsReversePlaybacking() const = 0;
    virtual bool IsPause() const = 0;
    virtual bool IsFrame() const = 0;
    virtual bool IsClips() const = 0;
    virtual bool IsOpenSound() const = 0;
    virtual int GetPlaybackSpeed() const = 0;
    // Recording time of the picture shown (seconds since 1970); -1 none.
    virtual std::int64_t GetOSDTime() const = 0;
    virtual int GetPort() const = 0;          // -1 while idle
    virtual int GetStreamHandle() const = 0;  // -1 while idle
    // The file the picture shown belongs to; null when none. Owned by the caller of SetParams.
    virtual CPlaybackFile* GetCurPlayFile() const = 0;
};

} // namespace Rewindle
