#pragma once

#include <QIcon>

namespace ParkingLot {

// The module tabs' icons, one per page and state.
class CParkingLotIcon {
public:
    enum Page { LicensePlate, VehicleTracking, VehicleSearch, Alarm, Health, System };

    static QIcon GetSelectedIcon(Page page);
    static QIcon GetNormalIcon(Page page);

protected:
    CParkingLotIcon() = default;
    ~CParkingLotIcon() = default;
};

} // namespace ParkingLot
