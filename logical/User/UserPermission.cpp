/*
 * Stores the rights a central server granted and answers per-type, per-resource checks under a
 * shared lock. SetPermission replaces the map and Clear empties it, together with the all-rights
 * flags.
 */
#include "logical/User/UserPermission.h"

namespace ParkingLot {

namespace {
constexpr int kAllRightsType1 = 1;
constexpr int kAllRightsType2 = 2;
const char kEveryResource[] = "-1";
} // namespace

CUserPermission::CUserPermission() : m_bAllRightsType1(false), m_bAllRightsType2(false) {}

bool CUserPermission::SetPermission(const rpc_protobuf::SPMPermission& permission)
{
    CThreadSafe::WriteLock lock(m_lock);
    // Holding type 1 or 2 raises the matching flag, which HasPermission checks before any look-up.
    if (permission.m_mapRights.count(kAllRightsType1))
        m_bAllRightsType1 = true;
    if (permission.m_mapRights.count(kAllRightsType2))
        m_bAllRightsType2 = true;
    m_permission = permission;
    return true;
}

bool CUserPermission::HasPermission(int permissionType, const std::string& resourceId) const
{
    CThreadSafe::ReadLock lock(m_lock);
    if (m_bAllRightsType1 || m_bAllRightsType2)
        return true;
    const auto it = m_permission.m_mapRights.find(permissionType);
    if (it == m_permission.m_mapRights.end())
        return false;
    // For example, a set {"-1"} under the type allows resource "42", a set {"42"} allows only
    // "42", and a type missing from the map allows nothing.
    return it->second.count(kEveryResource) > 0 || it->second.count(resourceId) > 0;
}

bool CUserPermission::Clear()
{
    CThreadSafe::WriteLock lock(m_lock);
    m_permission.m_mapRights.clear();
    m_bAllRightsType1 = false;
    m_bAllRightsType2 = false;
    return true;
}

bool CUserPermission::GetPermission(rpc_protobuf::SPMPermission& permission) const
{
    CThreadSafe::ReadLock lock(m_lock);
    permission = m_permission;
    return true;
}

} // namespace ParkingLot
