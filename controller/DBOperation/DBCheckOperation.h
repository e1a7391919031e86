#pragma once

#include "controller/DBOperation/DBBaseOperation.h"

namespace ParkingLot {

class CDBCheckImpl;

// The start-up check of the local database on its own thread.
class CDBCheckOperation : public CDBBaseOperation {
public:
    // Takes ownership of the check.
    explicit CDBCheckOperation(CDBCheckImpl* impl);
    ~CDBCheckOperation() override;

protected:
    int DoOperation() override;

private:
    CDBCheckImpl* m_pImpl;
};

} // namespace ParkingLot
