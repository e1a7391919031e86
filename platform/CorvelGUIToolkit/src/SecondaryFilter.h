#pragma once

#include <QAbstractItemModel>
#include <QRegularExpression>

namespace CorvelGUIToolkit {
namespace detail {

// The second filter of the sort-filter models: the row's value under `role`
// (a combination model's row data, else column 0) matches `pattern`; an
// empty pattern lets every row through.
bool MatchesSecondary(const QAbstractItemModel* source, const QRegularExpression& pattern, int role, int sourceRow,
                      const QModelIndex& sourceParent);

} // namespace detail
} // namespace CorvelGUIToolkit
