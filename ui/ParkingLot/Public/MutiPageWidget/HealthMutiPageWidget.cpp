/*
 * Abstract paged table of the health tabs. It builds the form and hands the paging-bar widgets and
 * the view to CPagingWidgetBase through InitBar. It routes the view's SignalPageReset to
 * OnPageReset. The base's rows-per-page hooks read and write the view's count. OnTotalsShown
 * refreshes the title from the subclass's GetTitleText.
 */
#include "ui/ParkingLot/Public/MutiPageWidget/HealthMutiPageWidget.h"

#include "ui/ParkingLot/Public/Images/PublicWidgetImages.h"

#include "ui_HealthMutiPageWidgetUi.h"

namespace ParkingLot {

// Delegates with an empty map of rows-per-page choices.
CHealthMutiPageWidget::CHealthMutiPageWidget(QWidget* parent) : CHealthMutiPageWidget({}, parent) {}

CHealthMutiPageWidget::CHealthMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent)
    : CPagingWidgetBase(itemsPerPage, parent), m_pUi(new Ui::HealthMutiPageWidgetUi)
{
    InitPublicWidgetImages();
    m_pUi->setupUi(this);
    // setupUi must run first so that these form pointers exist.
    InitBar({m_pUi->pPageCmbBox, m_pUi->pPageEdit, m_pUi->pHomePageBtn, m_pUi->pPreviousBtn, m_pUi->pNextBtn,
             m_pUi->pLastPageBtn, m_pUi->pJumpBtn, m_pUi->pSumLabel, m_pUi->pPageLabel, m_pUi->pTreeView});
    connect(m_pUi->pTreeView, &CHealthFilterTreeViewEx::SignalPageReset, this, &CHealthMutiPageWidget::OnPageReset);
}

CHealthMutiPageWidget::~CHealthMutiPageWidget() = default;

int CHealthMutiPageWidget::ViewItemsPerPage() const
{
    return m_pUi->pTreeView->GetItemsPerPage();
}

void CHealthMutiPageWidget::SetViewItemsPerPage(int count)
{
    // The base's hook reaches the view here, where 0 makes the view fit rows to its height.
    SetItemsPerPage(count);
}

void CHealthMutiPageWidget::OnTotalsShown()
{
    m_pUi->pLabelTitle->setText(GetTitleText());
}

void CHealthMutiPageWidget::SetModel(QAbstractItemModel* model)
{
    // A null model is ignored, so the view keeps its current source.
    if (model)
        m_pUi->pTreeView->SetModel(model);
}

void CHealthMutiPageWidget::SetItemsPerPage(int count)
{
    m_pUi->pTreeView->SetItemsPerPage(count);
}

CHealthFilterTreeViewEx* CHealthMutiPageWidget::GetTreeView() const
{
    return m_pUi->pTreeView;
}

} // namespace ParkingLot
