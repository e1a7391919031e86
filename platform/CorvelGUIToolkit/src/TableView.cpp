#include <CorvelGUIToolkit/CheckBoxHeaderView.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TableView.h>

#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QVector>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace CorvelGUIToolkit {

namespace {

constexpr int kTextGap = 4;
// A fitted column takes at most this much (or half the page when that is
// wider), so one long text does not push the others out of sight.
constexpr int kMaxFittedWidth = 480;

// Where the parts of a cell with pictures lie; empty rectangles for parts
// the cell does not carry.
struct CellParts {
    QRect picture;
    QRect pictureText;
    QRect deletePicture;
    bool pictureTextElided = false;
    bool any() const { return !picture.isNull() || !deletePicture.isNull(); }
};

QPixmap PixmapOf(const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    return value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
}

// A text's width rounded up: the elision of the text drawn into its room
// measures the fractional width, which a rounded-down room cuts ("Det...").
int TextWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QRect Centred(const QRect& cell, int left, const QSize& size)
{
    return QRect(QPoint(left, cell.top() + (cell.height() - size.height()) / 2), size);
}

CellParts PartsOf(const QModelIndex& index, const QRect& cell, const QFont& font, int margin)
{
    CellParts parts;
    int left = cell.left() + margin;
    const QPixmap picture = PixmapOf(index, ItemPixmapRole);
    if (!picture.isNull()) {
        parts.picture = Centred(cell, left, picture.size() / picture.devicePixelRatio());
        left = parts.picture.right() + 1;
        const QString text = index.data(ItemPixmapTextRole).toString();
        // The text takes what the cell has left; a narrow cell shows it elided.
        const int room = cell.right() + 1 - (left + kTextGap);
        if (!text.isEmpty() && room > 0) {
            left += kTextGap;
            const int width = TextWidth(font, text);
            parts.pictureTextElided = width > room;
            parts.pictureText = QRect(left, cell.top(), std::min(width, room), cell.height());
            left = parts.pictureText.right() + 1;
        }
        left += kTextGap;
    }
    const QPixmap remove = PixmapOf(index, ItemDeletePixmapRole);
    if (!remove.isNull())
        parts.deletePicture = Centred(cell, left, remove.size() / remove.devicePixelRatio());
    return parts;
}

// Paints cells with pictures as their parts; every other cell as usual.
class CPictureCellDelegate : public QStyledItemDelegate {
public:
    explicit CPictureCellDelegate(CTableView* view) : QStyledItemDelegate(view), m_pView(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CellParts parts = PartsOf(index, option.rect, option.font, m_pView->GetPixmapLeftMargin());
        if (!parts.any()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        background.features &= ~QStyleOptionViewItem::HasDecoration;
        QStyledItemDelegate::paint(painter, background, index);
        painter->save();
        painter->setClipRect(option.rect);
        if (!parts.picture.isNull())
            painter->drawPixmap(parts.picture, PixmapOf(index, ItemPixmapRole));
        if (!parts.pictureText.isNull()) {
            painter->save();
            painter->setFont(background.font);
            painter->setPen(background.palette.color(
                background.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
            painter->drawText(parts.pictureText, Qt::AlignLeft | Qt::AlignVCenter,
                              background.fontMetrics.elidedText(index.data(ItemPixmapTextRole).toString(),
                                                                Qt::ElideRight, parts.pictureText.width()));
            painter->restore();
        }
        if (!parts.deletePicture.isNull())
            painter->drawPixmap(parts.deletePicture, PixmapOf(index, ItemDeletePixmapRole));
        painter->restore();
    }

    // Rows are as high as the view asks and their pictures need; a cell
    // with pictures is as wide as its parts side by side.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        int height = std::max(hint.height(), m_pView->GetMinimumRowHeight());
        const QPixmap picture = PixmapOf(index, ItemPixmapRole);
        if (!picture.isNull())
            height = std::max(height, static_cast<int>(picture.height() / picture.devicePixelRatio()) + 4);
        hint.setHeight(height);
        const QPixmap remove = PixmapOf(index, ItemDeletePixmapRole);
        if (!picture.isNull() || !remove.isNull()) {
            int width = m_pView->GetPixmapLeftMargin();
            if (!picture.isNull()) {
                width += static_cast<int>(picture.width() / picture.devicePixelRatio()) + kTextGap;
                const QString text = index.data(ItemPixmapTextRole).toString();
                if (!text.isEmpty())
                    width += TextWidth(option.font, text) + kTextGap;
            }
            if (!remove.isNull())
                width += static_cast<int>(remove.width() / remove.devicePixelRatio()) + kTextGap;
            hint.setWidth(std::max(hint.width(), width));
        }
        return hint;
    }

    // An elided picture text shows whole in the tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event && event->type() == QEvent::ToolTip && !index.data(Qt::ToolTipRole).isValid()) {
            const CellParts parts = PartsOf(index, option.rect, option.font, m_pView->GetPixmapLeftMargin());
            if (parts.pictureTextElided && parts.pictureText.contains(event->pos())) {
                QToolTip::showText(event->globalPos(), index.data(ItemPixmapTextRole).toString(), view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    CTableView* m_pView;
};


// What each column gives up so that `widths` take no more than `room`: a
// share of the overflow in proportion to what it has beyond its `needs`,
// never below them (the overflow that is left scrolls).
QVector<int> SqueezeColumns(QVector<int> widths, const QVector<int>& needs, int room)
{
    int total = 0;
    int surplus = 0;
    for (int column = 0; column < widths.size(); ++column) {
        total += widths.at(column);
        surplus += std::max(0, widths.at(column) - needs.value(column));
    }
    const int cut = std::min(total - room, surplus);
    if (cut <= 0)
        return widths;
    int given = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const int share =
            static_cast<int>(static_cast<qint64>(std::max(0, widths.at(column) - needs.value(column))) * cut / surplus);
        widths[column] -= share;
        given += share;
    }
    for (int column = 0; column < widths.size() && given < cut; ++column) {
        if (widths.at(column) > needs.value(column)) {
            --widths[column];
            ++given;
        }
    }
    return widths;
}

// Fits a table's columns to their captions and texts when rows first show
// under a set of columns, after the caller's own settling (the paged tables
// put their header state back once they have re-attached their rows). A
// table emptied and filled again (a new search, other lists under the same
// columns) fits again; one only put back does not. Columns the operator has
// sized by hand keep their widths. Columns wider than the table (a panel
// opened beside it, a smaller window) give up what their captions and texts
// do not need, so that the last ones stay in view, and get it back when the
// table widens again.
class CColumnFitter : public QObject {
public:
    explicit CColumnFitter(QTreeView* view) : QObject(view), m_pView(view)
    {
        connect(view->header(), &QHeaderView::sectionCountChanged, this, &CColumnFitter::Track);
        connect(view->header(), &QHeaderView::sectionResized, this, [this] {
            if (m_bOperatorSizing)
                m_operatorCaptions = Captions();
        });
        // A model of as many columns changes no section count: the next
        // paint finds it.
        view->viewport()->installEventFilter(this);
        view->header()->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pView->viewport()) {
            if (event->type() == QEvent::Paint && m_pView->model() != m_pModel)
                Track();
            else if (event->type() == QEvent::Resize)
                FitToRoom();
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_bOperatorSizing = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_bOperatorSizing = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Track()
    {
        QAbstractItemModel* shown = m_pView->model();
        if (shown != m_pModel) {
            for (const QMetaObject::Connection& connection : m_connections)
                disconnect(connection);
            m_connections.clear();
            m_pModel = shown;
            m_roomy.clear();
            if (shown) {
                const auto emptied = [this, shown] {
                    if (shown->rowCount(m_pView->rootIndex()) == 0)
                        m_fittedCaptions.clear();
                };
                m_connections = {
                    connect(shown, &QAbstractItemModel::rowsInserted, this, &CColumnFitter::Schedule),
                    connect(shown, &QAbstractItemModel::modelReset, this, &CColumnFitter::Schedule),
                    connect(shown, &QAbstractItemModel::layoutChanged, this, &CColumnFitter::Schedule),
                    connect(shown, &QAbstractItemModel::rowsRemoved, this, emptied),
                    connect(shown, &QAbstractItemModel::modelReset, this, emptied),
                };
            }
        }
        Schedule();
    }

    void Schedule()
    {
        if (m_bPending)
            return;
        m_bPending = true;
        QTimer::singleShot(0, this, [this] {
            m_bPending = false;
            FitOnFirstFill();
        });
    }

    QStringList Captions() const
    {
        QStringList captions;
        if (const QAbstractItemModel* shown = m_pView->model())
            for (int column = 0; column < shown->columnCount(m_pView->rootIndex()); ++column)
                captions << shown->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return captions;
    }

    void FitOnFirstFill()
    {
        const QAbstractItemModel* shown = m_pView->model();
        if (!shown || shown != m_pModel || shown->rowCount(m_pView->rootIndex()) == 0)
            return;
        const QStringList captions = Captions();
        if (captions == m_fittedCaptions || captions == m_operatorCaptions)
            return;
        m_fittedCaptions = captions;
        QHeaderView* columns = m_pView->header();
        // The widths a page gave its columns before the first fill under
        // these captions stay the least they get: a fit only widens what
        // would cut its texts.
        if (captions != m_baseCaptions) {
            m_baseCaptions = captions;
            m_baseWidths.clear();
            // The stretched last column's width is only what was left over.
            const int stretched = columns->stretchLastSection() ? columns->logicalIndex(columns->count() - 1) : -1;
            for (int column = 0; column < columns->count(); ++column)
                m_baseWidths << (column == stretched ? 0 : columns->sectionSize(column));
        }
        const QVector<int> needs = Needs();
        for (int column = 0; column < columns->count(); ++column) {
            if (!Fitted(column))
                continue;
            const int base = column < m_baseWidths.size() ? m_baseWidths.at(column) : 0;
            columns->resizeSection(column, std::max(base, needs.at(column)));
        }
        m_roomy.clear();
        FitToRoom(needs);
    }

    bool Fitted(int column) const
    {
        const QHeaderView* columns = m_pView->header();
        return !columns->isSectionHidden(column) && columns->sectionResizeMode(column) == QHeaderView::Interactive;
    }

    // What a column's caption and texts take (0 for one not fitted).
    int Need(int column) const
    {
        if (!Fitted(column))
            return 0;
        const QHeaderView* columns = m_pView->header();
        const int widest = std::max(kMaxFittedWidth, m_pView->viewport()->width() / 2);
        const int caption = columns->isHidden() ? 0 : columns->sectionSizeHint(column);
        const int texts = std::min(static_cast<QAbstractItemView*>(m_pView)->sizeHintForColumn(column), widest);
        return std::max(caption, texts);
    }

    QVector<int> Needs() const
    {
        QVector<int> needs(m_pView->header()->count(), 0);
        for (int column = 0; column < needs.size(); ++column)
            needs[column] = Need(column);
        return needs;
    }

    // The stretched last column counts with what it needs, not with the rest
    // of the page it fills.
    void FitToRoom(QVector<int> needs = {})
    {
        const QHeaderView* columns = m_pView->header();
        if (!m_pView->model() || columns->count() == 0 || Captions() == m_operatorCaptions)
            return;
        const int stretched = columns->stretchLastSection() ? columns->logicalIndex(columns->count() - 1) : -1;
        QVector<int> widths(columns->count(), 0);
        int total = 0;
        for (int column = 0; column < columns->count(); ++column) {
            if (columns->isSectionHidden(column))
                continue;
            widths[column] = column == stretched ? Need(column) : columns->sectionSize(column);
            total += widths.at(column);
        }
        const int room = m_pView->viewport()->width();
        const bool squeezed = m_roomy.size() == widths.size();
        if (!squeezed && total <= room)
            return;
        if (needs.size() != widths.size())
            needs = Needs();
        const QVector<int> start = squeezed ? m_roomy : widths;
        const QVector<int> fitted = SqueezeColumns(start, needs, room);
        m_roomy = fitted == start ? QVector<int>() : start;
        for (int column = 0; column < columns->count(); ++column) {
            if (Fitted(column) && column != stretched && fitted.at(column) != columns->sectionSize(column))
                m_pView->header()->resizeSection(column, fitted.at(column));
        }
    }

    QTreeView* m_pView;
    QPointer<QAbstractItemModel> m_pModel;
    QVector<QMetaObject::Connection> m_connections;
    QStringList m_fittedCaptions;
    QStringList m_operatorCaptions;
    QStringList m_baseCaptions;
    QVector<int> m_baseWidths;
    // The widths the columns had before they gave up room; empty while they
    // have all they were given.
    QVector<int> m_roomy;
    bool m_bPending = false;
    bool m_bOperatorSizing = false;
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
    setItemDelegate(new CPictureCellDelegate(this));
    header()->setStretchLastSection(true);
    new CColumnFitter(this);
    // Spies and queued receivers of SignalClicked.
    qRegisterMetaType<CItemDataRole>("CorvelGUIToolkit::CItemDataRole");
    connect(header(), &QHeaderView::sectionCountChanged, this, [this](int oldCount, int newCount) {
        // The header has the model before the view itself.
        const QAbstractItemModel* shown = header()->model();
        for (int section = oldCount; shown && section < newCount; ++section) {
            const int width = shown->headerData(section, Qt::Horizontal, HeaderWidthRole).toInt();
            // Never narrower than the caption, so an empty table reads too.
            const int caption = header()->isHidden() ? 0 : header()->sectionSizeHint(section);
            if (width > 0 || header()->sectionSize(section) < caption)
                header()->resizeSection(section, std::max(width, caption));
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

CItemDataRole CTableView::PartAt(const QModelIndex& index, const QPoint& pos) const
{
    if (!index.isValid())
        return ItemTextRole;
    const CellParts parts = PartsOf(index, visualRect(index), font(), m_nPixmapLeftMargin);
    if (parts.picture.contains(pos) || parts.pictureText.contains(pos))
        return ItemPixmapRole;
    if (parts.deletePicture.contains(pos))
        return ItemDeletePixmapRole;
    return ItemTextRole;
}

void CTableView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = indexAt(event->pos());
    CAbstractItemView::mousePressEvent(event);
}

void CTableView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPersistentModelIndex index = indexAt(event->pos());
    const CItemDataRole role = PartAt(index, event->pos());
    const bool click = event->button() == Qt::LeftButton && index.isValid() && index == m_pressed;
    CAbstractItemView::mouseReleaseEvent(event);
    // A receiver of clicked() may have changed the rows under the index.
    if (click && index.isValid())
        emit SignalClicked(index, role);
}

} // namespace CorvelGUIToolkit
