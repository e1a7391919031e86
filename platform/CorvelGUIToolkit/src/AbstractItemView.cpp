#include <CorvelGUIToolkit/AbstractItemView.h>

#include <QHeaderView>

namespace CorvelGUIToolkit {

CAbstractItemView::CAbstractItemView(QWidget* parent) : QTreeView(parent) {}

CAbstractItemView::~CAbstractItemView() = default;

void CAbstractItemView::SetColumnResizeToContents(int column)
{
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void CAbstractItemView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
}

} // namespace CorvelGUIToolkit
