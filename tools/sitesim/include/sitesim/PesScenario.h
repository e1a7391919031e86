#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace sitesim {

class CParkEventServer;

// A scripted run of a simulated park event server, from JSON:
//   {"steps": [ step, ... ]}, steps played in order, each after "delay_ms":
//   {"wait_armed": {"parking_lot": ID, "gateway": ID}, "timeout_ms": N}
//   {"refuse_logins": N}
//   {"push": "passage", "parking_lot": ID, "gateway": ID, "vehicles": [
//       {"record_id", "lane", "direction", "plate", "parking_type", "pass_time", "skip",
//        "plate_picture_bytes": N, "vehicle_picture_bytes": N, "vehicle_picture_path": "/..."}]}
//   {"push": "space_count", "parking_lot": ID, "total": N, "remain": N}
//   {"push": "snap_result", "parking_lot": ID, "gateway": ID, "record_id", "lane", "direction",
//    "plate", "result"}
//   {"push": "alarm", "parking_lot": ID, "alarm_guid", "event_id", "status", "plate", "happen_time",
//    "end_time"}
//   {"push": "change_notice", "parking_lot": ID, "xml": TEXT}
//   {"generate_alarms": {"rate": N, "count": N, "event_ids": [ID, ...], "guid_prefix": TEXT,
//                        "end_each": BOOL}, "parking_lot": ID}
//   {"generate": {"rate": N, "count": N, "parking_lot": ID, "gateway": ID, "lanes": N,
//                 "plate_picture_bytes": N, "vehicle_picture_bytes": N}}
//   {"plates": {"camera": INDEX_CODE, "count": N, "period_ms": N}}: plates through the event
//       server (no camera: each camera some plate module subscribed), played by SetPlateSteps' hook
// An empty "gateway" reaches connections that armed any gateway of the car park.
// A passage vehicle without picture byte counts carries the picture maker's
// real pictures of its record and plate.
class CPesScenario {
public:
    CPesScenario();
    ~CPesScenario();

    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& json, std::string& error);
    // Plays every step; returns early when `stop` is set. `serverId` names
    // the server in vehicle picture URLs.
    void Play(CParkEventServer& server, const std::string& serverId, const std::atomic<bool>& stop) const;
    // The server (and its id) that plays the steps of a car park; a step
    // without a car park asks with an empty id. Null skips the step.
    using ServerOf = std::function<std::pair<CParkEventServer*, std::string>(const std::string& parkingLot)>;
    // Plays every step on the server of its car park.
    void Play(const ServerOf& serverOf, const std::atomic<bool>& stop) const;

    // Who plays the "plates" steps; without it they are passed over.
    using PlateSteps = std::function<void(const std::string& camera, int count, int periodMs,
                                          const std::atomic<bool>& stop)>;
    void SetPlateSteps(PlateSteps steps);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
