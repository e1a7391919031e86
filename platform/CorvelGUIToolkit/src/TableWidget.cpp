/*
 * A QTableWidget set up for single, whole-row selection with no editing and no row header. The
 * setters ignore cells outside the table and create a missing item on demand. A cell's button
 * state is kept twice: the picture name under a private role, and the skinned icon shown. Rows are
 * appended, removed and cleared by index, and each cell click comes out as SignalClicked.
 */
#include <CorvelGUIToolkit/TableWidget.h>

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QHeaderView>

namespace CorvelGUIToolkit {

namespace {
// The picture name given to SetButtonState is stored under this role, so GetButtonState returns
// the name and not the icon.
constexpr int kButtonPictureRole = Qt::UserRole + 71;
}

CTableWidget::CTableWidget(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // The role is always a default-constructed CItemDataRole, since this widget does not tell the
    // parts of a cell apart.
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int column) { emit SignalClicked(model()->index(row, column), CItemDataRole()); });
}

CTableWidget::~CTableWidget() = default;

void CTableWidget::SetHeaderLabels(const QStringList& labels)
{
    // Grows the column count but never shrinks it; with fewer labels than columns, the later
    // columns keep their captions.
    if (columnCount() < labels.size())
        setColumnCount(labels.size());
    setHorizontalHeaderLabels(labels);
}

void CTableWidget::SetColumnCount(int count)
{
    setColumnCount(count);
}

void CTableWidget::SetText(int row, int column, const QString& text)
{
    // Cells outside the current rows and columns are not grown into; an empty cell gets a fresh
    // item so that it can hold text.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString CTableWidget::GetText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CTableWidget::SetButtonState(int row, int column, const QString& picture)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setData(kButtonPictureRole, picture);
    // An empty name clears the icon; any other name is resolved through SkinIcon.
    cell->setIcon(picture.isEmpty() ? QIcon() : SkinIcon(picture));
}

QString CTableWidget::GetButtonState(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->data(kButtonPictureRole).toString() : QString();
}

int CTableWidget::AddBottomLevelItem()
{
    // The new row goes at the end and its index is returned: with 3 rows it is 3.
    const int row = rowCount();
    insertRow(row);
    return row;
}

int CTableWidget::TopLevelItemCount() const
{
    return rowCount();
}

void CTableWidget::RemoveItem(int row)
{
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void CTableWidget::Clear()
{
    // Drops every row but keeps the columns and their header labels.
    setRowCount(0);
}

} // namespace CorvelGUIToolkit
