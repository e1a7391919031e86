/*
 * Implements the reference-counter interface without keeping any counts: slots 1 and 2 report
 * success and do nothing, and slots 3 to 7 assert and report failure.
 */
#include "logical/Delegate/ReferenceCounterManagerDelegate.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

namespace {

// This Unsupported returns false, whereas the encoding-device manager's helper of the same name
// returns true.
bool Unsupported()
{
    (void)PLINTH_ASSERT(0);
    return false;
}

} // namespace

CReferenceCounterManagerDelegate::~CReferenceCounterManagerDelegate() = default;

bool CReferenceCounterManagerDelegate::ReferenceCounterReserved1(int, int) { return true; }
bool CReferenceCounterManagerDelegate::ReferenceCounterReserved2(int, int) { return true; }
bool CReferenceCounterManagerDelegate::ReferenceCounterReserved3(int) { return Unsupported(); }
bool CReferenceCounterManagerDelegate::ReferenceCounterReserved4(int) { return Unsupported(); }
bool CReferenceCounterManagerDelegate::ReferenceCounterReserved5(int) { return Unsupported(); }
bool CReferenceCounterManagerDelegate::ReferenceCounterReserved6(int) { return Unsupported(); }
bool CReferenceCounterManagerDelegate::ReferenceCounterReserved7(int) { return Unsupported(); }

} // namespace ParkingLot
