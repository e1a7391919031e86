#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QStyledItemDelegate>

namespace CorvelGUIToolkit {

// Item delegate of the toolkit's trees: the item as usual, and the picture
// it carries under ItemPixmapRole (212, ItemRoles.h) at the right end of its
// row, vertically centred; the text keeps clear of it. A view reports a
// click on that picture with ItemPixmapRole (PixmapRect tells where it lies).
class CORVELGUI_API CTreeViewWithRightPixmapDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CTreeViewWithRightPixmapDelegate(QObject* parent = nullptr);
    ~CTreeViewWithRightPixmapDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the picture of an item lying in itemRect is drawn; empty for an
    // item without a picture.
    static QRect PixmapRect(const QRect& itemRect, const QModelIndex& index);
};

} // namespace CorvelGUIToolkit
