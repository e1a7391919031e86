#include "ui/CorvelApplication/StartUpLinks.h"

namespace ParkingLot {

// A function-local static, made on the first call: one instance for the process.
StartUpLinks& GetStartUpLinks()
{
    static StartUpLinks links;
    return links;
}

} // namespace ParkingLot
