/*
 * A headerless tree view that keeps every expandable row open as the model loads and reports left
 * clicks as SignalClicked, with the part of the row hit, pixmap or text. setModel wires the
 * model's reset and insert signals to ExpandLoaded. Press and release are matched, so a click
 * counts only when both land on the same row.
 */
#include <Datawick/ExpandTreeView.h>

#include <CorvelGUIToolkit/TreeViewWithRightPixmapDelegate.h>

#include <QMouseEvent>

namespace Datawick {

CExpandTreeView::CExpandTreeView(QWidget* parent) : CorvelGUIToolkit::CAbstractItemView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true); // large sites: rows all of one height
    // Spies and queued receivers of SignalClicked.
    qRegisterMetaType<CorvelGUIToolkit::CItemDataRole>("CorvelGUIToolkit::CItemDataRole");
}

CExpandTreeView::~CExpandTreeView() = default;

void CExpandTreeView::setModel(QAbstractItemModel* newModel)
{
    // Drops all connections from the old model to this view, so its changes no longer trigger
    // expansion.
    if (QAbstractItemModel* old = model())
        disconnect(old, nullptr, this, nullptr);
    CorvelGUIToolkit::CAbstractItemView::setModel(newModel);
    if (!newModel)
        return;
    // Each reset or insertion expands again, walking the whole tree from the root.
    connect(newModel, &QAbstractItemModel::modelReset, this, &CExpandTreeView::ExpandLoaded);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &CExpandTreeView::ExpandLoaded);
    ExpandLoaded();
}

void CExpandTreeView::CloseDefaultContextMenu(bool close)
{
    setContextMenuPolicy(close ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

CorvelGUIToolkit::CItemDataRole CExpandTreeView::PartAt(const QModelIndex& index, const QPoint& pos) const
{
    // The pixmap area is the rectangle the right-pixmap delegate computes for this row, and any
    // other point counts as text.
    if (index.isValid() &&
        CorvelGUIToolkit::CTreeViewWithRightPixmapDelegate::PixmapRect(visualRect(index), index).contains(pos))
        return CorvelGUIToolkit::ItemPixmapRole;
    return CorvelGUIToolkit::ItemTextRole;
}

void CExpandTreeView::mousePressEvent(QMouseEvent* event)
{
    // Remembered, so the release can tell a click from a drag that ends on another row.
    m_pressed = indexAt(event->pos());
    CorvelGUIToolkit::CAbstractItemView::mousePressEvent(event);
}

void CExpandTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPersistentModelIndex index = indexAt(event->pos());
    const CorvelGUIToolkit::CItemDataRole role = PartAt(index, event->pos());
    // The part and the click are taken before the base handler runs.
    const bool click = event->button() == Qt::LeftButton && index.isValid() && index == m_pressed;
    CorvelGUIToolkit::CAbstractItemView::mouseReleaseEvent(event);
    // A receiver of clicked() may have changed the rows under the index.
    if (click && index.isValid())
        emit SignalClicked(index, role);
}

void CExpandTreeView::ExpandLoaded()
{
    if (!m_bAutoExpand || !model())
        return;
    // Nodes only: rows of resources never have children.
    std::vector<QModelIndex> pending{QModelIndex()};
    // Depth-first with an explicit stack, so a deep tree does not deepen the call stack.
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        const int rows = model()->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model()->index(row, 0, parent);
            // Rows flagged as never having children, or with no children now, are neither expanded
            // nor visited.
            if (model()->flags(child).testFlag(Qt::ItemNeverHasChildren) || !model()->hasChildren(child))
                continue;
            expand(child);
            pending.push_back(child);
        }
    }
}

} // namespace Datawick
