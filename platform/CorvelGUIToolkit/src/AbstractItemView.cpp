#include <CorvelGUIToolkit/AbstractItemView.h>

namespace CorvelGUIToolkit {

CAbstractItemView::CAbstractItemView(QWidget* parent) : QTreeView(parent) {}

CAbstractItemView::~CAbstractItemView() = default;

void CAbstractItemView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
}

} // namespace CorvelGUIToolkit
