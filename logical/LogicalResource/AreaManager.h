/*
 * Declares the process-wide singleton that keeps areas by unsigned id in a thread-safe manager
 * template. Only Instance can build it. DoUninit clears the map, while DoInit has nothing to set
 * up.
 */
#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/LogicalResource/Area.h"
#include "logical/public/pattern/ManagerTemplate.h"

namespace ParkingLot {

// Every area of the site by id; process-wide.
class CAreaManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CArea, CAreaManager, CThreadSafe, -1, Plinth::CSingleton<CAreaManager>> {
    friend class Plinth::CSingleton<CAreaManager>;
    CAreaManager() = default;

public:
    using Plinth::CSingleton<CAreaManager>::Instance;
    ~CAreaManager() override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
