/*
 * The alarm and event log search page: a condition form in the toolbar, server-paged results in
 * the pager's tree view, an information window that steps through the results across pages, and
 * export. OnSearchBtnClicked reads the form into m_searchParam and starts a CAlarmSearchObject
 * search behind a modal chase dialog. On success, OnShowAlarmLogSearchResut turns CLogManager's
 * entries into rows of the alarm or event model, and then OnSetShowInfo shows any
 * information-window step that was waiting for another page. Page and page-size changes re-run
 * m_searchParam with a new page. The window's position is kept as a zero-based page m_nDetailPage
 * plus a row m_nDetailRow. Export copies the parameters as one page holding the whole result and
 * runs it through the CBackupAlarmSearchObject returned by CreateInstance.
 */
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"

#include "ui_SearchWidgetUI.h"

#include "controller/ParkingLot/PLSearch/BackupAlarmSearchObject.h"
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/log/AlarmSearchObject.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchData.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchDataConverter.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchResultModel.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"
#include "ui/ParkingLot/Public/Backup/BackupProgressBar.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FileDialog.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <Plinth/Assert.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

namespace ParkingLot {

namespace {

// Operation right checked by CheckOtherOperRight to decide whether the export button is visible.
constexpr int kAlarmLogExportRight = 80007;
// Module number passed with a server error code to look up its text.
constexpr int kAlarmSearchServerModule = 100;
// Only log entries of this type become rows; every other entry is skipped.
constexpr int kAlarmLogEntryKind = 5;
const char kAlarmSearchLoadingPicture[] = ":/ParkingLot/Images/ParkingLot/Loading.gif";

QString AlarmSearchErrorText(int code)
{
    return CErrorInfoMgr::Instance()->GetErrorInfoByCode(kAlarmSearchServerModule, code);
}

} // namespace

CAlarmSearchWidget::CAlarmSearchWidget(QWidget* parent) : CWorkWidget(parent), m_pUi(new Ui::SearchWidgetUI)
{
    m_pUi->setupUi(this);
    CMutiPageWidget* pager = GetPager();
    CFilterTreeViewEx* view = pager->GetTreeView();
    view->SetPixmapLeftMargin(7);
    CToolMenuWidget* tools = GetToolBar();
    tools->SetExportClearMode();

    m_pCondition = new CAlarmSearchConditionWidget(this);
    tools->AddBottomWidget(m_pCondition);

    // Both alarm models exist from the start; OnShowAlarmLogSearchResut swaps m_pCurrentAlarmModel
    // between them according to the searched source kind.
    m_pConfirmModel = new CAlarmSearchResultModel(this);
    m_pNoConfirmModel = new CAlarmSearchNoConfirmResultModel(this);
    m_pCurrentAlarmModel = m_pConfirmModel;
    pager->SetModel(m_pCurrentAlarmModel);
    m_pEventModel = new CEventSearchResultModel(this);
    // Loaded once and shared by every row's operation cell.
    m_detailsPicture = AlarmSearchDetailsPicture();

    // Success and failure each reach two slots: the result is shown before
    // a pending information window is served.
    m_pSearchObject = new CAlarmSearchObject(this);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalLogSearchSuccess, this,
            &CAlarmSearchWidget::OnShowAlarmLogSearchResut);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalLogSearchSuccess, this, &CAlarmSearchWidget::OnSetShowInfo);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalLogSearchFail, this, &CAlarmSearchWidget::OnShowLogSeachError);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalLogSearchFail, this, &CAlarmSearchWidget::OnSetShowInfoFail);
    connect(m_pSearchObject, &CAlarmSearchObject::SignalForceClearData, this, &CAlarmSearchWidget::OnClearData);

    // Also sets whether export is visible, based on the user's right.
    ResetSearchState();

    // The server pages: the pager only tells which page to fetch.
    pager->SetLocalPagingEnabled(false);
    view->header()->setSortIndicator(AlarmSearchTimeColumn, Qt::DescendingOrder);
    view->SortByColumn(AlarmSearchTimeColumn, Qt::DescendingOrder);
    // These calls remove every existing connection of the two signals, including the pager's own,
    // so only OnSizePerPageChanged reacts to the per-page box and each page comes from the server.
    disconnect(view, &CFilterTreeViewEx::SignalPageReset, nullptr, nullptr);
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    disconnect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CAlarmSearchWidget::OnSizePerPageChanged);
    connect(pager, &CMutiPageWidget::SignalPageChanged, this, &CAlarmSearchWidget::OnPageChanged);

    // The single-shot timer turns a burst of height changes into one call of
    // OnSizeChangedReSearch.
    m_resizeTimer.setSingleShot(true);
    connect(&m_resizeTimer, &QTimer::timeout, this, &CAlarmSearchWidget::OnSizeChangedReSearch);
    connect(view, &CFilterTreeViewEx::doubleClicked, this, &CAlarmSearchWidget::OnCurrentRowdoubleClicked);
    // Both objects are watched, but eventFilter acts only on the pager's resizes; the toolbar's
    // events go straight to the base class.
    pager->installEventFilter(this);
    tools->installEventFilter(this);
    connect(tools, &CToolMenuWidget::SignalExportRecord, this, &CAlarmSearchWidget::OnBackupBtnClicked);
    connect(m_pCondition, &CAlarmSearchConditionWidget::SignalSearchClicked, this,
            &CAlarmSearchWidget::OnSearchBtnClicked);
    connect(m_pCondition, &CAlarmSearchConditionWidget::SignalChangeModel, this,
            &CAlarmSearchWidget::OnSearchTypeChanged);
    connect(this, &CAlarmSearchWidget::SignalClearData, m_pCondition, &CAlarmSearchConditionWidget::OnClearData);
    connect(this, &CAlarmSearchWidget::SignalShowStopingOverResult, m_pCondition,
            &CAlarmSearchConditionWidget::OnShowStopingOverResult);
    connect(view, &CFilterTreeViewEx::SignalClicked, this, &CAlarmSearchWidget::OnTreeViewClicked);
}

CAlarmSearchWidget::~CAlarmSearchWidget()
{
    // An export still writing ends with the page; nothing is heard of it any more.
    if (m_pConnectedExport) {
        disconnect(m_pConnectedExport, nullptr, this, nullptr);
        if (m_pConnectedExport->IsBackingUp())
            m_pConnectedExport->StopBackup();
    }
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
    // Runs on every reset, so a change of rights is picked up at the next reset.
    GetToolBar()->SetExportVisible(CPublicClientController::CheckOtherOperRight(kAlarmLogExportRight, this, 0));
}

bool CAlarmSearchWidget::GetSearchCondition(ParkingLotAlarmLogSearchParamStruct& param)
{
    if (!m_pCondition->GetSearchCondition(param))
        return false;
    // The page and page size come from the pager; the form provides everything else.
    param.page = GetPager()->GetCurrentPage();
    param.pageSize = GetPager()->GetItemsPerPage();
    return true;
}

void CAlarmSearchWidget::ResetSearchState()
{
    ResetSearchCondition();
}

void CAlarmSearchWidget::EnableExport()
{
    GetToolBar()->SetExportEnabled(true);
}

void CAlarmSearchWidget::UpdateDetailPage()
{
    // The pager's page is one-based and the detail page zero-based, e.g. page 3 gives 2.
    m_nDetailPage = m_searchParam.page - 1;
}

void CAlarmSearchWidget::ClearSearchData()
{
    // Unlike OnClearData, this leaves the model contents in place.
    GetPager()->Clear();
    ResetSearchState();
    emit SignalClearData();
}

void CAlarmSearchWidget::OnClearData()
{
    GetPager()->Clear();
    ResetSearchState();
    // Only the current alarm model is emptied; the event model keeps its rows.
    m_pCurrentAlarmModel->Clear();
    emit SignalClearData();
}

void CAlarmSearchWidget::OnUpdateAfterSwitchUser()
{
    // After a user switch both models are emptied and the pager's page information is reset.
    m_pCurrentAlarmModel->Clear();
    m_pEventModel->Clear();
    GetToolBar()->ShowSearchCondition();
    ResetSearchState();
    GetPager()->Clear();
    GetPager()->ResetPageInfo();
}

void CAlarmSearchWidget::OnSearchBtnClicked()
{
    // The pager is cleared first, so a refused time span still leaves the result list empty.
    GetPager()->Clear();
    ParkingLotAlarmLogSearchParamStruct param;
    if (!GetSearchCondition(param))
        return;
    // The check may drop the preset event id from the parameters before they are stored.
    m_pCondition->CheckLinkedCondition(param);
    // Only the model of the searched kind is emptied; a non-zero eventFlag means an event search.
    if (param.eventFlag != 0)
        m_pEventModel->Clear();
    else
        m_pCurrentAlarmModel->Clear();
    m_searchParam = param;
    UpdateDetailPage();

    // The dialog is modal; SignalStopChase, emitted on success, on an empty result and on failure,
    // closes it.
    CorvelGUIToolkit::CChaseDialog chase(this, QLatin1String(kAlarmSearchLoadingPicture), tr("Processing..."), false);
    connect(this, &CAlarmSearchWidget::SignalStopChase, &chase, &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    // A search asked for while one runs is dropped.
    if (m_pSearchObject->StartSearch(m_searchParam))
        chase.exec();
}

void CAlarmSearchWidget::OnSearchTypeChanged(bool alarm)
{
    // The column widths repeat the header tables of the model being shown: 200 and 150 for alarms,
    // 250 and 300 for events, and 100 for the operation column.
    m_bAlarmResultShown = alarm;
    QTreeView* view = GetPager()->GetTreeView();
    if (alarm) {
        GetPager()->SetModel(m_pCurrentAlarmModel);
        for (int column : {1, 2, 3, 5})
            view->setColumnWidth(column, 200);
        view->setColumnWidth(8, 150);
        view->setColumnWidth(6, 100);
    } else {
        GetPager()->SetModel(m_pEventModel);
        for (int column : {1, 2, 3})
            view->setColumnWidth(column, 250);
        view->setColumnWidth(4, 300);
        view->setColumnWidth(5, 100);
    }
}

void CAlarmSearchWidget::OnPageChanged()
{
    // Same conditions, new page; no chase dialog is shown for a page turn.
    m_searchParam.page = GetPager()->GetCurrentPage();
    UpdateDetailPage();
    m_pSearchObject->StartSearch(m_searchParam);
}

void CAlarmSearchWidget::OnSizePerPageChanged(int index)
{
    CMutiPageWidget* pager = GetPager();
    CFilterTreeViewEx* view = pager->GetTreeView();
    // The row count comes from the chosen item's data; the search restarts at page 1, so the
    // details start again at page index 0.
    view->SetItemsPerPage(pager->GetItemPerPageComboBox()->itemData(index).toInt());
    m_searchParam.page = 1;
    m_searchParam.pageSize = view->GetItemsPerPage();
    m_nDetailPage = 0;
    m_pSearchObject->StartSearch(m_searchParam);
}

bool CAlarmSearchWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GetPager() && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Only a change of the pager's height matters; each one restarts the timer.
        if (resize->size().height() != resize->oldSize().height())
            m_resizeTimer.start(1);
    }
    return CWorkWidget::eventFilter(watched, event);
}

void CAlarmSearchWidget::OnSizeChangedReSearch()
{
    CMutiPageWidget* pager = GetPager();
    // Nothing is re-searched while there are no records, and only when the per-page box's current
    // data is 0.
    if (pager->GetRecordCount() == 0)
        return;
    if (pager->GetItemPerPageComboBox()->currentData().toInt() == 0)
        OnSearchBtnClicked();
}

void CAlarmSearchWidget::OnShowAlarmLogSearchResut()
{
    CLogManager::LogSearchDataList entries;
    CLogManager::Instance().GetLogSearchResult(entries, m_nTotal, m_nPage);
    CMutiPageWidget* pager = GetPager();
    pager->Clear();
    // An empty result closes the chase dialog and shows a notice instead of rows.
    if (m_nTotal == 0) {
        emit SignalStopChase();
        ShowNotice(tr("There is no available results."));
        return;
    }

    ParkingLotAlarmLogSearchParamStruct current;
    // The form is read again here instead of using m_searchParam; if it is refused, the flags and
    // model from the previous result stay.
    if (GetSearchCondition(current)) {
        // Kind 0 shows confirm texts with the confirm model; kinds 2 and 3 hide the vehicle-list
        // column and keep whichever alarm model is current; any other kind uses the no-confirm
        // model.
        if (current.sourceKind == 0) {
            m_bConfirmTextWanted = true;
            m_bVehicleListShown = true;
            m_pCurrentAlarmModel = m_pConfirmModel;
        } else if (current.sourceKind == 2 || current.sourceKind == 3) {
            m_bConfirmTextWanted = false;
            m_bVehicleListShown = false;
        } else {
            m_bConfirmTextWanted = false;
            m_bVehicleListShown = true;
            m_pCurrentAlarmModel = m_pNoConfirmModel;
        }
    }

    // Rows keep the result's order, appended to their model in one insertion
    // per model (a row at a time would re-sort the view's proxies each time);
    // the pager ends on the model of the last row.
    QList<CorvelGUIToolkit::CTreeViewItem*> alarmRows;
    QList<CorvelGUIToolkit::CTreeViewItem*> eventRows;
    for (const auto& entry : entries) {
        if (!entry || entry->GetLogType() != kAlarmLogEntryKind)
            continue;
        // Entries of kind 5 are assumed to be CParkingLotAlarmLogSearchData; the cast is not
        // checked.
        const ParkingLotAlarmLogStruct record = static_cast<const CParkingLotAlarmLogSearchData&>(*entry).m_data;
        // m_nProcessed 0 gives an alarm row and 1 an event row; any other value is dropped.
        if (record.m_nProcessed != 0 && record.m_nProcessed != 1)
            continue;
        auto* item = new CorvelGUIToolkit::CTreeViewItem;
        const bool alarm = record.m_nProcessed == 0;
        if (alarm)
            FillAlarmSearchRow(*item, record, m_bConfirmTextWanted);
        else
            FillEventSearchRow(*item, record);
        SetAlarmSearchDetails(*item, alarm ? AlarmSearchOperationColumn : EventSearchOperationColumn,
                              m_detailsPicture);
        (alarm ? alarmRows : eventRows).append(item);
        // This flag also controls whether RowDetails reads the confirm state.
        m_bLastRowAlarm = alarm;
    }
    const auto showAlarms = [&] {
        if (alarmRows.isEmpty())
            return;
        pager->SetModel(m_pCurrentAlarmModel);
        pager->SetColumnHidden(AlarmSearchVehicleListColumn, !m_bVehicleListShown);
        m_pCurrentAlarmModel->insertRows(m_pCurrentAlarmModel->rowCount(), alarmRows);
    };
    const auto showEvents = [&] {
        if (eventRows.isEmpty())
            return;
        pager->SetModel(m_pEventModel);
        pager->SetColumnHidden(EventSearchVehicleListColumn, !m_bVehicleListShown);
        m_pEventModel->insertRows(m_pEventModel->rowCount(), eventRows);
    };
    // The model of the last row is set last, so the pager ends on it; e.g. rows alarm, event,
    // alarm insert the events first, then the alarms, and the alarm model stays shown.
    if (m_bLastRowAlarm) {
        showEvents();
        showAlarms();
    } else {
        showAlarms();
        showEvents();
    }
    pager->GetTreeView()->ReSort();
    // The total and page reported by the log manager drive the pager's page controls.
    pager->OnUpdatePageInfo(m_nTotal, m_nPage);
    emit SignalStopChase();
}

void CAlarmSearchWidget::OnSetShowInfo()
{
    // Set only when an information-window step needed another page to be fetched.
    if (!m_bDetailsPending)
        return;
    ShowRowDetails();
    m_bDetailsPending = false;
}

void CAlarmSearchWidget::OnSetShowInfoFail()
{
    // A failed fetch disables both page buttons of a visible window.
    if (m_bDetailsPending && m_pAlarmInfoWidget && m_pAlarmInfoWidget->isVisible())
        m_pAlarmInfoWidget->SetPageButtonsState(0, 0);
    m_bDetailsPending = false;
}

void CAlarmSearchWidget::OnShowLogSeachError(int code)
{
    GetPager()->Clear();
    ShowNotice(tr("Log search failed.") + AlarmSearchErrorText(code));
    emit SignalStopChase();
}

// Rebuilds the information window's data from a view row: the row is mapped to the model row, then
// column 0's item is read, including its hidden columns, with the layout picked by the row-kind
// value.
AlarmInfoStruct CAlarmSearchWidget::RowDetails(int row) const
{
    AlarmInfoStruct info;
    const CMutiPageWidget* pager = GetPager();
    // The hidden columns have no header, so the row's own item is read.
    const CorvelGUIToolkit::CTreeViewModel* shown = pager->GetTreeView()->GetModel();
    const int modelRow = pager->GetSourceRow(row);
    const CorvelGUIToolkit::CTreeViewItem* item =
        shown && modelRow >= 0 ? shown->ItemFromIndex(shown->index(modelRow, 0)) : nullptr;
    if (!item)
        return info;
    const auto value = [item](int column, int role = Qt::EditRole) { return item->Data(column, role); };
    const auto text = [&value](int column) { return value(column).toString(); };
    if (value(AlarmSearchRowKindColumn).toInt() == 0) {
        info.alarmType = value(AlarmSearchTypeColumn, AlarmSearchTypeRole).toInt();
        info.alarmTime = text(AlarmSearchTimeColumn);
        info.isEnd = value(AlarmSearchTimeColumn, AlarmSearchEndRole).toInt();
        info.alarmName = text(AlarmSearchNameColumn);
        info.vehicleListName = text(AlarmSearchVehicleListColumn);
        info.parkingLotName = text(AlarmSearchDescriptionColumn);
        info.isEvent = false;
        // The confirm state is read only when the last result row was an alarm; otherwise it keeps
        // its default.
        if (m_bLastRowAlarm)
            info.confirmed = value(AlarmSearchConfirmColumn, AlarmSearchConfirmRole).toInt() == 1;
        info.alarmTypeName = GetAlarmTypeName(info.alarmType);
        info.sourceName = text(AlarmSearchDescriptionColumn);
        info.alarmLevel = value(AlarmSearchLevelColumn, AlarmSearchLevelRole).toInt();
        info.plateNumber = text(AlarmSearchPlateColumn);
        info.ownerName = text(AlarmSearchOwnerColumn);
        info.vehicleListType = text(AlarmSearchVehicleListTypeColumn);
        info.country = text(AlarmSearchCountryColumn);
        info.pictureUrl = text(AlarmSearchPictureUrlColumn).toStdString();
        info.remark = text(AlarmSearchRemarkColumn);
        info.entrancePairId = text(AlarmSearchEntrancePairColumn).toStdString();
    } else {
        info.alarmName = text(EventSearchNameColumn);
        info.vehicleListName = text(EventSearchVehicleListColumn);
        info.sourceName = text(EventSearchDescriptionColumn);
        info.alarmTime = text(EventSearchTimeColumn);
        info.alarmType = value(EventSearchTypeColumn, AlarmSearchTypeRole).toInt();
        info.alarmTypeName = text(EventSearchTypeColumn);
        info.isEvent = true;
        info.remark = text(AlarmSearchRemarkColumn);
        info.parkingLotName = text(EventSearchDescriptionColumn);
        info.plateNumber = text(AlarmSearchPlateColumn);
    }
    // The source kind comes from the type, so an unknown type triggers AlarmTypeToSourceKind's
    // assertion.
    info.sourceKind = CAlarmSearchDataConverter::AlarmTypeToSourceKind(info.alarmType);
    // The window is never allowed to confirm from the search page.
    info.confirmable = false;
    return info;
}

void CAlarmSearchWidget::ShowRowDetails()
{
    const AlarmInfoStruct info = RowDetails(m_nDetailRow);
    GetPager()->GetTreeView()->SetCurrentRow(m_nDetailRow);
    // Created on first use, and its signals are connected only then.
    if (!m_pAlarmInfoWidget) {
        m_pAlarmInfoWidget = new CALarmInfoWidget(this);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalPreview, this, &CAlarmSearchWidget::OnPreviewAlarm);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalNext, this, &CAlarmSearchWidget::OnNextAlarm);
    }
    m_pAlarmInfoWidget->SetEditable(false);
    m_pAlarmInfoWidget->ShowAlarmInfo(info);
    // Absolute position in the whole result, e.g. 20 rows per page, page index 2 and row 5 give
    // 45.
    const int position = GetPager()->GetItemsPerPage() * m_nDetailPage + m_nDetailRow;
    m_pAlarmInfoWidget->SetPageButtonsState(m_nTotal, position);
}

void CAlarmSearchWidget::OpenRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_nDetailRow = index.row();
    ShowRowDetails();
    // ShowRowDetails has just created the window if needed, so the pointer is set here.
    m_pAlarmInfoWidget->exec();
}

void CAlarmSearchWidget::OnCurrentRowdoubleClicked(const QModelIndex& index)
{
    OpenRow(index);
}

void CAlarmSearchWidget::OnTreeViewClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role)
{
    if (role == CorvelGUIToolkit::ItemPixmapRole)
        OpenRow(index);
}

void CAlarmSearchWidget::OnPreviewAlarm()
{
    // Row 0 moves to the last row of the previous page, e.g. 20 rows per page, page index 1 and
    // row 0 give page 0, row 19.
    if (m_nDetailRow > 0) {
        --m_nDetailRow;
    } else {
        // Never before the first page.
        if (m_nDetailPage <= 0)
            return;
        m_nDetailRow = GetPager()->GetItemsPerPage() - 1;
        --m_nDetailPage;
    }
    ShowDetailPosition();
}

void CAlarmSearchWidget::OnNextAlarm()
{
    const int rowsPerPage = GetPager()->GetItemsPerPage();
    // Never past the last item of the result.
    if (rowsPerPage * m_nDetailPage + m_nDetailRow + 1 >= m_nTotal)
        return;
    // The last row of a page moves on to row 0 of the next page.
    if (m_nDetailRow + 1 == rowsPerPage) {
        m_nDetailRow = 0;
        ++m_nDetailPage;
    } else {
        ++m_nDetailRow;
    }
    ShowDetailPosition();
}

void CAlarmSearchWidget::ShowDetailPosition()
{
    // A row on the page already shown is displayed at once; any other page is fetched first and
    // shown by OnSetShowInfo, and the pending flag is set only if that search was started.
    if (m_nDetailPage + 1 == GetPager()->GetCurrentPage()) {
        ShowRowDetails();
        return;
    }
    m_searchParam.page = m_nDetailPage + 1;
    m_bDetailsPending = m_pSearchObject->StartSearch(m_searchParam);
}

QString CAlarmSearchWidget::ExportFolder(const QString& chosen)
{
    // Adds a trailing slash when one is missing, e.g. "/data/out" becomes "/data/out/"; cleanPath
    // also normalises separators.
    if (chosen.endsWith(QLatin1Char('/')))
        return chosen;
    return QDir::cleanPath(chosen) + QLatin1Char('/');
}

void CAlarmSearchWidget::OnBackupBtnClicked()
{
    // There must be rows to export, and a total above kMaxExportItems is refused before any folder
    // is chosen.
    if (GetPager()->GetRecordCount() <= 0) {
        ShowNotice(tr("No log to backup."));
        return;
    }
    if (m_nTotal > kMaxExportItems) {
        ShowNotice(tr("Backup items can't more than %1. Please search again").arg(kMaxExportItems));
        return;
    }
    StartBackup();
}

CBackupAlarmSearchObject* CAlarmSearchWidget::ExportObject()
{
    CBackupAlarmSearchObject* exporter = CBackupAlarmSearchObject::CreateInstance(this);
    // CreateInstance may hand back the same object each time; connecting only when the pointer
    // changes keeps an export from notifying twice.
    if (m_pConnectedExport != exporter) {
        m_pConnectedExport = exporter;
        connect(exporter, &CBackupAlarmSearchObject::SignalLogBackupSearchFinished, this,
                &CAlarmSearchWidget::OnShowBackupProgress);
        connect(exporter, &CBackupAlarmSearchObject::SignalLogBackupSearchFail, this,
                &CAlarmSearchWidget::OnShowLogBackupError);
    }
    return exporter;
}

void CAlarmSearchWidget::StartBackup()
{
    QString start = m_strExportFolder;
    // The last chosen folder is offered first; the first time, the toolkit's target path is
    // created and offered.
    if (start.isEmpty()) {
        start = CorvelGUIToolkit::GetTargetPath();
        if (!QDir().mkpath(start)) {
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("Create folder failed."), this);
            return;
        }
    }
    const QString chosen = CorvelGUIToolkit::CFileDialog::GetExistingDirectory(
        this, tr("Directory"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    m_strExportFolder = ExportFolder(chosen);

    CBackupAlarmSearchObject* exporter = ExportObject();
    exporter->ClearRowItems();
    // Same conditions as the shown result, fetched as a single page holding all of it, e.g. a
    // total of 345 gives page 1 with size 345.
    m_exportParam = m_searchParam;
    m_exportParam.page = 1;
    m_exportParam.pageSize = m_nTotal;

    CorvelGUIToolkit::CChaseDialog chase(this, QLatin1String(kAlarmSearchLoadingPicture), tr("Processing..."), false);
    connect(exporter, &CBackupAlarmSearchObject::SignalStopChase, &chase,
            &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    // The exporter's SignalStopChase closes the dialog.
    if (exporter->StartSearch(m_exportParam))
        chase.exec();
}

void CAlarmSearchWidget::OnShowBackupProgress()
{
    CBackupAlarmSearchObject* exporter = m_pConnectedExport;
    if (!exporter)
        return;
    // The progress bar and its connections to the exporter are made once, on the first export.
    if (!m_pProgressBar) {
        m_pProgressBar = new CBackupProgressBar(this);
        connect(m_pProgressBar, &CBackupProgressBar::SignalStopBackup, this, &CAlarmSearchWidget::OnStopBackup);
        connect(exporter, &CBackupAlarmSearchObject::SignalUpdataProgress, m_pProgressBar,
                &CBackupProgressBar::UpdateState);
        connect(exporter, &CBackupAlarmSearchObject::SignalBacupFinished, this, &CAlarmSearchWidget::OnAutoStopBackup);
    }
    // The exported columns follow what the result view showed: the vehicle-list column and the
    // confirm texts.
    exporter->SetColumns(m_bVehicleListShown, m_bConfirmTextWanted);
    // The second argument is 1 for an event search and 0 for an alarm search; if starting fails,
    // the same clean-up as a user stop runs.
    if (exporter->StartBackup(m_strExportFolder, m_exportParam.eventFlag != 0 ? 1 : 0))
        m_pProgressBar->exec();
    else
        OnStopBackup();
}

void CAlarmSearchWidget::OnShowLogBackupError(int code)
{
    // A failed export hides the progress bar and enables export again.
    CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("Export failed.") + AlarmSearchErrorText(code),
                                                                  this);
    if (m_pProgressBar)
        m_pProgressBar->hide();
    EnableExport();
}

void CAlarmSearchWidget::OnAutoStopBackup(bool finished)
{
    if (m_pProgressBar) {
        // A shortfall text from the exporter, when present, replaces the success or cancel notice.
        const QString shortfall = m_pConnectedExport ? m_pConnectedExport->Shortfall() : QString();
        if (!shortfall.isEmpty())
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(shortfall, this);
        else
            ShowNotice(finished ? tr("Export successful.") : tr("Cancel"));
        m_pProgressBar->hide();
    }
    EnableExport();
}

void CAlarmSearchWidget::OnStopBackup()
{
    if (m_pConnectedExport)
        m_pConnectedExport->StopBackup();
    if (m_pProgressBar)
        m_pProgressBar->hide();
    EnableExport();
}

void CAlarmSearchWidget::paintEvent(QPaintEvent*)
{
    // Drawing PE_Widget with the style lets a style sheet background appear on this QWidget
    // subclass.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CAlarmSearchWidget::ShowNotice(const QString& text)
{
    // A notice at the screen's bottom-right corner; the false argument is passed on to
    // CInformationMgr.
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, this, false);
}

} // namespace ParkingLot
