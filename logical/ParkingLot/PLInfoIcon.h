#pragma once

#include <QIcon>

namespace ParkingLot {

// Icons of car parks and entrance pairs, from the skin's resources; empty
// while no skin provides them.
class CPLInfoIcon {
public:
    virtual ~CPLInfoIcon();

    QIcon GetParkingLotIcon() const;
    QIcon GetEntranceIcon() const;
};

} // namespace ParkingLot
