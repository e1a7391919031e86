#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <tessel/ISMSManager.h>

namespace ParkingLot {

// Every stream media server of the site by id; process-wide. Its observer
// list is offered through its adapter; the manager itself sends nothing.
class CSMSManager
    : public CBaseManager,
      public CObserverableWrap<CSMSManager, tessel::ISMSManagerObserver>,
      public CManagerTemplate<unsigned, CStreamMediaServer, CSMSManager, CThreadSafe, -1,
                              Plinth::CSingleton<CSMSManager>> {
    friend class Plinth::CSingleton<CSMSManager>;
    CSMSManager() = default;

public:
    using Plinth::CSingleton<CSMSManager>::Instance;
    ~CSMSManager() override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
