#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/ParkingLot/Parking.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <string>

namespace ParkingLot {

// The site's car parks by their id (index code). Process-wide; readers on any
// thread. At start-up it lends the record converters its passage-name look-up.
class CParkingMgr final
    : public CManagerTemplate<std::string, CParking, CParkingMgr, CThreadSafe, -1,
                              Plinth::CSingleton<CParkingMgr>>,
      public CBaseManager {
    friend class Plinth::CSingleton<CParkingMgr>;
    CParkingMgr() = default;

public:
    using Plinth::CSingleton<CParkingMgr>::Instance;

    // The name of passage strPassageId of the car park, looked for among its
    // entry lanes (bEntry) or exit lanes; false, with the text untouched, when
    // the car park or such a lane does not exist.
    bool GetPassageName(std::string& strName, const std::string& strParkingLotId, const std::string& strPassageId,
                        bool bEntry) const;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
