/*
 * Drives the barrier through GPIO lines of group 0 on the host, where each relay number maps to
 * that line number plus one. Open and Close raise a line at once and have the pulse thread lower
 * it, after ending this controller's own pending pulse. KeepOpen raises the open line with no
 * scheduled end, and ending keep-open is a Close. Init answers true and Uninit answers false.
 */
#include "logical/ParkingLot/Ramp/RampWinE.h"

#include "logical/ParkingLot/Ramp/RampData.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"

#include <Hostnook/Hostnook.h>
#include <Plinth/Assert.h>

namespace ParkingLot {
namespace {

constexpr int kGroup = 0;

const RampWinEData* DataOf(const std::shared_ptr<RampBaseData>& pData)
{
    const auto* pRampData = dynamic_cast<const RampWinEData*>(pData.get());
    (void)PLINTH_ASSERT(NULL != pRampData);
    return pRampData;
}

// The library's answers are not acted on: a barrier has no other way out.
void SetLine(int nRelayNo, int nValue)
{
    (void)set_gpio(kGroup, nRelayNo + 1, nValue);
}

} // namespace

CRampWinE::CRampWinE(const RampWinEData& data) : CRampBase(std::make_shared<RampWinEData>(data)) {}

bool CRampWinE::Init()
{
    return true;
}

bool CRampWinE::Uninit()
{
    return false;
}

bool CRampWinE::Open()
{
    const RampWinEData* pRampData = DataOf(m_pData);
    if (!pRampData)
        return false;
    details::EndPulseNow(this);
    SetLine(pRampData->nOpenRelayNo, 1);
    const int nRelayNo = pRampData->nOpenRelayNo;
    // Only the relay number is captured, so the lambda needs nothing from the controller when it
    // runs.
    details::SchedulePulseEnd(this, [nRelayNo] { SetLine(nRelayNo, 0); });
    return true;
}

bool CRampWinE::Close()
{
    const RampWinEData* pRampData = DataOf(m_pData);
    if (!pRampData)
        return false;
    details::EndPulseNow(this);
    // The open line goes low first, ending any keep-open, before the close line is pulsed.
    SetLine(pRampData->nOpenRelayNo, 0);
    SetLine(pRampData->nCloseRelayNo, 1);
    const int nRelayNo = pRampData->nCloseRelayNo;
    details::SchedulePulseEnd(this, [nRelayNo] { SetLine(nRelayNo, 0); });
    return true;
}

bool CRampWinE::KeepOpen(bool bKeep)
{
    const RampWinEData* pRampData = DataOf(m_pData);
    if (!pRampData)
        return false;
    if (!bKeep)
        return Close();
    details::EndPulseNow(this);
    // Raised with no scheduled end: the line stays high until Close or the next pulse.
    SetLine(pRampData->nOpenRelayNo, 1);
    return true;
}

} // namespace ParkingLot
