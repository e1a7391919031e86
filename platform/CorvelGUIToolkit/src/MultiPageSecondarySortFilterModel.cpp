/*
 * A sort and filter proxy that can show one page of source rows and can also require a second
 * pattern to match a chosen role, on top of the base filter. Each setter re-runs the filter. With
 * paging on, inserted or removed source rows also re-run it, because the page is cut by source row
 * numbers. For the secondary match, a CCombination_Model source supplies its own row data; any
 * other source supplies the column 0 data for the role.
 */
#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>

#include "SecondaryFilter.h"

#include <CorvelGUIToolkit/Combination_Model.h>

namespace CorvelGUIToolkit {

CMultiPageSecondarySortFilterModel::CMultiPageSecondarySortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

CMultiPageSecondarySortFilterModel::~CMultiPageSecondarySortFilterModel() = default;

void CMultiPageSecondarySortFilterModel::SetMultiPageParam(unsigned page, int rowsPerPage)
{
    m_bPaged = true;
    // Pages count from 1. A page of 0 is raised to 1, and row counts below 1 become 1.
    m_nPage = page < 1 ? 1 : page;
    m_nRowsPerPage = rowsPerPage < 1 ? 1 : rowsPerPage;
    invalidateFilter();
}

void CMultiPageSecondarySortFilterModel::SetSecondaryFilterRole(int role)
{
    m_nSecondaryRole = role;
    invalidateFilter();
}

void CMultiPageSecondarySortFilterModel::SetSecondaryFilterRegExp(const QString& pattern)
{
    m_secondary.setPattern(pattern);
    invalidateFilter();
}

void CMultiPageSecondarySortFilterModel::setSourceModel(QAbstractItemModel* sourceModel)
{
    // Drops the links to the earlier source before switching.
    disconnect(m_inserted);
    disconnect(m_removed);
    QSortFilterProxyModel::setSourceModel(sourceModel);
    if (!sourceModel)
        return;
    // After the base has placed the new rows: the rows behind them moved,
    // so the window is cut again.
    m_inserted = connect(sourceModel, &QAbstractItemModel::rowsInserted, this,
                         &CMultiPageSecondarySortFilterModel::OnSourceRowsChanged);
    m_removed = connect(sourceModel, &QAbstractItemModel::rowsRemoved, this,
                        &CMultiPageSecondarySortFilterModel::OnSourceRowsChanged);
}

void CMultiPageSecondarySortFilterModel::OnSourceRowsChanged()
{
    if (m_bPaged)
        invalidateFilter();
}

bool CMultiPageSecondarySortFilterModel::InPage(int sourceRow) const
{
    if (!m_bPaged)
        return true;
    // Example: page 3 with 20 rows per page keeps source rows 40 to 59. The product is taken as
    // long long so a large page cannot overflow int. Rows are counted under their own parent, so
    // in a tree each child list is cut by the same window.
    const long long first = static_cast<long long>(m_nPage - 1) * m_nRowsPerPage;
    return sourceRow >= first && sourceRow < first + m_nRowsPerPage;
}

bool CMultiPageSecondarySortFilterModel::AcceptsSecondary(int sourceRow, const QModelIndex& sourceParent) const
{
    return detail::MatchesSecondary(sourceModel(), m_secondary, m_nSecondaryRole, sourceRow, sourceParent);
}

bool CMultiPageSecondarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The page test runs first, so rows outside the page skip the pattern match.
    return InPage(sourceRow) && AcceptsSecondary(sourceRow, sourceParent) &&
           QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

namespace detail {

bool MatchesSecondary(const QAbstractItemModel* source, const QRegularExpression& pattern, int role, int sourceRow,
                      const QModelIndex& sourceParent)
{
    // An empty pattern accepts every row.
    if (pattern.pattern().isEmpty())
        return true;
    QVariant value;
    // A CCombination_Model is asked by row and role only; the parent is not passed.
    if (const auto* combination = qobject_cast<const CCombination_Model*>(source))
        value = combination->GetRowData(sourceRow, role);
    else
        value = source->index(sourceRow, 0, sourceParent).data(role);
    // The value is matched as text, and a pattern without anchors may match anywhere in it.
    return pattern.match(value.toString()).hasMatch();
}

} // namespace detail

} // namespace CorvelGUIToolkit
