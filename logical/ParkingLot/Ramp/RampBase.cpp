/*
 * Base of the barrier controllers: it holds the shared parameter record, releases a pass by
 * opening, and reports no fault unless a kind overrides IsFault.
 */
#include "logical/ParkingLot/Ramp/RampBase.h"

#include "logical/ParkingLot/Ramp/RampData.h"

#include <utility>

namespace ParkingLot {

CRampBase::CRampBase(std::shared_ptr<RampBaseData> pData) : m_pData(std::move(pData)) {}

CRampBase::~CRampBase() = default;

bool CRampBase::Release()
{
    return Open();
}

bool CRampBase::IsFault()
{
    return false;
}

} // namespace ParkingLot
