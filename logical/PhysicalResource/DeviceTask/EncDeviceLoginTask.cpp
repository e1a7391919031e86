/*
 * Logs an encoding device in on a worker thread. The result is wrapped in a synch object together
 * with the flag and callback, then handed to the main-thread dispatcher.
 */
#include "logical/PhysicalResource/DeviceTask/EncDeviceLoginTask.h"

#include "controller/Util/IMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/PhysicalResource/DeviceTask/EncDeviceSynchObject.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"

#include <Plinth/Assert.h>
#include <VexaNetSDK/VexaNetSDK.h>

namespace ParkingLot {
namespace details {

CEncDeviceLoginTask::CEncDeviceLoginTask(std::shared_ptr<CEncDevice> device, bool flag, Callback callback)
    : m_srDevice(std::move(device)), m_bFlag(flag), m_callback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_srDevice);
}

void CEncDeviceLoginTask::Run()
{
    if (!m_srDevice)
        return;
    DeviceLoginData data;
    // Being logged in already is asserted against; a default DeviceLoginData is then delivered all
    // the same.
    if (m_srDevice->IsLoggedIn())
        (void)PLINTH_ASSERT(0);
    else
        DeviceLoginData::RequestLoginData(data, m_srDevice->GetLoginParam());

    auto* result = new CEncDeviceSynchObject(m_srDevice, m_bFlag, data, m_callback);
    IMainThreadSynch* dispatcher = CInterfaceSet::Instance().GetMainThreadSynch();
    // When there is no dispatcher or it refuses the object, the result never reaches the main
    // thread and is deleted here.
    if (!dispatcher || !dispatcher->ThreadSynch(result, true)) {
        (void)PLINTH_ASSERT(0);
        // Deleted unrun, the result ends the log-in it carries.
        delete result;
    }
}

} // namespace details
} // namespace ParkingLot
