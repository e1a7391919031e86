#pragma once

#include "logical/ParkingLot/TaskData.h"

#include <string>

namespace ParkingLot {

class CCarParkingTaskParam {
public:
    // What the callback of a posted task receives.
    struct Param {
        std::string strTaskId;
        int nType = 0;
        int nError = 0; // 0 the execution answered true, 1 false
        TaskReturnData data;
    };
};

} // namespace ParkingLot
