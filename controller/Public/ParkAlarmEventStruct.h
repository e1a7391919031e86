#pragma once

#include <memory>

namespace ParkingLot {

class CParkingLotAlarm;

// Payload of the real-time alarm event: what happened to the alarm, and the
// alarm itself, shared with the alarm centre.
struct ParkAlarmEventStruct {
    enum Kind : int {
        AlarmEnded = 0,
        AlarmNew = 1,
        AlarmEndedAbnormally = 2, // no alarm of its event for 20 seconds
    };
    int kind = AlarmNew;
    std::shared_ptr<CParkingLotAlarm> alarm;
};

} // namespace ParkingLot
