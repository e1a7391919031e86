#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace sitesim {

class CWholeSite;

// Plates of the whole simulated site, as the event server reports them to
// the plate modules that subscribed the camera: each plate's record joins
// the site's picture catalog (a real JPEG of the vehicle with the plate
// painted on, and the plate crop) and the site's traffic (the camera's video
// shows its vehicle at the stop line at the capture time), the plate is
// pushed, then the picture notice naming the vehicle picture on the camera's
// storage server (or, without one, its NVR): "http://<server id>/pictures/
// vehicle/<record id>.jpg". Record ids are "LPR-<camera id>-<serial>";
// plates are of the site's one style; capture times are the site's clock.
class CPlateGenerator {
public:
    explicit CPlateGenerator(CWholeSite& site);
    ~CPlateGenerator(); // stops

    CPlateGenerator(const CPlateGenerator&) = delete;
    CPlateGenerator& operator=(const CPlateGenerator&) = delete;

    // One plate of the camera (its index code) now; its record id, empty
    // when the site has no such camera. Pushed whether or not anybody
    // subscribed the camera.
    std::string PushPlate(const std::string& cameraIndexCode);
    // The plate a camera read for a record of the site (a lane camera's
    // passage, whose vehicle the traffic has already): pushed as that
    // camera's plate with the record's picture. False for an unknown camera.
    bool PushRecognition(const std::string& cameraIndexCode, const std::string& recordId, const std::string& plate,
                         std::int64_t captureTime);

    // Every `periodMs`, one plate for the camera (empty: for each camera
    // some plate module subscribed then, but those the demo's lanes claimed
    // in the traffic), `count` times (0: until stopped), on a thread of its
    // own. Each plate is planned up to CTraffic::kArriveMs (at most a
    // period) ahead, so the live video shows its vehicle coming before the
    // plate is pushed at its capture time. False when already running.
    bool Start(int periodMs, int count = 0, const std::string& cameraIndexCode = std::string());
    void Stop();
    // True once a counted run has ended (or none runs); waits up to `ms`.
    bool WaitDone(int ms);
    // Plates for one camera or every subscribed one, `count` times, paced,
    // on the caller's thread; returns early when `stop` is set.
    void Play(int periodMs, int count, const std::string& cameraIndexCode, const std::atomic<bool>& stop);

    // A vehicle-list alarm of the event server about a plate pushed before
    // (one of the last 256): a camera alarm of the plate camera's own
    // vehicle-list event (type 10114) naming a vehicle list of the site and,
    // as its extra text, the plate's record id, so the consoles light that
    // record's tiles; also kept in the central server's alarm log. To every
    // open alarm module; the number of connections reached, 0 for an unknown
    // record or a camera without such an event.
    int PushPlateAlarm(const std::string& recordId);
    // The plate number of a plate pushed before (one of the last 256);
    // empty for an unknown record.
    std::string PlateOf(const std::string& recordId) const;
    // From now on every n-th plate pushed is followed by such an alarm (0:
    // none, the default).
    void SetAlarmEvery(int n);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
