/*
 * Holds every encoding device by id in a thread-safe map. It makes sure each device is logged out
 * and stripped of its channels and alarm inputs before the map drops it, whether through Clear,
 * Remove or DoUninit.
 */
#include "logical/PhysicalResource/EncDeviceManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

bool CEncDeviceManager::DoInit()
{
    return true;
}

bool CEncDeviceManager::DoUninit()
{
    Clear();
    return true;
}

void CEncDeviceManager::Clear()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    {
        // A read lock is enough: Release changes the devices, not the map, and the base Clear
        // empties the map afterwards.
        ReadLock lock(m_mutex);
        for (auto& entry : m_mapData) {
            // Add accepts an empty pointer; there is nothing to log out.
            if (PLINTH_ASSERT(entry.second))
                entry.second->Release();
        }
    }
    CManagerTemplate::Clear();
}

bool CEncDeviceManager::Remove(const unsigned& id)
{
    // An id with all bits set is refused without a look-up.
    if (id == static_cast<unsigned>(-1))
        return false;
    std::shared_ptr<CEncDevice> device;
    if (!Find(device, id) || !device)
        return false;
    // Release comes first, so the device is logged out and its lists emptied before the map lets
    // it go.
    device->Release();
    return CManagerTemplate::Remove(id);
}

std::shared_ptr<CEncDevice> CEncDeviceManager::Get(unsigned id) const
{
    std::shared_ptr<CEncDevice> device;
    Find(device, id);
    return device;
}

bool CEncDeviceManager::GetAll(std::vector<std::shared_ptr<CEncDevice>>& devices) const
{
    devices.clear();
    return CManagerTemplate::GetAll(devices);
}

void CEncDeviceManager::ClearAllElements()
{
    std::vector<std::shared_ptr<CEncDevice>> devices;
    // The devices are copied out first, so ClearElements runs without the map locked.
    CManagerTemplate::GetAll(devices);
    for (const std::shared_ptr<CEncDevice>& device : devices)
        device->ClearElements();
}

std::shared_ptr<CEncDevice> CEncDeviceManager::FindBySerialNo(const std::string& serialNo) const
{
    ItemMap found;
    // GetIf collects every device whose HasSerialNo matches; the first entry of that ordered map
    // is returned.
    if (!GetIf(found, serialNo, &CEncDevice::HasSerialNo))
        return nullptr;
    return found.begin()->second;
}

} // namespace ParkingLot
