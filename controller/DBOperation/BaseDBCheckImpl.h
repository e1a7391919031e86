#pragma once

#include <QString>

namespace ParkingLot {

// A check of the local database, run by CDBCheckOperation on its thread.
class CBaseDBCheckImpl {
public:
    virtual ~CBaseDBCheckImpl() = default;
    virtual bool Check() = 0;
    // Why the last Check failed (empty when it succeeded or gave no reason).
    virtual QString GetErrorMessage() const = 0;
};

} // namespace ParkingLot
