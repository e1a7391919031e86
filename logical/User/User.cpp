/*
 * Holds one logged-in user's identity and session fields, copied at construction, and passes every
 * rights question to its CUserPermission member. GetUserStruct copies the fields into a
 * UserInfoStruct, so callers hold a value that later changes to the user do not reach.
 */
#include "logical/User/User.h"

namespace ParkingLot {

CUser::CUser(int userId, int cmsId, const std::string& userName, const std::string& password,
             const std::string& sessionId, int ptzPriority, std::int64_t loginTime, int loginMode)
    : m_nUserId(userId),
      m_nCmsId(cmsId),
      m_strUserName(userName),
      m_strPassword(password),
      m_strSessionId(sessionId),
      m_nPTZPriority(ptzPriority),
      m_nLoginTime(loginTime),
      m_nLoginMode(loginMode)
{
}

bool CUser::HasPermission(int permissionType, int resourceId) const
{
    // The permission sets key resources by text, so the id is converted through unsigned to its
    // decimal form; for example, 42 becomes "42".
    return m_permission.HasPermission(permissionType, std::to_string(static_cast<unsigned>(resourceId)));
}

bool CUser::HasPermission(int permissionType, const std::string& resourceId) const
{
    return m_permission.HasPermission(permissionType, resourceId);
}

bool CUser::SetPermission(const rpc_protobuf::SPMPermission& permission)
{
    return m_permission.SetPermission(permission);
}

bool CUser::GetPermission(rpc_protobuf::SPMPermission& permission) const
{
    return m_permission.GetPermission(permission);
}

void CUser::SetSessionId(const std::string& sessionId)
{
    m_strSessionId = sessionId;
}

// The copy includes the password, and the session id as it stands at the time of the call.
UserInfoStruct CUser::GetUserStruct() const
{
    UserInfoStruct info;
    info.userId = m_nUserId;
    info.cmsId = m_nCmsId;
    info.userName = m_strUserName;
    info.password = m_strPassword;
    info.loginMode = m_nLoginMode;
    info.sessionId = m_strSessionId;
    info.ptzPriority = m_nPTZPriority;
    info.loginTime = m_nLoginTime;
    return info;
}

} // namespace ParkingLot
