#include "ui/ParkingLot/Public/MutiPageWidget/HealthMutiPageWidget.h"

#include "ui/ParkingLot/Public/Images/PublicWidgetImages.h"

#include "ui/ParkingLot/Public/MutiPageWidget/PagingBar.h"

#include "ui_HealthMutiPageWidgetUi.h"

#include <QHeaderView>

namespace ParkingLot {

CHealthMutiPageWidget::CHealthMutiPageWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::HealthMutiPageWidgetUi)
{
    Init();
}

CHealthMutiPageWidget::CHealthMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::HealthMutiPageWidgetUi), m_itemsPerPage(itemsPerPage)
{
    Init();
}

CHealthMutiPageWidget::~CHealthMutiPageWidget() = default;

void CHealthMutiPageWidget::Init()
{
    InitPublicWidgetImages();
    m_pUi->setupUi(this);
    if (m_itemsPerPage.empty())
        m_itemsPerPage = {{0, tr("adaptive")}, {100, QStringLiteral("100")}, {200, QStringLiteral("200")},
                          {300, QStringLiteral("300")}, {500, QStringLiteral("500")}};
    PagingBar::FillItemsPerPage(*m_pUi, m_itemsPerPage);
    PagingBar::SetPageRange(*m_pUi, 1);
    setStyleSheet(QStringLiteral("QWidget::item:selected{color:rgb(0,0,0)}"));

    connect(m_pUi->pTreeView, &CHealthFilterTreeViewEx::SignalPageReset, this, &CHealthMutiPageWidget::OnPageReset);
    m_comboConnection = connect(m_pUi->pPageCmbBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                &CHealthMutiPageWidget::OnItemPerPageChanged);
    connect(m_pUi->pHomePageBtn, &QPushButton::clicked, this, &CHealthMutiPageWidget::OnHomePageClicked);
    connect(m_pUi->pPreviousBtn, &QPushButton::clicked, this, &CHealthMutiPageWidget::OnPreviousBtnClicked);
    connect(m_pUi->pNextBtn, &QPushButton::clicked, this, &CHealthMutiPageWidget::OnNextBtnClicked);
    connect(m_pUi->pLastPageBtn, &QPushButton::clicked, this, &CHealthMutiPageWidget::OnLastPageBtnClicked);
    connect(m_pUi->pJumpBtn, &QPushButton::clicked, this, &CHealthMutiPageWidget::OnJump);
    connect(m_pUi->pPageEdit, &QLineEdit::returnPressed, this, &CHealthMutiPageWidget::OnJump);
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
}

int CHealthMutiPageWidget::GetItemsPerPage() const
{
    return m_pUi->pTreeView->GetItemsPerPage();
}

void CHealthMutiPageWidget::SetItemPerPageList(const std::map<int, QString>& list)
{
    disconnect(m_comboConnection);
    m_itemsPerPage = list;
    PagingBar::FillItemsPerPage(*m_pUi, m_itemsPerPage);
    m_comboConnection = connect(m_pUi->pPageCmbBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                &CHealthMutiPageWidget::OnItemPerPageChanged);
}

void CHealthMutiPageWidget::OnUpdatePageInfo(int total, int page)
{
    const bool pagesChanged = m_state.UpdatePageInfo(total, page, m_pUi->pTreeView->GetItemsPerPage());
    PagingBar::ShowTotals(*m_pUi, m_state);
    m_pUi->pLabelTitle->setText(GetTitleText());
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
    if (pagesChanged)
        m_pUi->pPageEdit->clear();
    OnCurrentPageChanged();
}

void CHealthMutiPageWidget::OnPageReset(int total, int pages)
{
    m_state.PageReset(total, pages);
    PagingBar::ShowTotals(*m_pUi, m_state);
    m_pUi->pPageEdit->clear();
    OnCurrentPageChanged();
}

void CHealthMutiPageWidget::OnCurrentPageChanged()
{
    PagingBar::ShowCurrentPage(*m_pUi, m_state);
}

void CHealthMutiPageWidget::OnHomePageClicked()
{
    m_state.Home();
    emit SignalPageChanged();
}

void CHealthMutiPageWidget::OnPreviousBtnClicked()
{
    m_state.Previous();
    emit SignalPageChanged();
}

void CHealthMutiPageWidget::OnNextBtnClicked()
{
    m_state.Next();
    emit SignalPageChanged();
}

void CHealthMutiPageWidget::OnLastPageBtnClicked()
{
    m_state.Last();
    emit SignalPageChanged();
}

void CHealthMutiPageWidget::OnJump()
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

void CHealthMutiPageWidget::OnItemPerPageChanged(int index)
{
    m_pUi->pTreeView->SetItemsPerPage(m_pUi->pPageCmbBox->itemData(index).toInt());
}

void CHealthMutiPageWidget::ResetPageInfo()
{
    m_state.Reset();
    PagingBar::ShowTotals(*m_pUi, m_state);
    m_pUi->pPageEdit->setText(QStringLiteral("1"));
    OnCurrentPageChanged();
    m_pUi->pPageCmbBox->setCurrentIndex(0);
}

void CHealthMutiPageWidget::SetModel(QAbstractItemModel* model)
{
    if (model)
        m_pUi->pTreeView->SetModel(model);
}

void CHealthMutiPageWidget::SetItemsPerPage(int count)
{
    m_pUi->pTreeView->SetItemsPerPage(count);
}

QComboBox* CHealthMutiPageWidget::GetItemPerPageComboBox() const
{
    return m_pUi->pPageCmbBox;
}

CHealthFilterTreeViewEx* CHealthMutiPageWidget::GetTreeView() const
{
    return m_pUi->pTreeView;
}

void CHealthMutiPageWidget::HideColumn(int column)
{
    m_pUi->pTreeView->hideColumn(column);
}

void CHealthMutiPageWidget::SetItemDelegateForColumn(int column, QAbstractItemDelegate* delegate)
{
    m_pUi->pTreeView->setItemDelegateForColumn(column, delegate);
}

void CHealthMutiPageWidget::SetIndexWidget(int row, int column, QWidget* widget)
{
    QAbstractItemModel* model = m_pUi->pTreeView->model();
    if (!model)
        return;
    const QModelIndex index = model->index(row, column);
    if (index.isValid())
        m_pUi->pTreeView->setIndexWidget(index, widget);
}

void CHealthMutiPageWidget::EnableSortIndicator()
{
    m_pUi->pTreeView->setSortingEnabled(true);
    m_pUi->pTreeView->header()->setSortIndicatorShown(true);
    m_pUi->pTreeView->header()->setSortIndicator(0, Qt::AscendingOrder);
}

} // namespace ParkingLot
