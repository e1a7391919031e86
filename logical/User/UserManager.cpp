#include "logical/User/UserManager.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include <Plinth/Assert.h>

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

bool CUserManager::HasPermission(int permissionType, const std::string& resourceId) const
{
    CThreadSafe::ReadLock lock(m_mutexUsers);
    return m_pCurrentUser && m_pCurrentUser->HasPermission(permissionType, resourceId);
}

bool CUserManager::SetUserList(const std::vector<tessel::UserStruct>& users)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    std::lock_guard<std::mutex> guard(m_mutexList);
    m_vsUserData = users;
    return true;
}

bool CUserManager::FindUser(tessel::UserStruct& user, int userId) const
{
    std::lock_guard<std::mutex> guard(m_mutexList);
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
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    hooks.findUserName = &FindUserName;
    Converter().SetLookupHooks(std::move(hooks));
    return true;
}

bool CUserManager::DoUninit()
{
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    hooks.findUserName = nullptr;
    Converter().SetLookupHooks(std::move(hooks));
    {
        std::lock_guard<std::mutex> guard(m_mutexList);
        m_vsUserData.clear();
    }
    {
        CThreadSafe::WriteLock lock(m_mutexUsers);
        Clear();
        m_pCurrentUser.reset();
    }
    return true;
}

} // namespace ParkingLot
