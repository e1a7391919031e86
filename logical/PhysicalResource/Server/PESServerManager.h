#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <string>
#include <vector>

namespace ParkingLot {

// Every park event server of the site by index code; process-wide.
class CPESServerManager
    : public CBaseManager,
      public CManagerTemplate<std::string, CPESServer, CPESServerManager, CThreadSafe, -1,
                              Plinth::CSingleton<CPESServerManager>> {
    friend class Plinth::CSingleton<CPESServerManager>;
    CPESServerManager() = default;

public:
    using Plinth::CSingleton<CPESServerManager>::Instance;

    // Logs every server out, then drops them all. The manager's thread.
    void Clear() override;
    // Logs the server out before dropping it; false for an unknown key.
    bool Remove(const std::string& indexCode) override;
    // Logs every server out, without holding the manager's lock across the
    // network calls. The manager's thread.
    void LogoutAll();
    // Appends the keys of the servers not logged in, in key order.
    void GetNotLoggedInIndexCodes(std::vector<std::string>& indexCodes) const;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
