/*
 * Camera manager that detaches each camera from its channel before clearing or removing it. It
 * works on a copy of the map so the waiting Detach runs outside the lock; uninit clears.
 */
#include "logical/LogicalResource/CameraManager.h"

namespace ParkingLot {

CCameraManager::~CCameraManager() = default;

bool CCameraManager::DoInit()
{
    return true;
}

bool CCameraManager::DoUninit()
{
    Clear();
    return true;
}

void CCameraManager::Clear()
{
    ItemMap cameras;
    GetAll(cameras);
    for (const auto& entry : cameras) {
        if (entry.second)
            entry.second->Detach();
    }
    CManagerTemplate::Clear();
}

bool CCameraManager::Remove(const unsigned& id)
{
    ItemPtr camera;
    if (Find(camera, id) && camera)
        camera->Detach();
    return CManagerTemplate::Remove(id);
}

} // namespace ParkingLot
