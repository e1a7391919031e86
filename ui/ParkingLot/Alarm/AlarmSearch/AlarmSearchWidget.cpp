#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"

#include "ui_SearchWidgetUI.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/log/AlarmSearchObject.h"
#include "logical/log/LogManager.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include <CorvelGUIToolkit/ChaseDialog.h>

#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>

namespace ParkingLot {

namespace {

constexpr int kAlarmLogExportRight = 80007;
constexpr int kCentralServerModule = 100;
const char kLoadingPicture[] = ":/ParkingLot/Images/ParkingLot/Loading.gif";

} // namespace

CAlarmSearchWidget::CAlarmSearchWidget(QWidget* parent) : CWorkWidget(parent), m_pUi(new Ui::SearchWidgetUI)
{
    m_pUi->setupUi(this);
    CToolMenuWidget* tools = GetToolBar();
    tools->SetExportClearMode();

    m_pCondition = new CAlarmSearchConditionWidget(this);
    tools->AddBottomWidget(m_pCondition);
    ResetSearchCondition();

    // The server pages: the pager only tells which page to fetch.
    CMutiPageWidget* pager = GetPager();
    pager->SetLocalPagingEnabled(false);
    CFilterTreeViewEx* view = pager->GetTreeView();
    view->header()->setSortIndicator(2, Qt::DescendingOrder);
    disconnect(view, &CFilterTreeViewEx::SignalPageReset, nullptr, nullptr);
    connect(pager, &CMutiPageWidget::SignalPageChanged, this, &CAlarmSearchWidget::OnPageChanged);

    m_pSearchObject = new CAlarmSearchObject(this);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalLogSearchSuccess, this,
            &CAlarmSearchWidget::OnShowAlarmLogSearchResut);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalLogSearchFail, this, &CAlarmSearchWidget::OnShowLogSeachError);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalForceClearData, this, &CAlarmSearchWidget::OnClearData);

    connect(m_pCondition, &CAlarmSearchConditionWidget::SignalSearchClicked, this,
            &CAlarmSearchWidget::OnSearchBtnClicked);
    connect(m_pCondition, &CAlarmSearchConditionWidget::SignalChangeModel, this,
            &CAlarmSearchWidget::OnSearchTypeChanged);
    connect(this, &CAlarmSearchWidget::SignalClearData, m_pCondition, &CAlarmSearchConditionWidget::OnClearData);
    connect(this, &CAlarmSearchWidget::SignalShowStopingOverResult, m_pCondition,
            &CAlarmSearchConditionWidget::OnShowStopingOverResult);
}

CAlarmSearchWidget::~CAlarmSearchWidget()
{
    delete m_pUi;
}

CMutiPageWidget* CAlarmSearchWidget::GetPager() const
{
    return m_pUi->m_pWidgetResult;
}

CToolMenuWidget* CAlarmSearchWidget::GetToolBar() const
{
    return m_pUi->m_pWidgetCondition;
}

void CAlarmSearchWidget::ResetSearchCondition()
{
    m_pCondition->ResetAlarmConditions();
    GetToolBar()->SetExportVisible(CPublicClientController::CheckOtherOperRight(kAlarmLogExportRight, this, 0));
}

bool CAlarmSearchWidget::GetSearchCondition(ParkingLotAlarmLogSearchParamStruct& param)
{
    if (!m_pCondition->GetSearchCondition(param))
        return false;
    param.page = GetPager()->GetCurrentPage();
    param.pageSize = GetPager()->GetItemsPerPage();
    return true;
}

void CAlarmSearchWidget::ResetSearchState()
{
    m_nTotal = 0;
    m_nPage = 1;
    ResetSearchCondition();
}

void CAlarmSearchWidget::ClearSearchData()
{
    GetPager()->Clear();
    ResetSearchState();
    emit SignalClearData();
}

void CAlarmSearchWidget::OnClearData()
{
    ClearSearchData();
}

void CAlarmSearchWidget::OnUpdateAfterSwitchUser()
{
    GetToolBar()->ShowSearchCondition();
    ResetSearchState();
    GetPager()->Clear();
}

void CAlarmSearchWidget::OnSearchBtnClicked()
{
    GetPager()->Clear();
    ParkingLotAlarmLogSearchParamStruct param;
    if (!GetSearchCondition(param))
        return;
    m_pCondition->CheckLinkedCondition(param);
    m_searchParam = param;

    CorvelGUIToolkit::CChaseDialog chase(this, QLatin1String(kLoadingPicture), tr("Processing..."), false);
    connect(this, &CAlarmSearchWidget::SignalStopChase, &chase, &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    if (m_pSearchObject->StartSearch(m_searchParam))
        chase.exec();
}

void CAlarmSearchWidget::OnSearchTypeChanged(bool alarm)
{
    m_bAlarmResultShown = alarm;
}

void CAlarmSearchWidget::OnPageChanged()
{
    m_searchParam.page = GetPager()->GetCurrentPage();
    // Dropped while the previous search runs.
    m_pSearchObject->StartSearch(m_searchParam);
}

void CAlarmSearchWidget::OnShowAlarmLogSearchResut()
{
    CLogManager::LogSearchDataList entries;
    CLogManager::Instance().GetLogSearchResult(entries, m_nTotal, m_nPage);
    if (m_nTotal <= 0) {
        GetPager()->Clear();
        emit SignalStopChase();
        ShowNotice(tr("There is no available results."));
        return;
    }
    GetPager()->OnUpdatePageInfo(m_nTotal, m_nPage);
    emit SignalStopChase();
}

void CAlarmSearchWidget::OnShowLogSeachError(int code)
{
    GetPager()->Clear();
    ShowNotice(tr("Log search failed.") + CErrorInfoMgr::Instance()->GetErrorInfoByCode(kCentralServerModule, code));
    emit SignalStopChase();
}

void CAlarmSearchWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CAlarmSearchWidget::ShowNotice(const QString& text)
{
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, this, false);
}

} // namespace ParkingLot
