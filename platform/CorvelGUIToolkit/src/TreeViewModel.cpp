/*
 * Exposes a tree of CTreeViewItem nodes to Qt views as a QAbstractItemModel. An invisible root
 * item owned by the model holds the top-level rows, and every index carries its item as its
 * internal pointer. An invalid parent index stands for the root. Items enter through insertRows,
 * which takes them in and sets their parent, and leave through removeRows, which deletes them with
 * their subtrees. The column count and the header values are kept by the model, not by the items.
 */
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>

#include <algorithm>

namespace CorvelGUIToolkit {

CTreeViewModel::CTreeViewModel(QObject* parent) : QAbstractItemModel(parent), m_pRoot(new CTreeViewItem) {}

CTreeViewModel::~CTreeViewModel() = default;

void CTreeViewModel::SetHeaderLabels(const QStringList& labels)
{
    // At least one column remains, so an empty label list gives one column. Views are told of
    // columns added or removed at the end, e.g. going from 2 to 5 labels inserts columns 2 to 4.
    const int columns = std::max(1, static_cast<int>(labels.size()));
    if (columns > m_nColumns) {
        beginInsertColumns(QModelIndex(), m_nColumns, columns - 1);
        m_nColumns = columns;
        endInsertColumns();
    } else if (columns < m_nColumns) {
        beginRemoveColumns(QModelIndex(), columns, m_nColumns - 1);
        m_nColumns = columns;
        endRemoveColumns();
    }
    // Each label is stored as the DisplayRole value of its section, and the notice covers every
    // column.
    for (int i = 0; i < labels.size(); ++i)
        m_header[i][Qt::DisplayRole] = labels[i];
    emit headerDataChanged(Qt::Horizontal, 0, m_nColumns - 1);
}

void CTreeViewModel::Clear()
{
    // Removing every top-level row deletes the whole tree below the root; the root itself stays.
    if (m_pRoot->ChildCount() > 0)
        removeRows(0, m_pRoot->ChildCount());
}

CTreeViewItem* CTreeViewModel::ItemOf(const QModelIndex& parent) const
{
    // An invalid index maps to the root, so top-level operations always get an item.
    return parent.isValid() ? static_cast<CTreeViewItem*>(parent.internalPointer()) : m_pRoot.get();
}

CTreeViewItem* CTreeViewModel::ItemFromIndex(const QModelIndex& index) const
{
    // Unlike ItemOf, an invalid index or one from another model gives null, so data, setData and
    // flags ignore it.
    return index.isValid() && index.model() == this ? static_cast<CTreeViewItem*>(index.internalPointer()) : nullptr;
}

bool CTreeViewModel::insertRows(int row, const QList<CTreeViewItem*>& items, const QModelIndex& parent)
{
    CTreeViewItem* owner = ItemOf(parent);
    QList<CTreeViewItem*> fresh;
    // Only items without a parent, other than the root and not listed twice, are taken. If none
    // remain, nothing changes and false is returned.
    for (CTreeViewItem* item : items)
        if (item && !item->m_pParent && item != m_pRoot.get() && !fresh.contains(item))
            fresh.append(item);
    if (fresh.isEmpty())
        return false;
    // An out-of-range row is clamped, e.g. row 10 under a parent with 3 children appends at row 3.
    row = std::clamp(row, 0, owner->ChildCount());
    beginInsertRows(parent, row, row + static_cast<int>(fresh.size()) - 1);
    for (CTreeViewItem* item : fresh)
        item->m_pParent = owner;
    // The batch is spliced in at once, in list order, between the begin and end notices.
    owner->m_children.insert(owner->m_children.begin() + row, fresh.begin(), fresh.end());
    endInsertRows();
    return true;
}

bool CTreeViewModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0)
        return false;
    // Builds count blank items and inserts them through the list overload.
    QList<CTreeViewItem*> items;
    for (int i = 0; i < count; ++i)
        items.append(new CTreeViewItem);
    return insertRows(row, items, parent);
}

bool CTreeViewModel::removeRows(int row, int count, const QModelIndex& parent)
{
    CTreeViewItem* owner = ItemOf(parent);
    // The range must lie wholly inside the parent's children, e.g. row 2 with count 2 needs at
    // least 4 children.
    if (row < 0 || count <= 0 || row + count > owner->ChildCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    const auto first = owner->m_children.begin() + row;
    // Each removed item is deleted with its subtree before the pointers are erased.
    for (auto it = first; it != first + count; ++it)
        delete *it;
    owner->m_children.erase(first, first + count);
    endRemoveRows();
    return true;
}

QModelIndex CTreeViewModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= m_nColumns)
        return {};
    // Child returns null for a row out of range, which gives an invalid index.
    CTreeViewItem* item = ItemOf(parent)->Child(row);
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex CTreeViewModel::parent(const QModelIndex& child) const
{
    CTreeViewItem* item = ItemFromIndex(child);
    // Top-level items have the root as parent, which views know as the invalid index.
    if (!item || !item->m_pParent || item->m_pParent == m_pRoot.get())
        return {};
    CTreeViewItem* up = item->m_pParent;
    // The parent's index uses column 0, and its row is found by searching its own parent's
    // children.
    return createIndex(up->Row(), 0, up);
}

int CTreeViewModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, following Qt's tree convention.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return ItemOf(parent)->ChildCount();
}

int CTreeViewModel::columnCount(const QModelIndex&) const
{
    return m_nColumns;
}

QVariant CTreeViewModel::data(const QModelIndex& index, int role) const
{
    const CTreeViewItem* item = ItemFromIndex(index);
    return item ? item->Data(index.column(), role) : QVariant();
}

bool CTreeViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CTreeViewItem* item = ItemFromIndex(index);
    if (!item)
        return false;
    item->SetData(index.column(), value, role);
    // Views are told only of this one cell and the role that changed.
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags CTreeViewModel::flags(const QModelIndex& index) const
{
    const CTreeViewItem* item = ItemFromIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell that carries a check state is one the operator ticks.
    if (item->Data(index.column(), Qt::CheckStateRole).isValid())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CTreeViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractItemModel::headerData(section, orientation, role);
    const auto sectionIt = m_header.find(section);
    // A section with no stored value gives an invalid QVariant.
    if (sectionIt == m_header.end())
        return {};
    // EditRole is served from the DisplayRole entry, since setHeaderData stores edits there.
    const int key = role == Qt::EditRole ? Qt::DisplayRole : role;
    const auto roleIt = sectionIt->second.find(key);
    return roleIt == sectionIt->second.end() ? QVariant() : roleIt->second;
}

bool CTreeViewModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only horizontal sections within the current column count can be set.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_nColumns)
        return false;
    m_header[section][role == Qt::EditRole ? Qt::DisplayRole : role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace CorvelGUIToolkit
