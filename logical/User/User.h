/*
 * Declares a logged-in user: identity, credentials and log-in details fixed at construction, a
 * session id that can be replaced, and the granted rights. It can be neither copied nor assigned,
 * so the user manager shares one object through shared pointers.
 */
#pragma once

#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserPermission.h"

#include <cstdint>
#include <string>

namespace ParkingLot {

// The user logged in to a central server, with the rights it was granted.
class CUser {
public:
    CUser(int userId, int cmsId, const std::string& userName, const std::string& password,
          const std::string& sessionId, int ptzPriority, std::int64_t loginTime, int loginMode);
    // Copies are refused; the CUserPermission member refuses copies as well.
    CUser(const CUser&) = delete;
    CUser& operator=(const CUser&) = delete;

    // Both overloads end in the text form; the int overload converts the id through unsigned
    // first.
    bool HasPermission(int permissionType, int resourceId) const;
    bool HasPermission(int permissionType, const std::string& resourceId) const;
    bool SetPermission(const rpc_protobuf::SPMPermission& permission);
    bool GetPermission(rpc_protobuf::SPMPermission& permission) const;

    void SetSessionId(const std::string& sessionId);
    UserInfoStruct GetUserStruct() const;

    int GetUserId() const { return m_nUserId; }
    int GetCmsId() const { return m_nCmsId; }
    const std::string& GetUserName() const { return m_strUserName; }
    const std::string& GetPassword() const { return m_strPassword; }
    const std::string& GetSessionId() const { return m_strSessionId; }
    int GetPTZPriority() const { return m_nPTZPriority; }
    std::int64_t GetLoginTime() const { return m_nLoginTime; }
    int GetLoginMode() const { return m_nLoginMode; }

private:
    int m_nUserId;
    int m_nCmsId;
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strSessionId;
    int m_nPTZPriority;
    std::int64_t m_nLoginTime;
    int m_nLoginMode;
    // Starts empty, so every rights check answers false until SetPermission runs.
    CUserPermission m_permission;
};

} // namespace ParkingLot
