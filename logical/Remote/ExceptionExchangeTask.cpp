/*
 * Finds the encoding device logged in under the handle the SDK reported and logs it out; a handle
 * of -1 matches no device, and when GetIf reports no match nothing happens.
 */
#include "logical/Remote/ExceptionExchangeTask.h"

#include "logical/PhysicalResource/EncDeviceManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {
namespace {

bool HasLoginHandle(const CEncDevice& device, long lUserID)
{
    return lUserID != -1 && device.GetLoginHandle() == lUserID;
}

} // namespace

void CExceptionExchangeTask::Run()
{
    CEncDeviceManager::ItemMap mapData;
    if (!CEncDeviceManager::Instance().GetIf(mapData, m_lUserID, &HasLoginHandle))
        return;
    (void)PLINTH_ASSERT(mapData.size() == 1);
    mapData.begin()->second->Logout(true);
}

} // namespace ParkingLot
