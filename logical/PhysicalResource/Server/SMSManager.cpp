/*
 * Empties the stream media server map on uninit and again on destruction.
 */
#include "logical/PhysicalResource/Server/SMSManager.h"

namespace ParkingLot {

CSMSManager::~CSMSManager()
{
    Clear();
}

bool CSMSManager::DoInit()
{
    return true;
}

bool CSMSManager::DoUninit()
{
    Clear();
    return true;
}

} // namespace ParkingLot
