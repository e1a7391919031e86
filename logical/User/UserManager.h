#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"
#include "logical/User/User.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/IUserManager.h>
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
      public CBaseManager,
      public CObserverableWrap<CUserManager, tessel::IUserManagerObserver> {
    friend class Plinth::CSingleton<CUserManager>;
    CUserManager() = default;

public:
    ~CUserManager() override;
    using Plinth::CSingleton<CUserManager>::Instance;

    // One user per central server: false (and the assertion) when that
    // server has one already.
    bool AddUser(int userId, unsigned cmsId, const std::string& userName, const std::string& password,
                 int loginMode, const std::string& sessionId, int ptzPriority, std::int64_t loginTime);
    bool RemoveUser(unsigned cmsId);
    // Makes the user of that server current; nobody is current (false) when it has none.
    bool SetCurrentUser(unsigned cmsId);
    bool SetUserSession(unsigned cmsId, const std::string& sessionId);
    // An empty right map changes nothing (false).
    bool SetUserPermission(unsigned cmsId, const rpc_protobuf::SPMPermission& permission);
    // Rights of the current user, and of the user of a central server.
    bool HasPermission(int permissionType, int resourceId) const;
    bool HasPermission(int permissionType, const std::string& resourceId) const;
    bool HasPermission(unsigned cmsId, int permissionType, int resourceId) const;
    // Empties the users (not the list).
    void RemoveAllUsers();

    // False, with the record untouched, when nobody is logged in.
    bool GetCurrentUser(UserInfoStruct& user) const;
    // False, with the record untouched, when that server has no user.
    bool GetUser(unsigned cmsId, UserInfoStruct& user) const;
    // Replaces the site's user list (the manager's thread) and tells the
    // observers (type 5) on the notification loop.
    bool SetUserList(const std::vector<tessel::UserStruct>& users);
    bool GetUserList(std::vector<tessel::UserStruct>& users) const;
    // The listed user of that id; false, with the record untouched, when none.
    bool FindUser(tessel::UserStruct& user, int userId) const;

private:
    bool DoInit() override;
    bool DoUninit() override;
    void DoNotify(const tessel::IUserManagerObserver::Param& param);

    std::shared_ptr<CUser> m_pCurrentUser; // guarded by m_mutexUsers
    mutable CThreadSafe::SharedMutex m_mutexUsers;
    std::vector<tessel::UserStruct> m_vsUserData; // guarded by m_mutexList
    mutable std::mutex m_mutexList;
    Plinth::CScopedRunnableMethodFactory<CUserManager> m_notifyFactory{this};
};

} // namespace ParkingLot
