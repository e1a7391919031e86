/*
 * Registers the PublicWidgets resource file once per process.
 */
#include "ui/ParkingLot/Public/Images/PublicWidgetImages.h"

#include <QtGlobal>

static void InitImagesOnce()
{
    Q_INIT_RESOURCE(PublicWidgets);
}

namespace ParkingLot {

void InitPublicWidgetImages()
{
    // A function-local static runs its initializer only on the first call.
    static const bool done = (InitImagesOnce(), true);
    (void)done;
}

} // namespace ParkingLot
