/*
 * Keeps two stores under separate locks. The logged-in users, keyed by central-server id, and the
 * current user sit under a shared mutex. The site's user list sits under a plain mutex. Queries
 * return copies; SetUserList replaces the list and posts a notification to the notification loop.
 * DoInit lends the record converter a user-name look-up over the list. DoUninit withdraws it and
 * empties both stores, which the destructor's assertions expect.
 */
#include "logical/User/UserManager.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include <Plinth/Assert.h>
#include <Plinth/MessageLoop.h>

namespace ParkingLot {

namespace {

rpc_protobuf::CProtoBuf2Local& Converter()
{
    return Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance();
}

// The operation-log conversion names users through this.
bool FindUserName(int nUserId, std::string& strUserName)
{
    tessel::UserStruct user;
    if (!CUserManager::Instance().FindUser(user, nUserId))
        return false;
    strUserName = user.name;
    return true;
}

} // namespace

CUserManager::~CUserManager()
{
    m_notifyFactory.RevokeAll();
    (void)PLINTH_ASSERT(!m_pCurrentUser);
    (void)PLINTH_ASSERT(m_vsUserData.empty());
}

bool CUserManager::GetCurrentUser(UserInfoStruct& user) const
{
    CThreadSafe::ReadLock lock(m_mutexUsers);
    if (!m_pCurrentUser)
        return false;
    user = m_pCurrentUser->GetUserStruct();
    return true;
}

bool CUserManager::GetUser(unsigned cmsId, UserInfoStruct& user) const
{
    CThreadSafe::ReadLock lock(m_mutexUsers);
    std::shared_ptr<CUser> pUser;
    if (!Find(pUser, cmsId))
        return false;
    user = pUser->GetUserStruct();
    return true;
}

bool CUserManager::AddUser(int userId, unsigned cmsId, const std::string& userName, const std::string& password,
                           int loginMode, const std::string& sessionId, int ptzPriority, std::int64_t loginTime)
{
    CThreadSafe::WriteLock lock(m_mutexUsers);
    std::shared_ptr<CUser> pUser;
    if (Find(pUser, cmsId)) {
        (void)PLINTH_ASSERT(0);
        return false;
    }
    return Add(cmsId, std::make_shared<CUser>(userId, static_cast<int>(cmsId), userName, password, sessionId,
                                              ptzPriority, loginTime, loginMode));
}

bool CUserManager::RemoveUser(unsigned cmsId)
{
    CThreadSafe::WriteLock lock(m_mutexUsers);
    return Remove(cmsId);
}

bool CUserManager::SetCurrentUser(unsigned cmsId)
{
    CThreadSafe::WriteLock lock(m_mutexUsers);
    std::shared_ptr<CUser> pUser;
    if (!Find(pUser, cmsId)) {
        // A failed switch leaves nobody current, so the checks without a server id answer false
        // until a later SetCurrentUser succeeds.
        m_pCurrentUser.reset();
        return false;
    }
    m_pCurrentUser = pUser;
    return true;
}

bool CUserManager::SetUserSession(unsigned cmsId, const std::string& sessionId)
{
    CThreadSafe::WriteLock lock(m_mutexUsers);
    std::shared_ptr<CUser> pUser;
    if (!Find(pUser, cmsId)) {
        (void)PLINTH_ASSERT(0);
        return false;
    }
    pUser->SetSessionId(sessionId);
    return true;
}

bool CUserManager::SetUserPermission(unsigned cmsId, const rpc_protobuf::SPMPermission& permission)
{
    // Checked before locking; an empty map is refused so that a user's rights are not replaced by
    // an empty set.
    if (permission.m_mapRights.empty())
        return false;
    // A read lock is enough because it guards only the look-up of the user; CUserPermission takes
    // its own write lock.
    CThreadSafe::ReadLock lock(m_mutexUsers);
    std::shared_ptr<CUser> pUser;
    if (!Find(pUser, cmsId))
        return false;
    return pUser->SetPermission(permission);
}

bool CUserManager::HasPermission(int permissionType, int resourceId) const
{
    CThreadSafe::ReadLock lock(m_mutexUsers);
    // The read lock keeps m_pCurrentUser from being reset during the check; with nobody current
    // the answer is false.
    return m_pCurrentUser && m_pCurrentUser->HasPermission(permissionType, resourceId);
}

bool CUserManager::HasPermission(int permissionType, const std::string& resourceId) const
{
    CThreadSafe::ReadLock lock(m_mutexUsers);
    return m_pCurrentUser && m_pCurrentUser->HasPermission(permissionType, resourceId);
}

bool CUserManager::HasPermission(unsigned cmsId, int permissionType, int resourceId) const
{
    CThreadSafe::ReadLock lock(m_mutexUsers);
    std::shared_ptr<CUser> pUser;
    return Find(pUser, cmsId) && pUser->HasPermission(permissionType, resourceId);
}

void CUserManager::RemoveAllUsers()
{
    CThreadSafe::WriteLock lock(m_mutexUsers);
    // m_pCurrentUser is left as it is, so the current user's object stays alive through that
    // pointer.
    Clear();
}

bool CUserManager::SetUserList(const std::vector<tessel::UserStruct>& users)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    {
        // The list lock is held only for the copy and is released before the notification is
        // posted.
        std::lock_guard<std::mutex> guard(m_mutexList);
        m_vsUserData = users;
    }
    tessel::IUserManagerObserver::Param param;
    param.type = 5;
    param.value = 0;
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CUserManager::DoNotify, param));
    return true;
}

void CUserManager::DoNotify(const tessel::IUserManagerObserver::Param& param)
{
    NotifyObservers(&tessel::IUserManagerObserver::UpdateUserManagerState, param);
}

bool CUserManager::GetUserList(std::vector<tessel::UserStruct>& users) const
{
    std::lock_guard<std::mutex> guard(m_mutexList);
    users = m_vsUserData;
    return true;
}

bool CUserManager::FindUser(tessel::UserStruct& user, int userId) const
{
    std::lock_guard<std::mutex> guard(m_mutexList);
    // Linear search; when ids repeat, the first entry with the id wins.
    for (const tessel::UserStruct& listed : m_vsUserData) {
        if (listed.id == userId) {
            user = listed;
            return true;
        }
    }
    return false;
}

bool CUserManager::DoInit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // Reads the current hooks, changes only the user-name entry and writes them back, so hooks
    // already set elsewhere are kept.
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    hooks.findUserName = &FindUserName;
    Converter().SetLookupHooks(std::move(hooks));
    return true;
}

bool CUserManager::DoUninit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    // Withdrawn first, so the converter stops calling into the list that is emptied below.
    hooks.findUserName = nullptr;
    Converter().SetLookupHooks(std::move(hooks));
    {
        std::lock_guard<std::mutex> guard(m_mutexList);
        m_vsUserData.clear();
    }
    {
        // Users and the current pointer are emptied under one write lock, so readers see both of
        // them or neither.
        CThreadSafe::WriteLock lock(m_mutexUsers);
        Clear();
        m_pCurrentUser.reset();
    }
    return true;
}

} // namespace ParkingLot
