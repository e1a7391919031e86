#pragma once

#include <QString>

class QAbstractItemModel;
class QTreeView;

namespace ParkingLot {

// Whole rows that fit between the header and the horizontal scroll bar; may
// be 0 or less for a view too small for one row. A row height below 1 counts
// as 1.
int FitRowsPerPage(int viewHeight, int headerHeight, int scrollBarHeight, int rowHeight);
// The same, measured on the view itself.
int FitRowsPerPage(const QTreeView& view, int rowHeight);
// What paging uses: never below 1, so pages are never divided by zero nor
// numbered below 1.
inline int UsableRowsPerPage(int rowsPerPage) { return rowsPerPage < 1 ? 1 : rowsPerPage; }
// 1-based page of a 0-based row.
inline int PageOfRow(int row, int rowsPerPage) { return row / UsableRowsPerPage(rowsPerPage) + 1; }
// Pages needed for `rows` rows; 1 for none.
inline int PageCountOf(int rows, int rowsPerPage) { return rows <= 0 ? 1 : PageOfRow(rows - 1, rowsPerPage); }
// "Page001" ... "Page999", "Page1000".
QString PageTag(int page);
// Shows `model` in `view` and frees the selection model the view made for
// the model before (Qt leaves it to the caller, and the paged views change
// models at every page rebuild).
void ReplaceViewModel(QTreeView& view, QAbstractItemModel* model);
// Height of one row of `view`, measured on a one-row model with its current
// font and style.
int MeasureRowHeight(QTreeView& view);

} // namespace ParkingLot
