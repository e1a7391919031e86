#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/Server/EventServer.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <tessel/IEventServerManager.h>

#include <memory>

namespace ParkingLot {

// Every event server of the site by id; process-wide. The system uses one:
// the event server with the lowest id.
class CEventServerManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CEventServer, CEventServerManager, CThreadSafe, -1,
                              Plinth::CSingleton<CEventServerManager>>,
      public CObserverableWrap<CEventServerManager, tessel::IEventServerManagerObserver> {
    friend class Plinth::CSingleton<CEventServerManager>;
    CEventServerManager() = default;

public:
    using Plinth::CSingleton<CEventServerManager>::Instance;
    ~CEventServerManager() override;

    // The event server with the lowest id; `server` is left as it was when
    // there is none.
    void GetEventServer(std::shared_ptr<CEventServer>& server) const;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
