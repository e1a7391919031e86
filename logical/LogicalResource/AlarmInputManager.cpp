/*
 * Alarm-input manager whose Clear and Remove first detach each alarm input from its physical
 * input, so none is destroyed while still registered. Init does nothing and uninit clears.
 */
#include "logical/LogicalResource/AlarmInputManager.h"

namespace ParkingLot {

CAlarmInputManager::~CAlarmInputManager() = default;

bool CAlarmInputManager::DoInit()
{
    return true;
}

bool CAlarmInputManager::DoUninit()
{
    Clear();
    return true;
}

void CAlarmInputManager::Clear()
{
    ItemMap inputs;
    GetAll(inputs);
    for (const auto& entry : inputs) {
        if (entry.second)
            entry.second->Detach();
    }
    CManagerTemplate::Clear();
}

bool CAlarmInputManager::Remove(const unsigned& id)
{
    ItemPtr input;
    if (Find(input, id) && input)
        input->Detach();
    return CManagerTemplate::Remove(id);
}

} // namespace ParkingLot
