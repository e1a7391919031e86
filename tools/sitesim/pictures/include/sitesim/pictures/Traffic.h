#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sitesim {

// The vehicles the site's cameras see. Every passage and plate recognition
// of the site is a vehicle with its plate that comes up its camera's lane,
// stands at the stop line from the record's time on and drives on; the
// cameras' video (live and recorded) draws exactly these, so a record and
// its camera's picture at that time agree. Times are the site's clock in
// milliseconds. Thread-safe.
class CTraffic {
public:
    static constexpr std::int64_t kArriveMs = 4000; // up the lane, before the record's time
    static constexpr std::int64_t kWaitMs = 1500;   // at the stop line, from the record's time
    static constexpr std::int64_t kLeaveMs = 2500;  // on, out of the picture
    // Kept per camera; the oldest go first.
    static constexpr std::size_t kMaxPerCamera = 100000;

    struct Vehicle {
        std::int64_t stopMs = 0; // when it reaches the stop line: the record's time
        std::string plate;
    };

    void Add(int cameraId, std::int64_t stopMs, const std::string& plate);
    // The vehicles in the camera's picture at `timeMs`, oldest first.
    std::vector<Vehicle> InView(int cameraId, std::int64_t timeMs) const;

    // A camera whose vehicles one source alone plans (a lane of the demo's
    // traffic): other sources leave it alone while it is claimed. Counted.
    void Claim(int cameraId);
    void Release(int cameraId);
    bool IsClaimed(int cameraId) const;

private:
    mutable std::mutex m_lock;
    std::map<int, std::multimap<std::int64_t, std::string>> m_vehicles; // by camera, by stop time
    std::map<int, int> m_claims;
};

} // namespace sitesim
