#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/public/pattern/ManagerTemplate.h"

namespace ParkingLot {

// Every CVR of the site by id; process-wide.
class CCVRServerManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CCVRServer, CCVRServerManager, CThreadSafe, -1,
                              Plinth::CSingleton<CCVRServerManager>> {
    friend class Plinth::CSingleton<CCVRServerManager>;
    CCVRServerManager() = default;

public:
    using Plinth::CSingleton<CCVRServerManager>::Instance;

    // Logs every CVR out (synchronously), then drops them all. The manager's
    // thread.
    void Clear() override;
    // Logs the CVR out before dropping it; false for -1 or an unknown id.
    bool Remove(const unsigned& id) override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
