#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"

#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/PageCut.h"
#include "ui/ParkingLot/Public/ItemDataRole.h"

#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <vector>

namespace ParkingLot {

CFilterTreeViewEx::CFilterTreeViewEx(QWidget* parent) : CTableView(parent)
{
    m_pPageProxy = new CFilterProxyModelEx(this);
    m_pFilterProxy = new CFilterProxyModelEx(this);
    // The filter proxy starts with "no condition": a fresh proxy runs the tag
    // test, which would drop every row as soon as its page tag is written.
    m_pFilterProxy->ReFilter();
    m_nRowHeight = MeasureRowHeight(*this);
    // Rows keep their source order until a column is chosen (the header's
    // default would sort by column 0, descending, as soon as sorting is on).
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    SetPixmapLeftMargin(11);
    connect(header(), &QHeaderView::sortIndicatorChanged, this, &CFilterTreeViewEx::OnSortIndicatorChanged);
    connect(this, &CFilterTreeViewEx::SignalSortContain, this, &CFilterTreeViewEx::OnSortIndicatorChanged);
}

CFilterTreeViewEx::~CFilterTreeViewEx() = default;

void CFilterTreeViewEx::SetModel(CorvelGUIToolkit::CTreeViewModel* model)
{
    m_pModel = model;
    m_pFilterProxy->setSourceModel(model);
    m_pPageProxy->setSourceModel(m_pFilterProxy);
    ReplaceViewModel(*this, m_pPageProxy);
}

void CFilterTreeViewEx::SetItemsPerPage(int count)
{
    if (count != 0) {
        m_nItemsPerPage = UsableRowsPerPage(count);
        m_bAdaptive = false;
    } else {
        m_bAdaptive = true;
        FitItemsPerPage();
    }
    ResetPages();
}

void CFilterTreeViewEx::FitItemsPerPage()
{
    if (m_bAdaptive)
        m_nItemsPerPage = UsableRowsPerPage(FitRowsPerPage(*this, m_nRowHeight));
}

void CFilterTreeViewEx::GotoPage(int page)
{
    if (m_bPaging)
        m_pPageProxy->FilterByTag(PageTag(page));
}

int CFilterTreeViewEx::GetRowCount() const
{
    return m_pFilterProxy->rowCount();
}

int CFilterTreeViewEx::GetSourceRow(int row) const
{
    const QModelIndex shown = m_pPageProxy->index(row, 0);
    if (!shown.isValid())
        return -1;
    const QModelIndex filtered = m_pPageProxy->mapToSource(shown);
    if (!filtered.isValid())
        return -1;
    const QModelIndex source = m_pFilterProxy->mapToSource(filtered);
    return source.isValid() ? source.row() : -1;
}

QVariant CFilterTreeViewEx::GetData(int row, int column) const
{
    const int sourceRow = GetSourceRow(row);
    if (sourceRow < 0 || !m_pModel)
        return {};
    const QModelIndex cell = m_pModel->index(sourceRow, column);
    return cell.isValid() ? cell.data(Qt::EditRole) : QVariant();
}

void CFilterTreeViewEx::AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items)
{
    if (!m_pModel || items.isEmpty())
        return;
    m_pFilterProxy->FilterWithKeyWord(QString());
    m_pModel->insertRows(m_pFilterProxy->rowCount(), items, QModelIndex());
    setSortingEnabled(true);
    SortFilterByHeader();
    ResetPages();
}

void CFilterTreeViewEx::ClearItems()
{
    if (m_pModel)
        m_pModel->removeRows(0, m_pModel->rowCount());
}

void CFilterTreeViewEx::FilterWithKeyWord(const QString& keyWord)
{
    m_pFilterProxy->FilterWithKeyWord(keyWord);
    ResetPages();
}

void CFilterTreeViewEx::FilterWithKeyWords(const std::vector<QStringList>& lists)
{
    m_pFilterProxy->FilterWithKeyWords(lists);
    ResetPages();
}

void CFilterTreeViewEx::SortByColumn(int column, Qt::SortOrder order)
{
    OnSortIndicatorChanged(column, order);
}

void CFilterTreeViewEx::ReSort()
{
    OnSortIndicatorChanged(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
}

void CFilterTreeViewEx::EnableSorting()
{
    setSortingEnabled(true);
    SortFilterByHeader();
    ResetPages();
}

void CFilterTreeViewEx::SortFilterByHeader()
{
    // The view sorts only what it shows; with paging the pages must be cut
    // from rows in that same order.
    if (m_bPaging) {
        m_pFilterProxy->setSortRole(Qt::DisplayRole);
        m_pFilterProxy->sort(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
    }
}

void CFilterTreeViewEx::SetCurrentRow(int row)
{
    if (row >= 0 && row < m_pPageProxy->rowCount())
        setCurrentIndex(m_pPageProxy->index(row, 0));
}

void CFilterTreeViewEx::SetMinimumRowHeight(int height)
{
    CTableView::SetMinimumRowHeight(height);
    QAbstractItemModel* shown = model();
    m_nRowHeight = MeasureRowHeight(*this);
    ReplaceViewModel(*this, shown);
    FitItemsPerPage();
    ResetPages();
}

void CFilterTreeViewEx::OnSortIndicatorChanged(int column, Qt::SortOrder order)
{
    // Re-attaching the page proxy while rebuilding may report the indicator again.
    if (m_bRebuilding)
        return;
    // Keep the header's indicator in step, so the page shown after the
    // rebuild is sorted like the rows the pages were cut from.
    {
        const QSignalBlocker blocker(header());
        header()->setSortIndicator(column, order);
    }
    CFilterProxyModelEx* target = m_bPaging ? m_pFilterProxy : m_pPageProxy;
    target->setSortRole(Qt::DisplayRole);
    target->sort(column, order);
    ResetPages();
}

void CFilterTreeViewEx::ResetPages()
{
    if (!m_pModel || !m_bPaging)
        return;
    m_bRebuilding = true;
    const QByteArray headerState = header()->saveState();
    ReplaceViewModel(*this, nullptr);
    // Without its source the page proxy does not re-filter row by row while
    // the tags change.
    m_pPageProxy->setSourceModel(nullptr);

    const int rows = m_pFilterProxy->rowCount();
    std::vector<QModelIndex> cells;
    cells.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        cells.emplace_back(m_pFilterProxy->mapToSource(m_pFilterProxy->index(i, 0)));
    int page = 1;
    QString tag = PageTag(page);
    for (int i = 0; i < rows; ++i) {
        const int rowPage = PageOfRow(i, m_nItemsPerPage);
        if (rowPage != page) {
            page = rowPage;
            tag = PageTag(page);
        }
        if (cells[static_cast<size_t>(i)].isValid())
            m_pModel->setData(cells[static_cast<size_t>(i)], tag, FilterTagRole);
    }
    const int pages = PageCountOf(rows, m_nItemsPerPage);

    m_pPageProxy->setSourceModel(m_pFilterProxy);
    m_pPageProxy->FilterByTag(PageTag(1));
    emit SignalPageReset(m_pFilterProxy->rowCount(), pages);
    ReplaceViewModel(*this, m_pPageProxy);
    header()->restoreState(headerState);
    m_bRebuilding = false;
}

void CFilterTreeViewEx::resizeEvent(QResizeEvent* event)
{
    CTableView::resizeEvent(event);
    // Detaching the model while rebuilding resizes the viewport, whose resize
    // arrives here too; the header is empty then and would misfit the rows.
    if (m_bRebuilding || !m_pModel || geometry() == m_lastGeometry)
        return;
    m_lastGeometry = geometry();
    FitItemsPerPage();
    m_pFilterProxy->ReFilter();
    ResetPages();
    emit SignalSizeChanged();
}

void CFilterTreeViewEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(index);
    // Only the plain widget handling (a press); no editing or expanding.
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace ParkingLot
