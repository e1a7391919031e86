/*
 * Shows any item model through one CFilterProxyModelEx that it sorts, and tracks how many rows fit
 * on a page without cutting pages itself. The constructor measures the row height once, before any
 * model is set. SetItemsPerPage either fixes the count or, given 0, switches to adaptive fitting.
 * resizeEvent refits on each geometry change and emits SignalSizeChanged. Header clicks,
 * SortByColumn and ReSort all end in OnSortIndicatorChanged, which sorts the proxy.
 */
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"

#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/PageCut.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace ParkingLot {

CHealthFilterTreeViewEx::CHealthFilterTreeViewEx(QWidget* parent) : CTableView(parent)
{
    m_pProxy = new CFilterProxyModelEx(this);
    // Must come before SetModel, because MeasureRowHeight leaves the view with no model and would
    // detach a proxy set earlier.
    m_nRowHeight = MeasureRowHeight(*this);
    setSortingEnabled(true);
    SetPixmapLeftMargin(11);
    connect(header(), &QHeaderView::sortIndicatorChanged, this, &CHealthFilterTreeViewEx::OnSortIndicatorChanged);
}

CHealthFilterTreeViewEx::~CHealthFilterTreeViewEx() = default;

void CHealthFilterTreeViewEx::SetModel(QAbstractItemModel* model)
{
    m_pModel = model;
    m_pProxy->setSourceModel(model);
    ReplaceViewModel(*this, m_pProxy);
}

void CHealthFilterTreeViewEx::SetItemsPerPage(int count)
{
    if (count != 0) {
        // A count of -3 gives 1. A fixed count turns adaptive fitting off, so later resizes no
        // longer change it.
        m_nItemsPerPage = UsableRowsPerPage(count);
        m_bAdaptive = false;
    } else {
        m_bAdaptive = true;
        FitItemsPerPage();
    }
}

void CHealthFilterTreeViewEx::FitItemsPerPage()
{
    // For example, a view 300 high with a 30-pixel header, a 20-pixel scroll bar and 25-pixel rows
    // gives (300-30-20)/25 = 10 rows.
    if (m_bAdaptive)
        m_nItemsPerPage = UsableRowsPerPage(FitRowsPerPage(*this, m_nRowHeight));
}

void CHealthFilterTreeViewEx::SetSortRole(int role)
{
    m_pProxy->setSortRole(role);
}

void CHealthFilterTreeViewEx::SortByColumn(int column, Qt::SortOrder order)
{
    OnSortIndicatorChanged(column, order);
}

void CHealthFilterTreeViewEx::ReSort()
{
    // Re-applies the header's current indicator, for example after the source rows changed.
    OnSortIndicatorChanged(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
}

void CHealthFilterTreeViewEx::SetCurrentRow(int row)
{
    // Rows out of range are ignored. The row counts in the proxy's sorted order, not the source
    // order.
    if (row >= 0 && row < m_pProxy->rowCount())
        setCurrentIndex(m_pProxy->index(row, 0));
}

void CHealthFilterTreeViewEx::OnSortIndicatorChanged(int column, Qt::SortOrder order)
{
    m_pProxy->sort(column, order);
}

void CHealthFilterTreeViewEx::resizeEvent(QResizeEvent* event)
{
    CTableView::resizeEvent(event);
    // Skipped until a model is set and whenever the rectangle is unchanged, so repeated events
    // with the same geometry neither refit nor re-emit.
    if (!m_pModel || geometry() == m_lastGeometry)
        return;
    m_lastGeometry = geometry();
    FitItemsPerPage();
    emit SignalSizeChanged();
}

void CHealthFilterTreeViewEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(index);
    // Calls QWidget's handler directly rather than the table view's. doubleClicked is emitted only
    // for the left button.
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace ParkingLot
