/*
 * Paged table of the search pages, in one of two modes. With local paging, the view cuts its own
 * rows, and SignalPageChanged runs OnCurrentPageChanged to turn the view to the page held in
 * m_state. Otherwise the owner fetches each page and reports it, and SetCurrentPage only updates
 * the bar. m_state, from the base, holds the current page and totals that the bar renders. Most
 * other members forward to the view.
 */
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/PagingBar.h"

#include "ui_SimpleMutiPageWidgetUi.h"

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

CMutiPageWidget::CMutiPageWidget(QWidget* parent) : CMutiPageWidget({}, parent) {}

CMutiPageWidget::CMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent)
    : CPagingWidgetBase(itemsPerPage, parent), m_pUi(new Ui::SimpleMutiPageWidgetUi)
{
    m_pUi->setupUi(this);
    CFilterTreeViewEx* view = m_pUi->pTreeView;
    InitBar({m_pUi->pPageCmbBox, m_pUi->pPageEdit, m_pUi->pHomePageBtn, m_pUi->pPreviousBtn, m_pUi->pNextBtn,
             m_pUi->pLastPageBtn, m_pUi->pJumpBtn, m_pUi->pSumLabel, m_pUi->pPageLabel, view});
    connect(view, &CFilterTreeViewEx::SignalPageReset, this, &CMutiPageWidget::OnPageReset);
    // Signal-to-signal: the view re-emits SignalSortText as its own SignalSortContain.
    connect(this, &CMutiPageWidget::SignalSortText, view, &CFilterTreeViewEx::SignalSortContain);
}

CMutiPageWidget::~CMutiPageWidget() = default;

int CMutiPageWidget::ViewItemsPerPage() const
{
    return m_pUi->pTreeView->GetItemsPerPage();
}

void CMutiPageWidget::SetViewItemsPerPage(int count)
{
    m_pUi->pTreeView->SetItemsPerPage(count);
}

void CMutiPageWidget::SetLocalPagingEnabled(bool on)
{
    m_bLocalPaging = on;
    m_pUi->pTreeView->SetPagingEnabled(on);
    // The previous connection is dropped first, so turning local paging on twice still turns the
    // view once per page change.
    disconnect(m_localConnection);
    if (on)
        m_localConnection =
            connect(this, &CMutiPageWidget::SignalPageChanged, this, &CMutiPageWidget::OnCurrentPageChanged);
}

void CMutiPageWidget::SetCurrentPage(int page)
{
    // Emits nothing. The bar enables its buttons from the state's CanGoBack and CanGoForward.
    m_state.SetCurrentPage(page);
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
}

int CMutiPageWidget::GetRecordCount() const
{
    // With local paging this is the rows the view holds. Otherwise it is the total the owner
    // reported into the state.
    return m_bLocalPaging ? m_pUi->pTreeView->GetRowCount() : m_state.Total();
}

void CMutiPageWidget::OnCurrentPageChanged()
{
    // The base handling runs first, then the view turns to the page read back from m_state.
    CPagingWidgetBase::OnCurrentPageChanged();
    m_pUi->pTreeView->GotoPage(m_state.CurrentPage());
}

void CMutiPageWidget::Clear()
{
    m_pUi->pTreeView->ClearItems();
    // Zero rows still show as one page, matching PageCountOf(0, n) = 1.
    OnPageReset(0, 1);
}

void CMutiPageWidget::SetModel(CorvelGUIToolkit::CTreeViewModel* model)
{
    // A null model is ignored.
    if (model)
        m_pUi->pTreeView->SetModel(model);
}

void CMutiPageWidget::AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items)
{
    m_pUi->pTreeView->AddItems(items);
}

void CMutiPageWidget::FilterWithKeyWord(const QString& keyWord)
{
    m_pUi->pTreeView->FilterWithKeyWord(keyWord);
}

void CMutiPageWidget::FilterWithKeyWords(std::vector<QStringList>& lists)
{
    m_pUi->pTreeView->FilterWithKeyWords(lists);
}

void CMutiPageWidget::GotoPage(int page)
{
    m_pUi->pTreeView->GotoPage(page);
}

QVariant CMutiPageWidget::GetData(int row, int column) const
{
    return m_pUi->pTreeView->GetData(row, column);
}

int CMutiPageWidget::GetSourceRow(int row) const
{
    return m_pUi->pTreeView->GetSourceRow(row);
}

CFilterTreeViewEx* CMutiPageWidget::GetTreeView() const
{
    return m_pUi->pTreeView;
}

void CMutiPageWidget::SetColumnHidden(int column, bool hide)
{
    m_pUi->pTreeView->setColumnHidden(column, hide);
}

void CMutiPageWidget::EnableSorting()
{
    m_pUi->pTreeView->EnableSorting();
}

} // namespace ParkingLot
