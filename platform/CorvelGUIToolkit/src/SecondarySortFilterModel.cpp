/*
 * Proxy model that puts a second regular-expression filter, applied through
 * detail::MatchesSecondary, in front of the usual QSortFilterProxyModel filter. A row is shown
 * only when both accept it.
 */
#include <CorvelGUIToolkit/SecondarySortFilterModel.h>

#include "SecondaryFilter.h"


namespace CorvelGUIToolkit {

CSecondarySortFilterModel::CSecondarySortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

CSecondarySortFilterModel::~CSecondarySortFilterModel() = default;

void CSecondarySortFilterModel::SetSecondaryFilterRole(int role)
{
    m_nSecondaryRole = role;
    // Re-runs filtering so that rows already judged are checked again under the new role.
    invalidateFilter();
}

void CSecondarySortFilterModel::SetSecondaryFilterRegExp(const QString& pattern)
{
    m_secondary.setPattern(pattern);
    invalidateFilter();
}

bool CSecondarySortFilterModel::AcceptsSecondary(int sourceRow, const QModelIndex& sourceParent) const
{
    return detail::MatchesSecondary(sourceModel(), m_secondary, m_nSecondaryRole, sourceRow, sourceParent);
}

bool CSecondarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return AcceptsSecondary(sourceRow, sourceParent) && QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

} // namespace CorvelGUIToolkit
