/*
 * Helpers shared by the paged views: fit whole rows to a view's height, format page tags, swap a
 * view's model while freeing the view-made selection model, and measure one row's height.
 */
#include "ui/ParkingLot/Public/FilterTreeView/PageCut.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

namespace ParkingLot {

int FitRowsPerPage(int viewHeight, int headerHeight, int scrollBarHeight, int rowHeight)
{
    // For example, (300 - 30 - 20) / 25 = 10. A row height of 0 divides by 1 instead.
    return (viewHeight - headerHeight - scrollBarHeight) / (rowHeight < 1 ? 1 : rowHeight);
}

int FitRowsPerPage(const QTreeView& view, int rowHeight)
{
    // The scroll bar's height counts whether or not it is shown.
    return FitRowsPerPage(view.height(), view.header()->sizeHint().height(),
                          view.horizontalScrollBar()->sizeHint().height(), rowHeight);
}

QString PageTag(int page)
{
    // Zero-padded to three digits: 7 gives "Page007" and 1000 gives "Page1000".
    return QStringLiteral("Page%1").arg(page, 3, 10, QLatin1Char('0'));
}

void ReplaceViewModel(QTreeView& view, QAbstractItemModel* model)
{
    QItemSelectionModel* old = view.selectionModel();
    view.setModel(model);
    // The old selection model is deleted only when the view replaced it and owns it, so a
    // selection model parented elsewhere is kept.
    if (old && old != view.selectionModel() && old->parent() == &view)
        delete old;
}

int MeasureRowHeight(QTreeView& view)
{
    auto* probe = new QStandardItemModel(&view);
    probe->appendRow(new QStandardItem(QStringLiteral("test")));
    ReplaceViewModel(view, probe);
    // Read while the probe is shown. The view is then left with no model, the probe goes at the
    // next event-loop pass, and the result is at least 1.
    const int height = view.sizeHintForRow(0);
    ReplaceViewModel(view, nullptr);
    probe->deleteLater();
    return height < 1 ? 1 : height;
}

} // namespace ParkingLot
