/*
 * Turns a list of Column entries into a CCombination_Model's columns. Headers are written first,
 * then the mappings from each column's roles to source roles. A role of -1 adds no mapping, so an
 * icon-only column gets no display mapping.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ResourceColumns.h"

#include <CorvelGUIToolkit/Combination_Model.h>
#include <Datawick/ItemDataRoles.h>

namespace ParkingLot {
namespace ResourceColumns {

void Build(CorvelGUIToolkit::CCombination_Model& model, const std::vector<Column>& columns)
{
    const int count = static_cast<int>(columns.size());
    // Set before headers are written for indices 0 to count-1.
    model.SetColumnCount(count);
    for (int column = 0; column < count; ++column) {
        const Column& c = columns[static_cast<std::size_t>(column)];
        model.setHeaderData(column, Qt::Horizontal, c.caption, Qt::DisplayRole);
        model.setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        model.setHeaderData(column, Qt::Horizontal, c.widthHint, Datawick::RoleWidthHint);
    }
    for (int column = 0; column < count; ++column) {
        model.AddMapping(column, Datawick::RoleItemEnabled, Datawick::RoleItemEnabled);
        model.AddMapping(column, Qt::ForegroundRole, Qt::ForegroundRole);
    }
    // Column 0 gets the resource's icon, and its display text as sort key, at this point. Any
    // column 0 sort role from the list, such as RoleDisplay, is added after this mapping.
    model.AddMapping(0, Qt::DecorationRole, Datawick::RoleItemIcon);
    model.AddMapping(0, Datawick::RoleSortKey, Qt::DisplayRole);
    for (int column = 0; column < count; ++column) {
        const Column& c = columns[static_cast<std::size_t>(column)];
        // Only roles of 0 and up are mapped. For example, Net Status has display -1, so its cell
        // shows just the icon.
        if (c.display >= 0)
            model.AddMapping(column, Qt::DisplayRole, c.display);
        if (c.icon >= 0)
            model.AddMapping(column, Qt::DecorationRole, c.icon);
        if (c.toolTip >= 0)
            model.AddMapping(column, Qt::ToolTipRole, c.toolTip);
        if (c.sort >= 0)
            model.AddMapping(column, Datawick::RoleSortKey, c.sort);
    }
}

} // namespace ResourceColumns
} // namespace ParkingLot
