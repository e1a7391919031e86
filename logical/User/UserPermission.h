#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/public/pattern/ThreadSafe.h"

#include <string>

namespace ParkingLot {

// The rights of the logged-in user as the central server granted them, and
// the test whether an operation on a resource is allowed. Set on the user
// manager's thread, tested from any thread.
class CUserPermission {
public:
    CUserPermission();
    CUserPermission(const CUserPermission&) = delete;
    CUserPermission& operator=(const CUserPermission&) = delete;

    bool SetPermission(const rpc_protobuf::SPMPermission& permission);
    // Permission types 1 and 2 grant everything; a set holding "-1" grants
    // every resource of its type.
    bool HasPermission(int permissionType, const std::string& resourceId) const;
    bool Clear();
    bool GetPermission(rpc_protobuf::SPMPermission& permission) const;

private:
    bool m_bAllRightsType1;
    bool m_bAllRightsType2;
    rpc_protobuf::SPMPermission m_permission;
    mutable CThreadSafe::SharedMutex m_lock;
};

} // namespace ParkingLot
