#include <CorvelGUIToolkit/SecondarySortFilterModel.h>

#include <CorvelGUIToolkit/Combination_Model.h>

namespace CorvelGUIToolkit {

CSecondarySortFilterModel::CSecondarySortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

CSecondarySortFilterModel::~CSecondarySortFilterModel() = default;

void CSecondarySortFilterModel::SetSecondaryFilterRole(int role)
{
    m_nSecondaryRole = role;
    invalidateFilter();
}

void CSecondarySortFilterModel::SetSecondaryFilterRegExp(const QString& pattern)
{
    m_secondary.setPattern(pattern);
    invalidateFilter();
}

bool CSecondarySortFilterModel::AcceptsSecondary(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_secondary.pattern().isEmpty())
        return true;
    QVariant value;
    if (const auto* combination = qobject_cast<const CCombination_Model*>(sourceModel()))
        value = combination->GetRowData(sourceRow, m_nSecondaryRole);
    else
        value = sourceModel()->index(sourceRow, 0, sourceParent).data(m_nSecondaryRole);
    return m_secondary.match(value.toString()).hasMatch();
}

bool CSecondarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return AcceptsSecondary(sourceRow, sourceParent) && QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

} // namespace CorvelGUIToolkit
