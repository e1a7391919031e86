#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

namespace ParkingLot {

void RegisterPlateMetaTypes()
{
    // The relay's signal signatures use these names.
    static const bool registered = [] {
        qRegisterMetaType<PlateInfo>("PlateInfo");
        qRegisterMetaType<PlateManualSnapInfo>("PlateManualSnapInfo");
        return true;
    }();
    (void)registered;
}

} // namespace ParkingLot
