#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {

// One page of an alarm or event log search, as the alarm page fills it.
struct ParkingLotAlarmLogSearchParamStruct {
    int sourceKind = 0; // 0 car park, 1 camera, 2 server, 3 alarm input, 4 device, 5 linkage alarm
    std::int64_t startTime = 0; // seconds since 1970 UTC
    std::int64_t endTime = 0;
    std::vector<std::string> sourceIds;
    std::vector<std::uint32_t> minorTypes;
    int eventFlag = 0; // 0 alarm logs, otherwise event logs
    int page = 0;      // from 1
    int pageSize = 0;
    std::string alarmName; // UTF-8; empty matches every name
    int confirmStatus = -1; // 0 all, 1 confirmed, 2 unconfirmed
    int alarmLevel = -1;    // 0 all, 1 high, 2 medium, 3 low
    std::string eventId;    // car-park event; source kind 0 only
};

} // namespace ParkingLot
