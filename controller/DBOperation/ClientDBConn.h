#pragma once

#include "controller/DBOperation/BaseDBConn.h"

#include <Plinth/Singleton.h>

namespace ParkingLot {

// The process-wide connection to the local database "ParkingLotClient" of the
// program folder, opened on first use. GUI thread only.
class CClientDBConn : public CBaseDBConn, public Plinth::CSingleton<CClientDBConn> {
    friend class Plinth::CSingleton<CClientDBConn>;
    CClientDBConn();

public:
    ~CClientDBConn();
    using Plinth::CSingleton<CClientDBConn>::Instance;
};

} // namespace ParkingLot
