/*
 * Wires a form's paging bar to a CPagingState. Button clicks and the page edit move the state and
 * emit SignalPageChanged, so the owner can fetch that page. The owner's results come back through
 * OnUpdatePageInfo and OnPageReset, which update the state and redraw the bar through the
 * PagingBar helpers. The rows-per-page combo box passes its item data to the subclass's
 * SetViewItemsPerPage. Its connection is kept so that refilling the list can drop it first.
 * InitBar must run before the methods that use the stored Bar pointers.
 */
#include "ui/ParkingLot/Public/MutiPageWidget/PagingWidgetBase.h"

#include "ui/ParkingLot/Public/MutiPageWidget/PagingBar.h"

#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/TableView.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace ParkingLot {

CPagingWidgetBase::CPagingWidgetBase(const std::map<int, QString>& itemsPerPage, QWidget* parent)
    : QWidget(parent), m_itemsPerPage(itemsPerPage)
{
}

CPagingWidgetBase::~CPagingWidgetBase() = default;

void CPagingWidgetBase::InitBar(const Bar& bar)
{
    m_bar = bar;
    // An empty list falls back to five choices, the first keyed 0 for the adaptive size and the
    // rest fixed sizes.
    if (m_itemsPerPage.empty())
        m_itemsPerPage = {{0, tr("adaptive")}, {100, QStringLiteral("100")}, {200, QStringLiteral("200")},
                          {300, QStringLiteral("300")}, {500, QStringLiteral("500")}};
    // Filled before it is connected, so filling does not change the view.
    PagingBar::FillItemsPerPage(m_bar, m_itemsPerPage);
    PagingBar::SetPageRange(m_bar, 1);
    setStyleSheet(QStringLiteral("QWidget::item:selected{color:rgb(0,0,0)}"));

    ConnectItemsPerPage();
    connect(m_bar.pHomePageBtn, &QPushButton::clicked, this, &CPagingWidgetBase::OnHomePageClicked);
    connect(m_bar.pPreviousBtn, &QPushButton::clicked, this, &CPagingWidgetBase::OnPreviousBtnClicked);
    connect(m_bar.pNextBtn, &QPushButton::clicked, this, &CPagingWidgetBase::OnNextBtnClicked);
    connect(m_bar.pLastPageBtn, &QPushButton::clicked, this, &CPagingWidgetBase::OnLastPageBtnClicked);
    connect(m_bar.pJumpBtn, &QPushButton::clicked, this, &CPagingWidgetBase::OnJump);
    // The Go button and Enter in the page edit share OnJump.
    connect(m_bar.pPageEdit, &QLineEdit::returnPressed, this, &CPagingWidgetBase::OnJump);
    PagingBar::ShowCurrentPage(m_bar, m_state);
}

void CPagingWidgetBase::ConnectItemsPerPage()
{
    m_comboConnection = connect(m_bar.pPageCmbBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                &CPagingWidgetBase::OnItemPerPageChanged);
}

void CPagingWidgetBase::SetItemPerPageList(const std::map<int, QString>& list)
{
    // Disconnected while the combo box is refilled, so the index changes caused by refilling do
    // not reach SetViewItemsPerPage.
    disconnect(m_comboConnection);
    m_itemsPerPage = list;
    PagingBar::FillItemsPerPage(m_bar, m_itemsPerPage);
    ConnectItemsPerPage();
}

void CPagingWidgetBase::OnUpdatePageInfo(int total, int page)
{
    // The page count uses the view's current rows per page; an adaptive view that reports 0 makes
    // the state count with kDefaultRowsPerPage.
    const bool pagesChanged = m_state.UpdatePageInfo(total, page, ViewItemsPerPage());
    PagingBar::ShowTotals(m_bar, m_state);
    OnTotalsShown();
    PagingBar::ShowCurrentPage(m_bar, m_state);
    // The edit is emptied only when the page count changed; otherwise the number typed into it
    // stays.
    if (pagesChanged)
        m_bar.pPageEdit->clear();
    // Virtual: a subclass's override runs after the bar has already been redrawn.
    OnCurrentPageChanged();
}

void CPagingWidgetBase::OnPageReset(int total, int pages)
{
    m_state.PageReset(total, pages);
    PagingBar::ShowTotals(m_bar, m_state);
    m_bar.pPageEdit->clear();
    OnCurrentPageChanged();
}

void CPagingWidgetBase::OnCurrentPageChanged()
{
    PagingBar::ShowCurrentPage(m_bar, m_state);
}

void CPagingWidgetBase::OnHomePageClicked()
{
    m_state.Home();
    // The signal carries no page; receivers read GetCurrentPage.
    emit SignalPageChanged();
}

void CPagingWidgetBase::OnPreviousBtnClicked()
{
    m_state.Previous();
    emit SignalPageChanged();
}

void CPagingWidgetBase::OnNextBtnClicked()
{
    m_state.Next();
    emit SignalPageChanged();
}

void CPagingWidgetBase::OnLastPageBtnClicked()
{
    m_state.Last();
    emit SignalPageChanged();
}

void CPagingWidgetBase::OnJump()
{
    switch (m_state.JumpTo(m_bar.pPageEdit->text())) {
    case CPagingState::Jump::Restore:
        // A refused entry puts the current page's number back into the edit.
        m_bar.pPageEdit->setText(QString::number(m_state.CurrentPage()));
        break;
    case CPagingState::Jump::Same:
        // Same page: no signal is emitted, so no fetch is repeated.
        break;
    case CPagingState::Jump::Moved:
        emit SignalPageChanged();
        break;
    }
}

void CPagingWidgetBase::OnItemPerPageChanged(int index)
{
    // The item's data is the rows per page; in the default list 0 stands for adaptive.
    SetViewItemsPerPage(m_bar.pPageCmbBox->itemData(index).toInt());
}

void CPagingWidgetBase::ResetPageInfo()
{
    m_state.Reset();
    PagingBar::ShowTotals(m_bar, m_state);
    // After a reset the edit shows 1 rather than staying empty.
    m_bar.pPageEdit->setText(QStringLiteral("1"));
    OnCurrentPageChanged();
    // If the index actually changes, the live connection passes the first entry's size on to the
    // view.
    m_bar.pPageCmbBox->setCurrentIndex(0);
}

void CPagingWidgetBase::HideColumn(int column)
{
    m_bar.pView->hideColumn(column);
}

void CPagingWidgetBase::SetItemDelegateForColumn(int column, QAbstractItemDelegate* delegate)
{
    m_bar.pView->setItemDelegateForColumn(column, delegate);
}

void CPagingWidgetBase::SetIndexWidget(int row, int column, QWidget* widget)
{
    QAbstractItemModel* model = m_bar.pView->model();
    // With no model set there is no index to place the widget at.
    if (!model)
        return;
    const QModelIndex index = model->index(row, column);
    // An out-of-range row or column gives an invalid index and the widget is not placed.
    if (index.isValid())
        m_bar.pView->setIndexWidget(index, widget);
}

void CPagingWidgetBase::EnableSortIndicator()
{
    // Sorting starts ascending on column 0.
    m_bar.pView->setSortingEnabled(true);
    m_bar.pView->header()->setSortIndicatorShown(true);
    m_bar.pView->header()->setSortIndicator(0, Qt::AscendingOrder);
}

} // namespace ParkingLot
