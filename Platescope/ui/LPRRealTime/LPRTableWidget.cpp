/*
 * A one-column QTableWidget that holds a widget per row. It stores an item width and height,
 * applies them to the existing rows and to each row it inserts, and re-emits every mouse event as
 * a signal before the normal table handling.
 */
#include "Platescope/ui/LPRRealTime/LPRTableWidget.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace Platescope {

CLPRTableWidget::CLPRTableWidget(QWidget* parent) : QTableWidget(parent)
{
    // One column, no headers, and NoSelection so that clicks never highlight items.
    setColumnCount(1);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
}

CLPRTableWidget::~CLPRTableWidget() = default;

void CLPRTableWidget::SetItemHeight(int height)
{
    // An unchanged height skips resizing every row.
    if (height == m_nItemHeight)
        return;
    m_nItemHeight = height;
    // Existing rows change here; rows inserted later get the height in InsertCellWidget.
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, height);
}

void CLPRTableWidget::SetItemWidth(int width)
{
    if (width == m_nItemWidth)
        return;
    m_nItemWidth = width;
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, width);
}

void CLPRTableWidget::InsertCellWidget(QWidget* widget, int row)
{
    if (!widget)
        return;
    insertRow(row);
    setCellWidget(row, 0, widget);
    // Width and height are checked on every insert, so sizes set before any row existed still
    // apply.
    if (columnWidth(0) != m_nItemWidth)
        setColumnWidth(0, m_nItemWidth);
    if (rowHeight(row) != m_nItemHeight)
        setRowHeight(row, m_nItemHeight);
    setCurrentCell(row, 0);
}

void CLPRTableWidget::GetCellWidgets(std::vector<QWidget*>& out) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (QWidget* widget = cellWidget(row, 0))
            out.push_back(widget);
}

void CLPRTableWidget::RemoveCellRow(int row)
{
    // Indices out of range, including negative ones, are silently ignored.
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void CLPRTableWidget::mousePressEvent(QMouseEvent* event)
{
    // The signal goes out first, so receivers see the event before the table acts on it.
    Q_EMIT SignalMousePressEvent(event);
    QTableWidget::mousePressEvent(event);
}

void CLPRTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT SignalMouseReleaseEvent(event);
    QTableWidget::mouseReleaseEvent(event);
}

void CLPRTableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_EMIT SignalMouseDoubleClickEvent(event);
    QTableWidget::mouseDoubleClickEvent(event);
}

void CLPRTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT SignalMouseMoveEvent(event);
    QTableWidget::mouseMoveEvent(event);
}

} // namespace Platescope
