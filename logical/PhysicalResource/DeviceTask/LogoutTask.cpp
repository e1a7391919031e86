/*
 * Ends the log-in handle given at construction, on the device worker thread.
 */
#include "logical/PhysicalResource/DeviceTask/LogoutTask.h"

#include <VexaNetSDK/VexaNetSDK.h>

namespace ParkingLot {
namespace details {

void CLogoutTask::Run()
{
    VNS_Logout(m_nLoginHandle);
}

} // namespace details
} // namespace ParkingLot
