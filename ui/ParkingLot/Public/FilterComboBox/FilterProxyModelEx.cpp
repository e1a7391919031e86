/*
 * Chooses a row test from the filter key column and the stored kind. Key column -1 runs a key-word
 * search over all columns or per-column condition lists. Any other column runs an exact match of
 * column 0's FilterTagRole against the stored tag. Each Filter method stores its input, sets the
 * key column and role that pick the test, and calls invalidateFilter so rows are tested again.
 */
#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"

#include "ui/ParkingLot/Public/ItemDataRole.h"

namespace ParkingLot {

CFilterProxyModelEx::CFilterProxyModelEx(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

CFilterProxyModelEx::~CFilterProxyModelEx() = default;

void CFilterProxyModelEx::FilterByTag(const QString& tag)
{
    // The kind is left as it was, so a later ReFilter returns to that key-word or condition test.
    m_strTag = tag;
    setFilterKeyColumn(0);
    setFilterRole(FilterTagRole);
    invalidateFilter();
}

void CFilterProxyModelEx::FilterWithKeyWord(const QString& keyWord)
{
    m_strKeyWord = keyWord;
    m_nFilterKind = KeyWord;
    // Key column -1 is what sends filterAcceptsRow to the kind tests instead of the tag test.
    setFilterKeyColumn(-1);
    setFilterRole(Qt::DisplayRole);
    invalidateFilter();
}

void CFilterProxyModelEx::FilterWithKeyWords(const std::vector<QStringList>& lists)
{
    m_conditions = lists;
    m_nFilterKind = ConditionLists;
    setFilterKeyColumn(-1);
    setFilterRole(Qt::DisplayRole);
    invalidateFilter();
}

void CFilterProxyModelEx::ReFilter()
{
    // On a fresh proxy the kind is ConditionLists with no lists, so this moves it to column -1,
    // where every row passes.
    if (m_nFilterKind == ConditionLists)
        FilterWithKeyWords(std::vector<QStringList>(m_conditions));
    else if (m_nFilterKind == KeyWord)
        FilterWithKeyWord(QString(m_strKeyWord));
}

bool CFilterProxyModelEx::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (filterKeyColumn() == -1) {
        if (m_nFilterKind == KeyWord)
            return AcceptsKeyWord(sourceRow, sourceParent);
        if (m_nFilterKind == ConditionLists)
            return AcceptsConditions(sourceRow, sourceParent);
        return true;
    }
    const QVariant tag = sourceModel()->index(sourceRow, 0, sourceParent).data(FilterTagRole);
    // Rows whose column 0 has no tag always pass; tagged rows need an exact match with the stored
    // tag.
    return !tag.isValid() || tag.toString() == m_strTag;
}

bool CFilterProxyModelEx::AcceptsKeyWord(int sourceRow, const QModelIndex& sourceParent) const
{
    // An empty key word shows every row.
    if (m_strKeyWord.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    const int columns = source->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column)
        if (source->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString().contains(m_strKeyWord))
            return true;
    return false;
}

bool CFilterProxyModelEx::AcceptsConditions(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    // List j tests column j; columns past the last list are not tested.
    for (size_t j = 0; j < m_conditions.size(); ++j) {
        const QStringList& list = m_conditions[j];
        const QString text = source->index(sourceRow, static_cast<int>(j), sourceParent).data(Qt::DisplayRole).toString();
        // Example: range {"B", "D"} keeps "C" and "Bx" but drops "Dx", since strings compare
        // character by character.
        if (j == 0) {
            // Column 0 is a range from the first to the last element; an empty
            // range restricts nothing.
            if (!list.isEmpty() && (text < list.front() || text > list.back()))
                return false;
        } else if (!list.contains(text)) {
            // Other columns need an exact entry of the list, so an empty list there rejects every
            // row.
            return false;
        }
    }
    return true;
}

} // namespace ParkingLot
