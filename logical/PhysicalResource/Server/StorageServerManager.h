#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/public/pattern/ManagerTemplate.h"

namespace ParkingLot {

// Every storage server of the site by id; process-wide. Owns the life of
// the picture-storage client library: set up when the manager is created,
// released when it is destroyed.
class CStorageServerManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CStorageServer, CStorageServerManager, CThreadSafe, -1,
                              Plinth::CSingleton<CStorageServerManager>> {
    friend class Plinth::CSingleton<CStorageServerManager>;
    CStorageServerManager();

public:
    using Plinth::CSingleton<CStorageServerManager>::Instance;
    // Empties the map (closing the servers' connections), then releases the
    // library.
    ~CStorageServerManager() override;

private:
    bool DoInit() override;
    bool DoUninit() override;

    bool m_bLibraryUp = false; // the constructor's vs_init succeeded
};

} // namespace ParkingLot
