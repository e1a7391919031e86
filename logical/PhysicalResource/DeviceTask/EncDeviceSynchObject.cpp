/*
 * Carries an encoding device's log-in outcome to the GUI thread and runs the callback there. If it
 * is destroyed without running, it logs out the handle it carries, so that session does not stay
 * open on the device.
 */
#include "logical/PhysicalResource/DeviceTask/EncDeviceSynchObject.h"

#include "logical/PhysicalResource/EncDevice.h"

#include <Plinth/Assert.h>
#include <VexaNetSDK/VexaNetSDK.h>

namespace ParkingLot {

CEncDeviceSynchObject::CEncDeviceSynchObject(std::shared_ptr<CEncDevice> device, bool flag,
                                             const DeviceLoginData& data, Callback callback)
    : m_srDevice(std::move(device)), m_bFlag(flag), m_data(data), m_callback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_srDevice);
}

CEncDeviceSynchObject::~CEncDeviceSynchObject()
{
    if (!m_bRan && m_data.loginHandle != -1)
        VNS_Logout(m_data.loginHandle);
}

void CEncDeviceSynchObject::Run()
{
    // Set before the callback so the destructor will not log out a handle the callback now owns.
    m_bRan = true;
    m_callback(m_data, m_bFlag);
}

} // namespace ParkingLot
