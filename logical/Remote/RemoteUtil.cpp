/*
 * Translates a network mode into the device SDK's connect time-out and network environment.
 */
#include "logical/Remote/RemoteUtil.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <VexaNetSDK/VexaNetSDK.h>

namespace ParkingLot {
namespace RemoteUtil {

bool SetNetworkMode(int nMode)
{
    unsigned int timeout = 0;
    unsigned int environment = 0;
    switch (nMode) {
    case 0:
        timeout = 3000;
        break;
    case 1:
        timeout = 15000;
        break;
    case 2:
        timeout = 30000;
        environment = 1;
        break;
    default:
        (void)PLINTH_ASSERT(0);
        return false;
    }
    // The environment call runs only if the time-out call succeeded; either refusal stores the
    // SDK's own error code.
    if (VNS_SetConnectTime(timeout, 0) && VNS_SetNetworkEnvironment(environment))
        return true;
    Plinth::Error::SetLastError(1, static_cast<int>(VNS_GetLastError()));
    return false;
}

} // namespace RemoteUtil
} // namespace ParkingLot
