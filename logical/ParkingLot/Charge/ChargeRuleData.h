#pragma once

#include "logical/ParkingLot/Charge/ParkingType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {

// The exception window: a fixed amount for an exit inside it.
struct ChargeAbnormalData {
    double chargesAmount = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
};

// Charging by the length of the stay.
struct ChargeDurationData {
    int dailyCeilingType = 0; // 1 money per calendar day, 2 hours per calendar day, else none
    double dailyCeiling = 0;
    double firstPeriodCharges = 0; // for the whole first period
    int firstPeriodDuration = 0;   // minutes
    int freeDuration = 0;          // minutes
    double intervalCharges = 0;    // per interval after the first period
    int intervalDuration = 0;      // minutes
};

// One period of the day, charged once for each date the stay touches it.
struct ChargePeriodDetail {
    double periodCharges = 0;
    std::string startTime; // "H:M", for example "8:00"
    std::string endTime;
};

// Charging by the periods of the day.
struct ChargePeriodData {
    double dailyCeiling = 0;
    int dailyCeilingType = 0; // only 1 (money per calendar day) has an effect
    std::vector<ChargePeriodDetail> details;
};

// One charging rule of a car park.
struct ChargeRuleData {
    std::string id;
    ParkingType parkingType = WhiteVehicle;
    int feeType = 0; // 0 duration, 1 period, 2 free, 3 exception window
    ChargeAbnormalData abnormal;
    ChargeDurationData duration;
    ChargePeriodData period;
};

} // namespace ParkingLot
