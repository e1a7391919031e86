#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <map>
#include <utility>

namespace CorvelGUIToolkit {

// Which item data role a model shows in each of its columns; and, for
// models whose columns all read one item per row, which item role answers
// each (column, role) a view asks for.
class CORVELGUI_API CModelKeyMapping {
public:
    CModelKeyMapping();
    virtual ~CModelKeyMapping();

    // A column mapped again takes the new role.
    void AddMapping(int column, int role);
    // -1 for a column without a mapping.
    int GetMappingRole(int column) const;
    // `role` asked of `column` answers the item's `itemRole`; mapped again,
    // it takes the new item role.
    void AddMapping(int column, int role, int itemRole);
    // -1 when that column does not map that role.
    int GetMappingRole(int column, int role) const;
    // Clears both kinds of mapping.
    void ClearMapping();

private:
    std::map<int, int> m_mapColumnRole;
    std::map<std::pair<int, int>, int> m_mapColumnRoleItemRole;
};

} // namespace CorvelGUIToolkit
