#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/User/User.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <tessel/Types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ParkingLot {

// Who is logged in (one user per central server, keyed by the server's id,
// and the current one) and the site's user list. Process-wide; readers on
// any thread. At start-up it lends the record converters its user look-up.
class CUserManager final
    : public CManagerTemplate<unsigned, CUser, CUserManager, CThreadSafe, -1, Plinth::CSingleton<CUserManager>>,
      public CBaseManager {
    friend class Plinth::CSingleton<CUserManager>;
    CUserManager() = default;

public:
    ~CUserManager() override;
    using Plinth::CSingleton<CUserManager>::Instance;

    // False, with the record untouched, when nobody is logged in.
    bool GetCurrentUser(UserInfoStruct& user) const;
    // The current user's right of that kind on the resource; false when
    // nobody is logged in.
    bool HasPermission(int permissionType, const std::string& resourceId) const;
    // Replaces the site's user list (the manager's thread).
    bool SetUserList(const std::vector<tessel::UserStruct>& users);
    // The listed user of that id; false, with the record untouched, when none.
    bool FindUser(tessel::UserStruct& user, int userId) const;

private:
    bool DoInit() override;
    bool DoUninit() override;

    std::shared_ptr<CUser> m_pCurrentUser; // guarded by m_mutexUsers
    mutable CThreadSafe::SharedMutex m_mutexUsers;
    std::vector<tessel::UserStruct> m_vsUserData; // guarded by m_mutexList
    mutable std::mutex m_mutexList;
};

} // namespace ParkingLot
