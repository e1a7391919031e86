#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sitesim {

class CWholeSite;

// A slow stream of alarms over the whole simulated site, taking turns:
// a car-park alarm of the site's car parks in turn (pushed to the consoles
// that armed a gateway of it) about the car park's latest passage of a
// vehicle on a vehicle list, naming that list, the passage's record to
// highlight and its vehicle picture; then a video-loss alarm of a camera of
// the event server (to every open alarm module), which concerns no vehicle,
// which ends two steps later. Alarms whose events ask
// for the pop-up come once a minute (by the alarms' times): a car-park step
// goes to a car park whose alarms ask for it when the last pop-up is a
// minute old, else to one whose alarms do not. Every alarm and end also
// goes into the central server's alarm logs, unconfirmed until a server
// takes an operator's acknowledgement. Alarm ids are "DEMO-PL-<n>" and
// "DEMO-CAM-<n>-1"; times are the site's clock now.
class CDemoAlarms {
public:
    static constexpr std::int64_t kPopupSpacingSeconds = 60;

    explicit CDemoAlarms(CWholeSite& site);
    ~CDemoAlarms(); // stops

    CDemoAlarms(const CDemoAlarms&) = delete;
    CDemoAlarms& operator=(const CDemoAlarms&) = delete;

    // The site's clock in seconds, for the alarms' times and their pop-up
    // spacing (default: the system clock with the site's offset); set
    // before the first step.
    void SetClock(std::function<std::int64_t()> clock);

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
