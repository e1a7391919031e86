#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <map>

namespace CorvelGUIToolkit {

// Which item data role a model shows in each of its columns.
class CORVELGUI_API CModelKeyMapping {
public:
    CModelKeyMapping();
    virtual ~CModelKeyMapping();

    // A column mapped again takes the new role.
    void AddMapping(int column, int role);
    // -1 for a column without a mapping.
    int GetMappingRole(int column) const;
    void ClearMapping();

private:
    std::map<int, int> m_mapColumnRole;
};

} // namespace CorvelGUIToolkit
