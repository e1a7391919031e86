#pragma once

#include <tessel/Export.h>

namespace ParkingLot {
class CParkLotAlarmListener;
}

namespace tessel {

// No virtual destructor: the implementation is never deleted through this
// interface, so the destructor is protected.
class TESSEL_API IParkAlarmCenter {
public:
    virtual bool AddObserver(ParkingLot::CParkLotAlarmListener* observer) = 0;
    virtual bool RemoveObserver(ParkingLot::CParkLotAlarmListener* observer) = 0;

protected:
    ~IParkAlarmCenter() = default;
};

} // namespace tessel
