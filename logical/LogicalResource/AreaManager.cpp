/*
 * Area manager start-up does nothing; shutdown drops every area through Clear.
 */
#include "logical/LogicalResource/AreaManager.h"

namespace ParkingLot {

CAreaManager::~CAreaManager() = default;

bool CAreaManager::DoInit()
{
    return true;
}

bool CAreaManager::DoUninit()
{
    Clear();
    return true;
}

} // namespace ParkingLot
