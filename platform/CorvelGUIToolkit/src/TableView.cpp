#include <CorvelGUIToolkit/CheckBoxHeaderView.h>
#include <CorvelGUIToolkit/ItemRoles.h>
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
    connect(header(), &QHeaderView::sectionCountChanged, this, [this](int oldCount, int newCount) {
        // The header has the model before the view itself.
        const QAbstractItemModel* shown = header()->model();
        for (int section = oldCount; shown && section < newCount; ++section) {
            const int width = shown->headerData(section, Qt::Horizontal, HeaderWidthRole).toInt();
            if (width > 0)
                header()->resizeSection(section, width);
        }
    });
}

CTableView::~CTableView() = default;

void CTableView::SetPixmapLeftMargin(int margin)
{
    m_nPixmapLeftMargin = margin;
    viewport()->update();
}

} // namespace CorvelGUIToolkit
