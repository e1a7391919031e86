#pragma once

#include <Livewell/Livewell.h>

#include <VexaNetSDK/VexaNetSDK.h>

#include <memory>

namespace tessel {
class ICamera;
}

namespace Livewell {

// The PTZ lock of a camera as its device reports it.
struct LIVEWELL_API PTZLockStatus {
    PTZLockStatus();
    ~PTZLockStatus();
    PTZLockStatus(const PTZLockStatus&);
    PTZLockStatus& operator=(const PTZLockStatus&);

    bool bLocked = false;      // someone holds the lock now
    int iRemainTime = 0;       // seconds the lock still runs
    bool bLockedBySelf = false; // held by this process's PTZ session of the camera
};

// Pan, tilt and zoom of one camera through its device's PTZ session. The
// process keeps one session per camera, shared by every object bound to
// it, opened and reopened in the background while bound; the PTZ lock is
// held by that session. Every call answers within the libraries' connect
// time; one object may be used from several threads at once. Refusals set
// the calling thread's last error (Plinth::Error): (1, 7) no session to the
// device, (1, 10) no answer in time, (1, 17) a bad argument or no camera,
// (1, 36) another client holds the lock, or the device's own pair.
class LIVEWELL_API CPTZCtrlCamera {
public:
    CPTZCtrlCamera();
    virtual ~CPTZCtrlCamera();

    CPTZCtrlCamera(const CPTZCtrlCamera&) = delete;
    CPTZCtrlCamera& operator=(const CPTZCtrlCamera&) = delete;

    // Binds the camera (null unbinds); does not wait for the device.
    bool SetStream(tessel::ICamera* camera);

    // Device PTZ command codes: 2 light, 3 wiper, 11-16 zoom, focus and iris,
    // 21-28 directions, 29 auto pan; stop ends what a start began. Speed 1-7.
    bool Control(unsigned command, bool stop, int speed);
    // 8 set, 9 clear, 39 call a preset (1-256).
    bool Preset(unsigned command, unsigned preset);
    // Pattern: 34 start recording, 35 stop recording, 36 run, 44 stop.
    bool Track(unsigned command);
    // Patrols 1-16 of up to 32 points: 30 point's preset, 31 dwell (1-30 s),
    // 32 speed (1-40), 33 remove the point, 37 run, 38 stop.
    bool Cruise(unsigned command, unsigned char patrol, unsigned char point, unsigned short value);
    bool SelZoomIn(VNS_POINT_FRAME* frame);
    // A point of the picture (0..1 each) to turn to.
    bool ManualTrack(float x, float y);
    bool FocusOnePush();
    bool ResetLens();
    // The patrol's points (preset 0 ends the list).
    bool GetCruise(VNS_CRUISEPOINT& points, long patrol);
    bool GetPTZLockStatus(PTZLockStatus& status);
    bool PTZLock(int seconds);
    bool PTZUnLock();

    // The handle of the camera's PTZ session; -1 while it is not open (no
    // camera, or the device cannot be reached).
    virtual int GetVAGServerHandle();

    struct Link;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Livewell
