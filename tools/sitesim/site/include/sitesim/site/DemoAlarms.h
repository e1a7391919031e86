#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace sitesim {

class CWholeSite;

// A slow stream of alarms over the whole simulated site, taking turns:
// a car-park alarm of the site's car parks in turn (pushed to the consoles
// that armed a gateway of it), naming a vehicle list, the plate record to
// highlight and the vehicle picture on the storage server; then a camera
// alarm of the event server (to every open alarm module) with its JPEG
// picture and plate, every second one of which ends two steps later.
// Alarm ids are "DEMO-PL-<n>" and "DEMO-CAM-<n>-1"; times are the site's
// clock now.
class CDemoAlarms {
public:
    explicit CDemoAlarms(CWholeSite& site);
    ~CDemoAlarms(); // stops

    CDemoAlarms(const CDemoAlarms&) = delete;
    CDemoAlarms& operator=(const CDemoAlarms&) = delete;

    // The next alarm and the ends due; the connections it reached.
    int Step();
    // Every `periodMs` one step, `count` times (0: until stopped), on a
    // thread of its own. False when already running.
    bool Start(int periodMs, int count = 0);
    void Stop();
    // Steps on the caller's thread; returns early when `stop` is set.
    void Play(int periodMs, int count, const std::atomic<bool>& stop);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
