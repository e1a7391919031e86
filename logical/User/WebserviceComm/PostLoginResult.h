#pragma once

namespace ParkingLot {

class CBaseSynchObject;

namespace details {

// Hands a result object to the GUI thread's dispatcher; when that refuses it,
// the object is deleted and the server's log-in-requested flag cleared, so
// the operator can try again.
void PostLoginResult(CBaseSynchObject* pResult, unsigned idCms);

} // namespace details
} // namespace ParkingLot
