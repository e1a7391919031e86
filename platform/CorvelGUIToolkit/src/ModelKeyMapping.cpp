#include <CorvelGUIToolkit/ModelKeyMapping.h>

namespace CorvelGUIToolkit {

CModelKeyMapping::CModelKeyMapping() = default;

CModelKeyMapping::~CModelKeyMapping() = default;

void CModelKeyMapping::AddMapping(int column, int role)
{
    m_mapColumnRole[column] = role;
}

int CModelKeyMapping::GetMappingRole(int column) const
{
    const auto it = m_mapColumnRole.find(column);
    return it == m_mapColumnRole.end() ? -1 : it->second;
}

void CModelKeyMapping::ClearMapping()
{
    m_mapColumnRole.clear();
}

} // namespace CorvelGUIToolkit
