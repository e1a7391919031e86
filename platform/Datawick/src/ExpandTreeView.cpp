#include <Datawick/ExpandTreeView.h>

namespace Datawick {

CExpandTreeView::CExpandTreeView(QWidget* parent) : CorvelGUIToolkit::CAbstractItemView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true); // large sites: rows all of one height
}

CExpandTreeView::~CExpandTreeView() = default;

void CExpandTreeView::setModel(QAbstractItemModel* newModel)
{
    if (QAbstractItemModel* old = model())
        disconnect(old, nullptr, this, nullptr);
    CorvelGUIToolkit::CAbstractItemView::setModel(newModel);
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::modelReset, this, &CExpandTreeView::ExpandLoaded);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &CExpandTreeView::ExpandLoaded);
    ExpandLoaded();
}

void CExpandTreeView::CloseDefaultContextMenu(bool close)
{
    setContextMenuPolicy(close ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

void CExpandTreeView::ExpandLoaded()
{
    if (!m_bAutoExpand || !model())
        return;
    // Nodes only: rows of resources never have children.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        const int rows = model()->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model()->index(row, 0, parent);
            if (model()->flags(child).testFlag(Qt::ItemNeverHasChildren) || !model()->hasChildren(child))
                continue;
            expand(child);
            pending.push_back(child);
        }
    }
}

} // namespace Datawick
