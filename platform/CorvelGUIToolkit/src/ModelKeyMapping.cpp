/*
 * Keeps lookup tables from a column, or from a column and role pair, to another role. A lookup
 * that finds nothing returns -1.
 */
#include <CorvelGUIToolkit/ModelKeyMapping.h>

namespace CorvelGUIToolkit {

CModelKeyMapping::CModelKeyMapping() = default;

CModelKeyMapping::~CModelKeyMapping() = default;

void CModelKeyMapping::AddMapping(int column, int role)
{
    // Repeating a column replaces its earlier role.
    m_mapColumnRole[column] = role;
}

int CModelKeyMapping::GetMappingRole(int column) const
{
    const auto it = m_mapColumnRole.find(column);
    return it == m_mapColumnRole.end() ? -1 : it->second;
}

void CModelKeyMapping::AddMapping(int column, int role, int itemRole)
{
    m_mapColumnRoleItemRole[{column, role}] = itemRole;
}

// The two tables are separate: a column-only mapping does not serve as a fallback for a
// column-and-role lookup.
int CModelKeyMapping::GetMappingRole(int column, int role) const
{
    const auto it = m_mapColumnRoleItemRole.find({column, role});
    return it == m_mapColumnRoleItemRole.end() ? -1 : it->second;
}

void CModelKeyMapping::ClearMapping()
{
    m_mapColumnRole.clear();
    m_mapColumnRoleItemRole.clear();
}

} // namespace CorvelGUIToolkit
