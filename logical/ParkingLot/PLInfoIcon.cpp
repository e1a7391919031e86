/*
 * Returns the car-park and entrance-pair tree icons by passing fixed Qt resource paths to the skin
 * toolkit's icon loader on each call.
 */
#include "logical/ParkingLot/PLInfoIcon.h"

#include <CorvelGUIToolkit/SkinPicture.h>

namespace ParkingLot {

using CorvelGUIToolkit::SkinIcon;

CPLInfoIcon::~CPLInfoIcon() = default;

QIcon CPLInfoIcon::GetParkingLotIcon() const
{
    return SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_tree_pl.png"));
}

QIcon CPLInfoIcon::GetEntranceIcon() const
{
    return SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_tree_entrance.png"));
}

} // namespace ParkingLot
