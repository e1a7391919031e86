/*
 * Holds one node of a tree: per-column cells with a display value, an edit value and a list of
 * other roles, plus the children it owns and a pointer to its parent that the model sets on
 * insertion.
 */
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <algorithm>

namespace CorvelGUIToolkit {

CTreeViewItem::CTreeViewItem() = default;

CTreeViewItem::CTreeViewItem(const QStringList& texts)
{
    m_cells.resize(static_cast<size_t>(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        m_cells[static_cast<size_t>(i)].display = texts[i];
}

// Each child is deleted, and its own destructor deletes its subtree in turn.
CTreeViewItem::~CTreeViewItem()
{
    for (CTreeViewItem* child : m_children)
        delete child;
}

// Display and edit roles fall back on each other, so a cell given only DisplayRole text still
// answers EditRole. Other roles are looked up in the cell's list, and a column out of range gives
// an invalid QVariant.
QVariant CTreeViewItem::Data(int column, int role) const
{
    if (column < 0 || column >= ColumnCount())
        return {};
    const Cell& cell = m_cells[static_cast<size_t>(column)];
    if (role == Qt::DisplayRole)
        return cell.display.isValid() ? cell.display : cell.edit;
    if (role == Qt::EditRole)
        return cell.edit.isValid() ? cell.edit : cell.display;
    for (const auto& entry : cell.others)
        if (entry.first == role)
            return entry.second;
    return {};
}

// Writing past the last column grows the cells, e.g. column 3 on a two-column item makes four
// cells. A negative column is ignored, and a role set again replaces its earlier value instead of
// adding a second entry.
void CTreeViewItem::SetData(int column, const QVariant& value, int role)
{
    if (column < 0)
        return;
    if (column >= ColumnCount())
        m_cells.resize(static_cast<size_t>(column) + 1);
    Cell& cell = m_cells[static_cast<size_t>(column)];
    if (role == Qt::DisplayRole) {
        cell.display = value;
        return;
    }
    if (role == Qt::EditRole) {
        cell.edit = value;
        return;
    }
    for (auto& entry : cell.others)
        if (entry.first == role) {
            entry.second = value;
            return;
        }
    cell.others.append(qMakePair(role, value));
}

CTreeViewItem* CTreeViewItem::Child(int row) const
{
    return row >= 0 && row < ChildCount() ? m_children[static_cast<size_t>(row)] : nullptr;
}

// Found by a linear search of the parent's children, so the cost grows with the number of
// siblings. The result is -1 for an item without a parent or missing from its parent's list.
int CTreeViewItem::Row() const
{
    if (!m_pParent)
        return -1;
    const auto& siblings = m_pParent->m_children;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

} // namespace CorvelGUIToolkit
