#pragma once

#include <memory>

namespace ParkingLot {

class CParkingLotAlarm;

// An observer of the alarm centre. Called on the alarm centre's thread with
// its observer lock held: hand the alarm on and return; never add or remove
// observers or clear the alarm centre from in here.
class CParkLotAlarmListener {
public:
    virtual void OnNewAlarm(std::shared_ptr<CParkingLotAlarm> alarm) = 0;
    virtual void OnAlarmEnd(std::shared_ptr<CParkingLotAlarm> alarm) = 0;
    virtual void OnAlarmAbnormalEnd(std::shared_ptr<CParkingLotAlarm> alarm) = 0;

protected:
    // Never deleted through this interface.
    ~CParkLotAlarmListener() = default;
};

} // namespace ParkingLot
