#pragma once

namespace ParkingLot {

// Payload of the alarm-count event: the number of real-time alarms.
struct AlarmDataStruct {
    int alarmNum = 0;
};

} // namespace ParkingLot
