/*
 * Answers tessel::IUserManager from the user manager singleton and narrows what leaves it.
 * Permission checks pass straight through, and the current user comes back without a password.
 * Another user's record is cut down to id and name.
 */
#include "logical/Delegate/UserManagerDelegate.h"

#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"

namespace ParkingLot {

CUserManagerDelegate::~CUserManagerDelegate() = default;

bool CUserManagerDelegate::HasResourceRight(int rightCode, const std::string& resourceCode)
{
    return CUserManager::Instance().HasPermission(rightCode, resourceCode);
}

bool CUserManagerDelegate::HasRight(int rightCode, int resourceId, int)
{
    return CUserManager::Instance().HasPermission(rightCode, resourceId);
}

bool CUserManagerDelegate::GetCurrentUser(UserInfoStruct& user)
{
    if (!CUserManager::Instance().GetCurrentUser(user))
        return false;
    // The operator's password stays inside the console: outside libraries
    // and plug-ins get the record without it.
    user.password.clear();
    return true;
}

bool CUserManagerDelegate::HasUserRight(int userId, int rightCode, int resourceId, int)
{
    // The user id is cast to unsigned for the manager; the last argument is ignored.
    return CUserManager::Instance().HasPermission(static_cast<unsigned>(userId), rightCode, resourceId);
}

bool CUserManagerDelegate::GetUser(int userId, tessel::UserStruct& user)
{
    UserInfoStruct info;
    if (!CUserManager::Instance().GetUser(static_cast<unsigned>(userId), info))
        return false;
    // Only id and name are copied; any other field of `user` keeps its previous value.
    user.id = info.userId;
    user.name = info.userName;
    return true;
}

} // namespace ParkingLot
