#pragma once

#include <QString>

#include <vector>

namespace CorvelGUIToolkit {
class CCombination_Model;
}

namespace ParkingLot {
namespace ResourceColumns {

// One column of a health table: its header and the item roles it answers
// for display, decoration, tool tip and the sort role (-1: none).
struct Column {
    QString caption;
    int widthHint;
    int display;
    int icon;
    int toolTip;
    int sort;
};

// Sets the columns' headers (caption, left and vertically centred, width
// hint) and their mappings: the common ones first (the enabled flag and the
// text colour in every column, the resource's icon and name as decoration and
// sort key of column 0), then each column's display or icon, tool tip and
// sort key.
void Build(CorvelGUIToolkit::CCombination_Model& model, const std::vector<Column>& columns);

} // namespace ResourceColumns
} // namespace ParkingLot
