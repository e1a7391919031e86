#pragma once

#include <tessel/IParkAlarmCenter.h>

namespace tessel {

// The alarm centre's observer list offered through tessel::IParkAlarmCenter;
// holds nothing. Never released (the interface has no destructor slot):
// users may keep it until exit.
class CAlarmCenterDelegate final : public IParkAlarmCenter {
public:
    CAlarmCenterDelegate() = default;
    ~CAlarmCenterDelegate() = default;

    // The alarm centre's answers; false for a null observer.
    bool AddObserver(ParkingLot::CParkLotAlarmListener* observer) override;
    bool RemoveObserver(ParkingLot::CParkLotAlarmListener* observer) override;
};

} // namespace tessel
