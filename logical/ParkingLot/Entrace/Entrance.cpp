/*
 * Builds one lane from its record. The barrier controller and the LED object come from the
 * installed hooks, so either may be absent. The constructor clears the barrier flag when the
 * operator lacks the barrier right, starts the controller and registers the screen. Each later
 * operation forwards to the controller or the LED object and answers false when that object is
 * missing.
 */
#include "logical/ParkingLot/Entrace/Entrance.h"

#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/ParkingLot/LED/LEDSerial.h"
#include "logical/ParkingLot/Ramp/RampBase.h"

namespace ParkingLot {

CEntrance::CEntrance(const EntranceData& data) : m_data(data)
{
    // The hooks are copied once here, so a factory installed after this lane is built does not
    // change it.
    const ParkingHooks hooks = GetParkingHooks();
    if (hooks.createRamp)
        m_pRamp = hooks.createRamp(m_data);
    if (hooks.createLED)
        m_pLED = hooks.createLED(m_data.ledData);

    // Without the right the lane keeps its controller; the screens read the flag.
    if (!CheckResourceRight(kBarrierOperationRight, m_data.strGatewayId))
        m_data.bBarrierEnabled = false;

    if (m_pRamp)
        m_pRamp->Init();
    // The screen is registered only when the lane's LED is enabled, and both show calls test the
    // same flag, so a screen that was never registered is never written.
    if (m_pLED && m_data.bLEDEnabled)
        m_pLED->AddLEDDev();
}

CEntrance::~CEntrance() = default;

bool CEntrance::OpenBarrier()
{
    return m_pRamp && m_pRamp->Open();
}

bool CEntrance::ReleaseBarrier()
{
    return m_pRamp && m_pRamp->Release();
}

bool CEntrance::CloseBarrier()
{
    return m_pRamp && m_pRamp->Close();
}

bool CEntrance::KeepBarrierOpen(bool bKeep)
{
    return m_pRamp && m_pRamp->KeepOpen(bKeep);
}

bool CEntrance::IsRampFault()
{
    return m_pRamp && m_pRamp->IsFault();
}

bool CEntrance::ShowDefaultLED(int nFreeSpace, int nSpace)
{
    return m_data.bLEDEnabled && m_pLED && m_pLED->LEDdefaultDisplayContains(nFreeSpace, nSpace);
}

bool CEntrance::ShowLED(const std::string& strPlate, const std::string& strParkingTime, double dCharges,
                        const std::string& strOwnerName)
{
    return m_data.bLEDEnabled && m_pLED && m_pLED->LEDdisplayContains(strPlate, strParkingTime, dCharges, strOwnerName);
}

} // namespace ParkingLot
