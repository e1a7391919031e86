#include <CorvelGUIToolkit/CheckBoxHeaderView.h>
#include <CorvelGUIToolkit/TableView.h>

namespace CorvelGUIToolkit {

CTableView::CTableView(QWidget* parent) : CAbstractItemView(parent)
{
    setHeader(new CCheckBoxHeaderView(Qt::Horizontal, this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // One row height for all rows keeps large tables fast.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

CTableView::~CTableView() = default;

void CTableView::SetPixmapLeftMargin(int margin)
{
    m_nPixmapLeftMargin = margin;
    viewport()->update();
}

} // namespace CorvelGUIToolkit
