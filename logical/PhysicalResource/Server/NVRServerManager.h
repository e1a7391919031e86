#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/public/pattern/ManagerTemplate.h"

namespace ParkingLot {

// Every NVR of the site by id; process-wide. Owns the life of the HTTP
// utility library: set up when the manager is created, released when it is
// destroyed.
class CNVRServerManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CNVRServer, CNVRServerManager, CThreadSafe, -1,
                              Plinth::CSingleton<CNVRServerManager>> {
    friend class Plinth::CSingleton<CNVRServerManager>;
    CNVRServerManager();

public:
    using Plinth::CSingleton<CNVRServerManager>::Instance;
    // Logs every server out and empties the map, then releases the library.
    ~CNVRServerManager() override;

    // Logs every server out (synchronously), then drops them all. The
    // manager's thread.
    void Clear() override;
    // Logs the server out before dropping it; false for -1 or an unknown id.
    bool Remove(const unsigned& id) override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
