/*
 * Puts a CFilterWidgetEx bar, hidden at first, above a CMutiPageWidget table, and a strip button
 * toggles the bar and swaps the strip's picture. A key word from the bar filters the table
 * directly. Condition filtering, More, Clear and page changes are relayed outward as this widget's
 * own signals for the owner to handle. SetModel feeds the table and the bar's labels. Clear
 * empties the table and resets the bar's combos.
 */
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidgetEx.h"

#include "ui/ParkingLot/Public/Images/PublicWidgetImages.h"

#include "ui_MutiPageWidgetEx.h"

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

namespace {
// Strip button styles: the Show picture is used while the bar is hidden and the Hide picture while
// it is shown. They are set on pCtrlWidget so the #pShowHideBtn selector reaches its child button.
const char* const kShowStyle =
    "QPushButton#pShowHideBtn{border-image: url(:/Tessel/Icon/Images/Public/Icon/SepShow.png);border: none;}";
const char* const kHideStyle =
    "QPushButton#pShowHideBtn{border-image: url(:/Tessel/Icon/Images/Public/Icon/SepHide.png);border: none;}";
} // namespace

CMutiPageWidgetEx::CMutiPageWidgetEx(QWidget* parent) : QWidget(parent), m_pUi(new Ui::CMutiPageWidget)
{
    // Must run before setupUi and the style sheets that refer to ":/Tessel" pictures.
    InitPublicWidgetImages();
    m_pUi->setupUi(this);
    m_pUi->pFilterWidget->hide();
    m_pUi->pCtrlWidget->setStyleSheet(QLatin1String(kShowStyle));
    connect(m_pUi->pShowHideBtn, &QPushButton::clicked, this, &CMutiPageWidgetEx::OnShowHideBtnClicked);
    connect(m_pUi->pFilterWidget, &CFilterWidgetEx::SignalFilterWithKeyWord, this,
            &CMutiPageWidgetEx::OnFilterWithKeyWord);
    connect(m_pUi->pFilterWidget, &CFilterWidgetEx::SignalFilterWithKeyWords, this,
            &CMutiPageWidgetEx::SignalFilterWithKeyWords);
    connect(m_pUi->pFilterWidget, &CFilterWidgetEx::SignalMoreBtnClicked, this,
            &CMutiPageWidgetEx::SignalMoreBtnClicked);
    connect(m_pUi->pFilterWidget, &CFilterWidgetEx::SignalClearFilter, this, &CMutiPageWidgetEx::SignalClearFilter);
    // Relayed signal-to-signal, with no handling here.
    connect(m_pUi->pLogWidget, &CMutiPageWidget::SignalPageChanged, this, &CMutiPageWidgetEx::SignalPageChanged);
}

CMutiPageWidgetEx::~CMutiPageWidgetEx() = default;

CFilterWidgetEx* CMutiPageWidgetEx::GetFilterWidget() const
{
    return m_pUi->pFilterWidget;
}

CMutiPageWidget* CMutiPageWidgetEx::GetMutiPageWidget() const
{
    return m_pUi->pLogWidget;
}

void CMutiPageWidgetEx::OnShowHideBtnClicked()
{
    // isHidden is read before the change, so a hidden bar becomes visible and the strip switches
    // to the Hide picture.
    const bool visible = m_pUi->pFilterWidget->isHidden();
    m_pUi->pFilterWidget->setVisible(visible);
    m_pUi->pCtrlWidget->setStyleSheet(QLatin1String(visible ? kHideStyle : kShowStyle));
}

void CMutiPageWidgetEx::OnFilterWithKeyWord(const QString& keyWord)
{
    m_pUi->pLogWidget->FilterWithKeyWord(keyWord);
}

void CMutiPageWidgetEx::OnFilterWithKeyWords(std::vector<QStringList>& lists)
{
    m_pUi->pLogWidget->FilterWithKeyWords(lists);
}

void CMutiPageWidgetEx::AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items)
{
    m_pUi->pLogWidget->AddItems(items);
}

void CMutiPageWidgetEx::SetModel(CorvelGUIToolkit::CTreeViewModel* model)
{
    // A null model reaches neither the table nor the bar.
    if (!model)
        return;
    m_pUi->pLogWidget->SetModel(model);
    m_pUi->pFilterWidget->SetModel(model);
}

void CMutiPageWidgetEx::Clear()
{
    m_pUi->pLogWidget->Clear();
    m_pUi->pFilterWidget->ResetConditions();
}

void CMutiPageWidgetEx::SetFilterVisible(bool visible)
{
    // Hides or shows both the bar and its strip together, whatever the strip last toggled.
    m_pUi->pFilterWidget->setVisible(visible);
    m_pUi->pCtrlWidget->setVisible(visible);
}

} // namespace ParkingLot
