/*
 * Declares the process-wide singleton that keeps CParkEvent objects keyed by their event-key
 * string in a thread-safe manager template. Only Instance can build it, and DoUninit empties the
 * map.
 */
#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/LogicalResource/ParkEvent.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <string>

namespace ParkingLot {

// Every configured event by its event key; process-wide.
class CEventManager
    : public CBaseManager,
      public CManagerTemplate<std::string, CParkEvent, CEventManager, CThreadSafe, -1,
                              Plinth::CSingleton<CEventManager>> {
    friend class Plinth::CSingleton<CEventManager>;
    CEventManager() = default;

public:
    using Plinth::CSingleton<CEventManager>::Instance;
    ~CEventManager() override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
