/*
 * Runs the log search page. The condition widget supplies the search parameters, CLogSearchObject
 * fetches one page from the server, and the result handler turns the fetched entries into rows of
 * the operation table or the system table shown in the pager. The pager does no paging of its own:
 * page changes, page-size changes and height changes under the adaptive page size each start a new
 * server search from m_searchParam, the last accepted parameters. Export copies those parameters
 * with the whole total as one page, fetches through a backup object made on first use, and writes
 * into a chosen folder under a progress bar. A modal busy dialog runs during each search and
 * closes on SignalStopChase.
 */
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"

#include "ui_SearchWidgetUI.h"

#include "controller/ParkingLot/PLSearch/BackupLogSearchObject.h"
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchData.h"
#include "logical/log/LogSearchObject.h"
#include "ui/ParkingLot/LogSearch/LogSearchConditionWidget.h"
#include "ui/ParkingLot/LogSearch/LogSearchOperateResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchRules.h"
#include "ui/ParkingLot/LogSearch/LogSearchSystemResultModel.h"
#include "ui/ParkingLot/Public/Backup/BackupProgressBar.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FileDialog.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTimer>

namespace ParkingLot {

namespace {

// Right id checked here and again in OnUpdateAfterSwitchUser to decide whether the export button
// shows.
constexpr int kLogExportRight = 80008;
constexpr int kCentralServerModule = 100;
const char kLoadingPicture[] = ":/ParkingLot/Images/ParkingLot/Loading.gif";

// Looks up the text for a server error code under the central server module id; it is appended to
// failure notices.
QString ErrorText(int code)
{
    return CErrorInfoMgr::Instance()->GetErrorInfoByCode(kCentralServerModule, code);
}

} // namespace

CLogSearchWidget::CLogSearchWidget(QWidget* parent)
    : CWorkWidget(parent), m_pUi(new Ui::SearchWidgetUI), m_pReSearchTimer(new QTimer(this))
{
    m_pUi->setupUi(this);
    CToolMenuWidget* tools = m_pUi->m_pWidgetCondition;
    tools->SetExportClearMode();
    // Without the export right the export button is hidden; OnUpdateAfterSwitchUser checks the
    // right again for the new user.
    if (!CPublicClientController::CheckOtherOperRight(kLogExportRight, this, 0))
        tools->SetExportVisible(false);

    m_pCondition = new CLogSearchConditionWidget(this);
    connect(m_pCondition, &CLogSearchConditionWidget::SignalLogTypeChanged, this, &CLogSearchWidget::OnLogTypeChanged);
    tools->AddBottomWidget(m_pCondition);

    m_pSystemModel = new CLogSearchSystemResultModel(this);
    m_pOperateModel = new CLogSearchOperateResultModel(this);
    CMutiPageWidget* pager = m_pUi->m_pWidgetResult;
    // The operation table shows first; OnSearchBtnClicked and OnLogTypeChanged switch models
    // later.
    pager->SetModel(m_pOperateModel);

    // The server pages: the pager only tells which page to fetch.
    pager->SetLocalPagingEnabled(false);
    CFilterTreeViewEx* view = pager->GetTreeView();
    // Indicator and sort are both set, so the header arrow matches the descending order of column
    // 0.
    view->header()->setSortIndicator(0, Qt::DescendingOrder);
    view->SortByColumn(0, Qt::DescendingOrder);
    // Removes every connection from the view's page-reset signal, so paging follows only
    // OnPageChanged.
    disconnect(view, &CFilterTreeViewEx::SignalPageReset, nullptr, nullptr);
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    // The per-page box loses its default handlers and gets OnSizePerPageChanged, which searches
    // again from page 1.
    disconnect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLogSearchWidget::OnSizePerPageChanged);
    connect(pager, &CMutiPageWidget::SignalPageChanged, this, &CLogSearchWidget::OnPageChanged);

    // Single-shot and started with 1 ms in eventFilter: each start restarts it, so a burst of
    // resizes leads to one check.
    m_pReSearchTimer->setSingleShot(true);
    connect(m_pReSearchTimer, &QTimer::timeout, this, &CLogSearchWidget::OnSizeChangedReSearch);

    m_pLogSearchObject = new CLogSearchObject(this);
    connect(m_pLogSearchObject, &CLogSearchObject::SignalLogSearchSuccess, this,
            &CLogSearchWidget::OnDoLogInfoSearchWork);
    connect(m_pLogSearchObject, &CLogSearchObject::SignalLogSearchFail, this, &CLogSearchWidget::OnShowLogSeachError);
    connect(m_pLogSearchObject, &CLogSearchObject::SignalForceClearData, this, &CLogSearchWidget::OnClearData);

    // Both are watched, but eventFilter acts only on the pager's resizes.
    pager->installEventFilter(this);
    tools->installEventFilter(this);
    connect(tools, &CToolMenuWidget::SignalExportRecord, this, &CLogSearchWidget::OnBackupBtnClicked);
    connect(m_pCondition, &CLogSearchConditionWidget::SignalSearchClicked, this, &CLogSearchWidget::OnSearchBtnClicked);
}

CLogSearchWidget::~CLogSearchWidget()
{
    delete m_pUi;
}

void CLogSearchWidget::OnSearchBtnClicked()
{
    CMutiPageWidget* pager = m_pUi->m_pWidgetResult;
    // Cleared first, so a refused condition leaves an empty table rather than stale rows.
    pager->Clear();
    ParkingLotLogSearchParamStruct param;
    const int category = m_pCondition->GetLogCategory();
    // Shows the table of the chosen category; any other category keeps the current model.
    if (category == tessel::Log::OperationLog)
        pager->SetModel(m_pOperateModel);
    else if (category == tessel::Log::SystemLog)
        pager->SetModel(m_pSystemModel);
    // A refused condition starts nothing, and m_searchParam keeps the last accepted values.
    if (!m_pCondition->GetSearchCondition(param))
        return;
    param.page = pager->GetCurrentPage();
    param.pageSize = pager->GetItemsPerPage();
    m_searchParam = param;

    // exec runs only when StartSearch accepts the request; the dialog stays until a success or
    // failure handler emits SignalStopChase.
    CorvelGUIToolkit::CChaseDialog chase(this, QLatin1String(kLoadingPicture), tr("Processing..."));
    connect(this, &CLogSearchWidget::SignalStopChase, &chase, &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    if (m_pLogSearchObject->StartSearch(m_searchParam))
        chase.exec();
}

void CLogSearchWidget::OnDoLogInfoSearchWork()
{
    CLogManager::LogSearchDataList entries;
    // Total and page go into members, which the page bar and the export check use later.
    CLogManager::Instance().GetLogSearchResult(entries, m_nTotal, m_nPage);
    // The table of the searched category is emptied, which need not be the one the pager shows
    // now.
    CorvelGUIToolkit::CTreeViewModel* shown = m_searchParam.logKind == tessel::Log::OperationLog
                                                  ? static_cast<CorvelGUIToolkit::CTreeViewModel*>(m_pOperateModel)
                                                  : m_pSystemModel;
    shown->removeRows(0, shown->rowCount());
    // With no results the busy dialog is closed here, because the early return skips the emit at
    // the end.
    if (m_nTotal == 0) {
        emit SignalStopChase();
        ShowNotice(tr("There is no available results."));
        return;
    }

    QList<CorvelGUIToolkit::CTreeViewItem*> operations;
    QList<CorvelGUIToolkit::CTreeViewItem*> systems;
    // Null entries are skipped; type 4 becomes an operation row and type 6 a system row, each cast
    // to its own data class; other types are dropped.
    for (const auto& entry : entries) {
        if (!entry)
            continue;
        if (entry->GetLogType() == 4)
            operations.append(CLogSearchOperateResultModel::CreateRow(
                static_cast<const CParkingLotOperationLogSearchData&>(*entry).m_data));
        else if (entry->GetLogType() == 6)
            systems.append(
                CLogSearchSystemResultModel::CreateRow(static_cast<const CParkingLogSystemLogSearchData&>(*entry).m_data));
    }
    CMutiPageWidget* pager = m_pUi->m_pWidgetResult;
    // One insertion per table: rows keep the list's order at the next indexes.
    if (!operations.isEmpty()) {
        pager->SetModel(m_pOperateModel);
        pager->AddItems(operations);
    }
    if (!systems.isEmpty()) {
        pager->SetModel(m_pSystemModel);
        pager->AddItems(systems);
    }
    // Sort and page info change only when a row was added; e.g. a total of 57 whose entries are
    // all of other types leaves the page bar as it was.
    if (!operations.isEmpty() || !systems.isEmpty()) {
        pager->GetTreeView()->ReSort();
        pager->OnUpdatePageInfo(m_nTotal, m_nPage);
    }
    emit SignalStopChase();
}

void CLogSearchWidget::OnShowLogSeachError(int code)
{
    // Failure path: the table is cleared, the notice carries the server's error text, and the busy
    // dialog closes.
    m_pUi->m_pWidgetResult->Clear();
    ShowNotice(tr("Log search failed.") + ErrorText(code));
    emit SignalStopChase();
}

void CLogSearchWidget::OnPageChanged()
{
    // Only the page changes; the other values are those of the last accepted search, so edits made
    // since then in the condition widget are not applied.
    m_searchParam.page = m_pUi->m_pWidgetResult->GetCurrentPage();
    // Dropped while the previous search runs.
    m_pLogSearchObject->StartSearch(m_searchParam);
}

void CLogSearchWidget::OnSizePerPageChanged(int index)
{
    CMutiPageWidget* pager = m_pUi->m_pWidgetResult;
    CFilterTreeViewEx* view = pager->GetTreeView();
    // The item data of the box is the page size; OnSizeChangedReSearch treats the value 0 as the
    // adaptive choice.
    view->SetItemsPerPage(pager->GetItemPerPageComboBox()->itemData(index).toInt());
    // Page 1, because the old page may not exist at the new size: e.g. 150 entries reach page 5 at
    // 20 a page but only page 2 at 100.
    m_searchParam.page = 1;
    m_searchParam.pageSize = view->GetItemsPerPage();
    m_pLogSearchObject->StartSearch(m_searchParam);
}

bool CLogSearchWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->m_pWidgetResult && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Only a height change starts the timer; a resize of width alone is ignored.
        if (resize->size().height() != resize->oldSize().height())
            m_pReSearchTimer->start(1);
    }
    return CWorkWidget::eventFilter(watched, event);
}

void CLogSearchWidget::OnSizeChangedReSearch()
{
    CMutiPageWidget* pager = m_pUi->m_pWidgetResult;
    const bool adaptive = pager->GetItemPerPageComboBox()->currentData().toInt() == 0;
    // Searches again only when rows are shown, the adaptive size is chosen, and the view's
    // per-page count differs from the last search's; e.g. a view now fitting 25 rows after a
    // search with 20 searches again.
    if (pager->GetRecordCount() == 0 || !adaptive || pager->GetTreeView()->GetItemsPerPage() == m_searchParam.pageSize)
        return;
    OnSearchBtnClicked();
}

void CLogSearchWidget::OnLogTypeChanged(tessel::Log::LogCategory category)
{
    CMutiPageWidget* pager = m_pUi->m_pWidgetResult;
    CFilterTreeViewEx* view = pager->GetTreeView();
    // After the model is switched, the widths are set column by column for the category's column
    // count, and a new search runs at once.
    if (category == tessel::Log::OperationLog) {
        pager->SetModel(m_pOperateModel);
        int column = 0;
        for (int width : {210, 170, 180, 270})
            view->setColumnWidth(column++, width);
    } else {
        pager->SetModel(m_pSystemModel);
        int column = 0;
        for (int width : {210, 170, 280, 271, 223})
            view->setColumnWidth(column++, width);
    }
    OnSearchBtnClicked();
}

void CLogSearchWidget::OnUpdateAfterSwitchUser()
{
    // After a user switch the panel, table and conditions return to their defaults, and the export
    // button follows the new user's right.
    m_pUi->m_pWidgetCondition->ShowSearchCondition();
    m_pUi->m_pWidgetResult->Clear();
    m_pCondition->ResetSearchConditions();
    m_pUi->m_pWidgetCondition->SetExportVisible(CPublicClientController::CheckOtherOperRight(kLogExportRight, this, 0));
}

void CLogSearchWidget::OnClearData()
{
    m_pOperateModel->removeRows(0, m_pOperateModel->rowCount());
    m_pSystemModel->removeRows(0, m_pSystemModel->rowCount());
}

void CLogSearchWidget::OnBackupBtnClicked()
{
    // CheckExport weighs the shown record count against the server total; only Ok goes on to the
    // folder choice.
    switch (LogSearchRules::CheckExport(m_pUi->m_pWidgetResult->GetRecordCount(), m_nTotal)) {
    case LogSearchRules::Export::NoLog: ShowNotice(tr("No log to backup.")); return;
    case LogSearchRules::Export::TooMany:
        ShowNotice(tr("Backup items can't more than %1. Please search again")
                       .arg(QString::number(LogSearchRules::kMaxExportEntries)));
        return;
    case LogSearchRules::Export::Ok: break;
    }
    OnBackUp();
}

void CLogSearchWidget::OnBackUp()
{
    // Starts at the last chosen folder, otherwise at the toolkit's target path, which is created
    // if missing.
    QString start = m_strBackupDir;
    if (start.isEmpty()) {
        start = CorvelGUIToolkit::GetTargetPath();
        if (!QDir().mkpath(start)) {
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("Create folder failed."), this);
            return;
        }
    }
    const QString chosen = CorvelGUIToolkit::CFileDialog::GetExistingDirectory(
        this, tr("Directory"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled folder dialog returns an empty path and ends the export.
    if (chosen.isEmpty())
        return;
    // Kept for the next export, which opens there.
    m_strBackupDir = LogSearchRules::ExportFolder(chosen);

    CBackupLogSearchObject* backup = BackupObject();
    backup->ClearRowItems();
    // The export repeats the last search as a single page holding the whole total, e.g. 3200
    // entries fetched as page 1 of size 3200.
    m_backupParam = m_searchParam;
    m_backupParam.page = 1;
    m_backupParam.pageSize = m_nTotal;

    CorvelGUIToolkit::CChaseDialog chase(this, QLatin1String(kLoadingPicture), tr("Processing..."));
    connect(backup, &CBackupLogSearchObject::SignalStopChase, &chase,
            &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    // This dialog is closed by the backup object's own SignalStopChase, not the widget's.
    if (backup->StartSearch(m_backupParam))
        chase.exec();
}

CBackupLogSearchObject* CLogSearchWidget::BackupObject()
{
    // Made once and kept; the connections are set up only at creation, so they are never doubled.
    if (!m_pBackup) {
        m_pBackup = CBackupLogSearchObject::CreateInstance(this);
        connect(m_pBackup, &CBackupLogSearchObject::SignalLogBackupSearchFinished, this,
                &CLogSearchWidget::OnShowBackupProgress);
        connect(m_pBackup, &CBackupLogSearchObject::SignalLogBackupSearchFail, this,
                &CLogSearchWidget::OnShowLogBackupError);
    }
    return m_pBackup;
}

void CLogSearchWidget::OnShowBackupProgress()
{
    // The progress bar and its progress and finish connections are made on the first export and
    // reused after that.
    if (!m_pProgressBar) {
        m_pProgressBar = new CBackupProgressBar(this);
        connect(m_pProgressBar, &CBackupProgressBar::SignalStopBackup, this, &CLogSearchWidget::OnStopBackup);
        connect(m_pBackup, &CBackupLogSearchObject::SignalUpdataProgress, m_pProgressBar,
                &CBackupProgressBar::UpdateState);
        connect(m_pBackup, &CBackupLogSearchObject::SignalBacupFinished, this, &CLogSearchWidget::OnAutoStopBackup);
    }
    // A refused StartBackup is tidied up as a cancel would be.
    if (m_pBackup->StartBackup(m_strBackupDir, m_backupParam.logKind))
        m_pProgressBar->exec();
    else
        OnStopBackup();
}

void CLogSearchWidget::OnShowLogBackupError(int code)
{
    // The failure notice carries the server's error text and is also added as an event.
    CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("Export failed.") + ErrorText(code), this);
    emit SignalStopChase();
}

void CLogSearchWidget::OnAutoStopBackup(bool done)
{
    // A notice shows only while the progress bar exists; a shortfall text from the backup object
    // takes the place of the success or cancel notice.
    if (m_pProgressBar) {
        const QString shortfall = m_pBackup ? m_pBackup->Shortfall() : QString();
        if (!shortfall.isEmpty())
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(shortfall, this);
        else
            ShowNotice(done ? tr("Export successful.") : tr("Cancel"));
        m_pProgressBar->hide();
    }
    // Export is enabled again in every case.
    m_pUi->m_pWidgetCondition->SetExportEnabled(true);
}

void CLogSearchWidget::OnStopBackup()
{
    // Stops the backup of the log kind that was being exported.
    if (m_pBackup)
        m_pBackup->StopBackup(m_backupParam.logKind);
    m_pUi->m_pWidgetCondition->SetExportEnabled(true);
    if (m_pProgressBar)
        m_pProgressBar->hide();
}

void CLogSearchWidget::ShowNotice(const QString& text)
{
    // Shows a page notice at the screen's bottom right; the folder-creation and export-failure
    // messages use ShowInfoAtRightBottomANDAddEvent instead.
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, this, false);
}

} // namespace ParkingLot
