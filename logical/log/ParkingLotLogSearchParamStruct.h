#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {

// One page of an operation or system log search, as the log page fills it.
struct ParkingLotLogSearchParamStruct {
    std::vector<int> userIds;
    int logKind = 0;    // 1 operation logs, 2 system logs
    int minorType = 0;  // -1 for every minor type
    std::int64_t startTime = 0; // seconds since 1970 UTC
    std::int64_t endTime = 0;
    int page = 0; // from 1
    int pageSize = 0;
    std::vector<std::string> elementIds; // operation logs only
};

} // namespace ParkingLot
