/*
 * Draws a tree item as usual, with a pixmap taken from ItemPixmapRole placed at its right edge and
 * centred vertically. PixmapRect places the picture, paint narrows the item's own area so its text
 * stops short of the picture, and sizeHint widens the item to make room for it.
 */
#include <CorvelGUIToolkit/TreeViewWithRightPixmapDelegate.h>

#include <CorvelGUIToolkit/ItemRoles.h>

#include <QPainter>
#include <QPixmap>

namespace CorvelGUIToolkit {

namespace {

// The gap, in pixels, between the picture and the item's right edge, and again between the text
// and the picture.
constexpr int kRightMargin = 4;

QPixmap PixmapOf(const QModelIndex& index)
{
    const QVariant value = index.data(ItemPixmapRole);
    return value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
}

QSize LogicalSize(const QPixmap& pixmap)
{
    // Sizes are logical pixels, e.g. a 64x64 pixmap at device pixel ratio 2 takes 32x32.
    return pixmap.isNull() ? QSize() : pixmap.size() / pixmap.devicePixelRatio();
}

} // namespace

CTreeViewWithRightPixmapDelegate::CTreeViewWithRightPixmapDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CTreeViewWithRightPixmapDelegate::~CTreeViewWithRightPixmapDelegate() = default;

QRect CTreeViewWithRightPixmapDelegate::PixmapRect(const QRect& itemRect, const QModelIndex& index)
{
    const QSize size = LogicalSize(PixmapOf(index));
    if (size.isEmpty())
        return QRect();
    // right() is the last pixel column, so right()+1 is the edge. For an item from x 0 to 199 and
    // a 16-wide picture, the picture starts at x 180 and ends 4 pixels from the edge.
    return QRect(QPoint(itemRect.right() + 1 - kRightMargin - size.width(),
                        itemRect.top() + (itemRect.height() - size.height()) / 2),
                 size);
}

void CTreeViewWithRightPixmapDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const QRect picture = PixmapRect(option.rect, index);
    if (picture.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The item keeps clear of its picture.
    QStyleOptionViewItem item = option;
    // The item's area ends one margin before the picture, keeping text and picture apart.
    item.rect.setRight(picture.left() - kRightMargin);
    QStyledItemDelegate::paint(painter, item, index);
    painter->save();
    // The clip stops a picture larger than the row from drawing over neighbouring rows.
    painter->setClipRect(option.rect);
    painter->drawPixmap(picture, PixmapOf(index));
    painter->restore();
}

QSize CTreeViewWithRightPixmapDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QSize picture = LogicalSize(PixmapOf(index));
    if (!picture.isEmpty()) {
        // Width grows by the picture plus a margin on each side, and height grows to fit a taller
        // picture.
        size.rwidth() += picture.width() + 2 * kRightMargin;
        size.setHeight(qMax(size.height(), picture.height()));
    }
    return size;
}

} // namespace CorvelGUIToolkit
