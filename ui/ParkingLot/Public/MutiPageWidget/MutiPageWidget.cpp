#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/PagingBar.h"

#include "ui_SimpleMutiPageWidgetUi.h"

#include <CorvelGUIToolkit/TreeViewModel.h>

#include <QHeaderView>

namespace ParkingLot {

CMutiPageWidget::CMutiPageWidget(QWidget* parent) : QWidget(parent), m_pUi(new Ui::SimpleMutiPageWidgetUi)
{
    Init();
}

CMutiPageWidget::CMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::SimpleMutiPageWidgetUi), m_itemsPerPage(itemsPerPage)
{
    Init();
}

CMutiPageWidget::~CMutiPageWidget() = default;

void CMutiPageWidget::Init()
{
    m_pUi->setupUi(this);
    if (m_itemsPerPage.empty())
        m_itemsPerPage = {{0, tr("adaptive")}, {100, QStringLiteral("100")}, {200, QStringLiteral("200")},
                          {300, QStringLiteral("300")}, {500, QStringLiteral("500")}};
    // Filled before it is connected, so filling does not change the view.
    PagingBar::FillItemsPerPage(*m_pUi, m_itemsPerPage);
    PagingBar::SetPageRange(*m_pUi, 1);
    setStyleSheet(QStringLiteral("QWidget::item:selected{color:rgb(0,0,0)}"));

    CFilterTreeViewEx* view = m_pUi->pTreeView;
    connect(view, &CFilterTreeViewEx::SignalPageReset, this, &CMutiPageWidget::OnPageReset);
    m_comboConnection = connect(m_pUi->pPageCmbBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                &CMutiPageWidget::OnItemPerPageChanged);
    connect(m_pUi->pHomePageBtn, &QPushButton::clicked, this, &CMutiPageWidget::OnHomePageClicked);
    connect(m_pUi->pPreviousBtn, &QPushButton::clicked, this, &CMutiPageWidget::OnPreviousBtnClicked);
    connect(m_pUi->pNextBtn, &QPushButton::clicked, this, &CMutiPageWidget::OnNextBtnClicked);
    connect(m_pUi->pLastPageBtn, &QPushButton::clicked, this, &CMutiPageWidget::OnLastPageBtnClicked);
    connect(m_pUi->pJumpBtn, &QPushButton::clicked, this, &CMutiPageWidget::OnJump);
    connect(m_pUi->pPageEdit, &QLineEdit::returnPressed, this, &CMutiPageWidget::OnJump);
    connect(this, &CMutiPageWidget::SignalSortText, view, &CFilterTreeViewEx::SignalSortContain);
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
}

void CMutiPageWidget::SetLocalPagingEnabled(bool on)
{
    m_bLocalPaging = on;
    m_pUi->pTreeView->SetPagingEnabled(on);
    disconnect(m_localConnection);
    if (on)
        m_localConnection =
            connect(this, &CMutiPageWidget::SignalPageChanged, this, &CMutiPageWidget::OnCurrentPageChanged);
}

void CMutiPageWidget::SetCurrentPage(int page)
{
    m_state.SetCurrentPage(page);
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
}

int CMutiPageWidget::GetRecordCount() const
{
    return m_bLocalPaging ? m_pUi->pTreeView->GetRowCount() : m_state.Total();
}

int CMutiPageWidget::GetItemsPerPage() const
{
    return m_pUi->pTreeView->GetItemsPerPage();
}

void CMutiPageWidget::SetItemPerPageList(const std::map<int, QString>& list)
{
    disconnect(m_comboConnection);
    m_itemsPerPage = list;
    PagingBar::FillItemsPerPage(*m_pUi, m_itemsPerPage);
    m_comboConnection = connect(m_pUi->pPageCmbBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                &CMutiPageWidget::OnItemPerPageChanged);
}

void CMutiPageWidget::OnUpdatePageInfo(int total, int page)
{
    const bool pagesChanged = m_state.UpdatePageInfo(total, page, m_pUi->pTreeView->GetItemsPerPage());
    PagingBar::ShowTotals(*m_pUi, m_state);
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
    if (pagesChanged)
        m_pUi->pPageEdit->clear();
    OnCurrentPageChanged();
}

void CMutiPageWidget::OnPageReset(int total, int pages)
{
    m_state.PageReset(total, pages);
    PagingBar::ShowTotals(*m_pUi, m_state);
    m_pUi->pPageEdit->clear();
    OnCurrentPageChanged();
}

void CMutiPageWidget::OnCurrentPageChanged()
{
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
    m_pUi->pTreeView->GotoPage(m_state.CurrentPage());
}

void CMutiPageWidget::OnHomePageClicked()
{
    m_state.Home();
    emit SignalPageChanged();
}

void CMutiPageWidget::OnPreviousBtnClicked()
{
    m_state.Previous();
    emit SignalPageChanged();
}

void CMutiPageWidget::OnNextBtnClicked()
{
    m_state.Next();
    emit SignalPageChanged();
}

void CMutiPageWidget::OnLastPageBtnClicked()
{
    m_state.Last();
    emit SignalPageChanged();
}

void CMutiPageWidget::OnJump()
{
    switch (m_state.JumpTo(m_pUi->pPageEdit->text())) {
    case CPagingState::Jump::Restore:
        m_pUi->pPageEdit->setText(QString::number(m_state.CurrentPage()));
        break;
    case CPagingState::Jump::Same:
        break;
    case CPagingState::Jump::Moved:
        emit SignalPageChanged();
        break;
    }
}

void CMutiPageWidget::OnItemPerPageChanged(int index)
{
    m_pUi->pTreeView->SetItemsPerPage(m_pUi->pPageCmbBox->itemData(index).toInt());
}

void CMutiPageWidget::ResetPageInfo()
{
    m_state.Reset();
    PagingBar::ShowTotals(*m_pUi, m_state);
    m_pUi->pPageEdit->setText(QStringLiteral("1"));
    OnCurrentPageChanged();
    m_pUi->pPageCmbBox->setCurrentIndex(0);
}

void CMutiPageWidget::Clear()
{
    m_pUi->pTreeView->ClearItems();
    OnPageReset(0, 1);
}

void CMutiPageWidget::SetModel(CorvelGUIToolkit::CTreeViewModel* model)
{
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

QComboBox* CMutiPageWidget::GetItemPerPageComboBox() const
{
    return m_pUi->pPageCmbBox;
}

CFilterTreeViewEx* CMutiPageWidget::GetTreeView() const
{
    return m_pUi->pTreeView;
}

void CMutiPageWidget::SetColumnHidden(int column, bool hide)
{
    m_pUi->pTreeView->setColumnHidden(column, hide);
}

void CMutiPageWidget::HideColumn(int column)
{
    m_pUi->pTreeView->hideColumn(column);
}

void CMutiPageWidget::SetItemDelegateForColumn(int column, QAbstractItemDelegate* delegate)
{
    m_pUi->pTreeView->setItemDelegateForColumn(column, delegate);
}

void CMutiPageWidget::SetIndexWidget(int row, int column, QWidget* widget)
{
    QAbstractItemModel* model = m_pUi->pTreeView->model();
    if (!model)
        return;
    const QModelIndex index = model->index(row, column);
    if (index.isValid())
        m_pUi->pTreeView->setIndexWidget(index, widget);
}

void CMutiPageWidget::EnableSortIndicator()
{
    m_pUi->pTreeView->setSortingEnabled(true);
    m_pUi->pTreeView->header()->setSortIndicatorShown(true);
    m_pUi->pTreeView->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void CMutiPageWidget::EnableSorting()
{
    m_pUi->pTreeView->EnableSorting();
}

} // namespace ParkingLot
