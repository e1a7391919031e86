#include "logical/PhysicalResource/DeviceTask/EncDeviceSynchObject.h"

#include "logical/PhysicalResource/EncDevice.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CEncDeviceSynchObject::CEncDeviceSynchObject(std::shared_ptr<CEncDevice> device, bool flag,
                                             const DeviceLoginData& data, Callback callback)
    : m_srDevice(std::move(device)), m_bFlag(flag), m_data(data), m_callback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_srDevice);
}

void CEncDeviceSynchObject::Run()
{
    m_callback(m_data, m_bFlag);
}

} // namespace ParkingLot
