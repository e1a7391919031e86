#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ParkingLot {

// The newest five remembered users, by name, and the one saved last. Lives on
// the GUI thread; the table is "LoggedUser" of the local database.
class CLoggedUserManager final
    : public CManagerTemplate<std::string, LoggedUserStruct, CLoggedUserManager, CThreadSafe, 5,
                              Plinth::CSingleton<CLoggedUserManager>>,
      public CBaseManager {
    friend class Plinth::CSingleton<CLoggedUserManager>;
    CLoggedUserManager() = default;

public:
    ~CLoggedUserManager() override;
    using Plinth::CSingleton<CLoggedUserManager>::Instance;

    // Saves the user (replacing the row of that name) and reloads the list;
    // the user becomes current. True.
    bool AddLoggedUser(const LoggedUserStruct& user);
    // False when nobody is remembered.
    bool GetCurrentLoggedUser(LoggedUserStruct& user) const;
    bool QueryCurrentLoggedUser(LoggedUserStruct& user) const;
    // Users of log-in mode 2 (normal) or 1 (domain), by name; false when none.
    bool GetNormalLoggedUsers(std::vector<LoggedUserStruct>& users) const;
    bool GetDomainLoggedUsers(std::vector<LoggedUserStruct>& users) const;

private:
    bool DoInit() override;
    bool DoUninit() override;
    bool GetUsersOfMode(std::vector<LoggedUserStruct>& users, int nMode) const;

    mutable std::mutex m_mutexCurrent;
    std::shared_ptr<LoggedUserStruct> m_pCurrentLoggedUser; // guarded by m_mutexCurrent
};

} // namespace ParkingLot
