/*
 * Event manager start-up does nothing; shutdown drops every event through Clear.
 */
#include "logical/LogicalResource/EventManager.h"

namespace ParkingLot {

CEventManager::~CEventManager() = default;

bool CEventManager::DoInit()
{
    return true;
}

bool CEventManager::DoUninit()
{
    Clear();
    return true;
}

} // namespace ParkingLot
