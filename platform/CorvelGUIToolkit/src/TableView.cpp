#include <CorvelGUIToolkit/CheckBoxHeaderView.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TableView.h>

#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>

namespace CorvelGUIToolkit {

namespace {

// Draws a cell's picture over what the standard delegate draws.
class CPictureDelegate : public QStyledItemDelegate {
public:
    explicit CPictureDelegate(CTableView* view) : QStyledItemDelegate(view), m_pView(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap picture = Picture(index);
        if (picture.isNull())
            return;
        const QSize size = picture.size() / picture.devicePixelRatio();
        const QRect cell = option.rect;
        const QPoint at(cell.left() + m_pView->GetPixmapLeftMargin(), cell.top() + (cell.height() - size.height()) / 2);
        painter->save();
        painter->setClipRect(cell);
        painter->drawPixmap(at, picture);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const QPixmap picture = Picture(index);
        int height = std::max(hint.height(), m_pView->GetMinimumRowHeight());
        if (!picture.isNull()) {
            const QSize size = picture.size() / picture.devicePixelRatio();
            height = std::max(height, size.height() + 4);
            hint.setWidth(std::max(hint.width(), m_pView->GetPixmapLeftMargin() + size.width()));
        }
        hint.setHeight(height);
        return hint;
    }

private:
    static QPixmap Picture(const QModelIndex& index)
    {
        const QVariant value = index.data(CellPictureRole);
        return value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
    }

    CTableView* m_pView;
};

} // namespace

CTableView::CTableView(QWidget* parent) : CAbstractItemView(parent)
{
    setHeader(new CCheckBoxHeaderView(Qt::Horizontal, this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // One row height for all rows keeps large tables fast.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new CPictureDelegate(this));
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

void CTableView::SetMinimumRowHeight(int height)
{
    m_nMinimumRowHeight = std::max(0, height);
    // Uniform rows take their height from the first row's hint.
    scheduleDelayedItemsLayout();
}

} // namespace CorvelGUIToolkit
