/*
 * Runs the record search page. The plate form (mode 0, parking-lot passages) or the recognition
 * form (mode 1) yields a query, and StartFetch hands it to the search controller while a modal
 * waiting dialog runs. The controller's finish signal reaches OnShowSearchResult, which rebuilds
 * the page's rows with PLSearchRows, shows them in one of three table models and starts the
 * thumbnail download. A fetch ends only in OnShowSearchResultWithImage; until then m_bFetching
 * turns page changes away and m_bSearchPending holds a new search back. A row click fills the
 * detail panel from cell 0's roles and downloads its pictures, and the export copies the checked
 * rows to the export object.
 */
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"

#include "ui_PLSearchWidget.h"

#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"
#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/ParkingLot/PLSearch/PLSearchControllor.h"
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloaderEx.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogStruct.h"
#include "ui/ParkingLot/PLSearch/ANPRSearchConditionWidget.h"
#include "ui/ParkingLot/PLSearch/PLRecordRole.h"
#include "ui/ParkingLot/PLSearch/PLSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PLSearchRows.h"
#include "ui/ParkingLot/PLSearch/ParkingDurationSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PlateRecgnitionSearchResultModel.h"
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"
#include "ui/ParkingLot/Public/Backup/BackupOptionWidget.h"
#include "ui/ParkingLot/Public/Backup/BackupProgressBar.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FileDialog.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <Plinth/Assert.h>

#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <list>

// The export reads the rows' roles: one contract.
static_assert(ParkingLot::CBackupVehicleInfoObject::RoleRecordKey == ParkingLot::PLRecordRole::RecordId &&
                  ParkingLot::CBackupVehicleInfoObject::RoleParkingDuration == ParkingLot::PLRecordRole::ParkingDuration &&
                  ParkingLot::CBackupVehicleInfoObject::RolePlatePictureName ==
                      ParkingLot::PLRecordRole::PlatePictureName &&
                  ParkingLot::CBackupVehicleInfoObject::RoleRecordKind == ParkingLot::PLRecordRole::RecordKind,
              "record roles");

namespace ParkingLot {

namespace {

constexpr int kCentralServerModule = 100;
constexpr int kSelectNone = 30001; // a recognition search that matched nothing
// The operation right checked in ResetConditions; without it the export button is hidden.
constexpr int kExportRight = 80009;
constexpr int kDetailWidth = 460;
// Every plate thumbnail is scaled to this size, ignoring aspect, and rows are made 4 pixels taller
// than it.
const QSize kThumbnailSize(132, 28);
const char kLoadingPicture[] = ":/ParkingLot/Images/ParkingLot/Loading.gif";

// Cleared by the first resize of a record search pager the program handles.
bool g_bFirstResize = true;

QString Local(const std::string& text)
{
    return CorvelGUIToolkit::ConvertToUnicode(text);
}

std::string Local(const QString& text)
{
    return CorvelGUIToolkit::ConvertFromUnicode(text);
}

// Today at 23:59:59 local time. It is the default end of both search forms and what
// OnUpdateSearchTime compares an edited end against.
QDateTime TodaysEnd()
{
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59));
}

QString Role(const QModelIndex& cell, int role)
{
    return cell.data(role).toString();
}

// The pictures a picture cache handed out, as bytes by address.
QMap<QString, QByteArray> Bytes(const CImageDownloaderEx<100>::ImageMap& images)
{
    // Entries with null data or zero length are left out, so callers treat them like pictures not
    // yet downloaded. QByteArray copies the bytes, and the keys become Unicode so they match the
    // PlatePictureUrl role texts.
    QMap<QString, QByteArray> bytes;
    for (const auto& image : images) {
        if (image.second.pData && image.second.nDataLen > 0)
            bytes.insert(Local(image.first),
                         QByteArray(image.second.pData, static_cast<int>(image.second.nDataLen)));
    }
    return bytes;
}

} // namespace

CPLSearchWidget::CPLSearchWidget(QWidget* parent)
    : CWorkWidget(parent),
      m_pUi(new Ui::PLSearchWidget),
      m_pReSearchTimer(new QTimer(this)),
      m_pThumbnailDownloader(std::make_unique<CImageDownloaderEx<100>>())
{
    m_pUi->setupUi(this);
    m_pPager = m_pUi->m_pShowPlateLogWidget;
    CToolMenuWidget* tools = m_pUi->m_pToolMenu;
    // Nothing searched yet.
    m_query.nPage = 0;
    // With page size 0 stored, OnSizeChangedReSearch sees any positive adaptive page size as a
    // change.
    m_query.nPageSize = 0;
    m_defaultThumbnail = CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/chepai_default.png"))
                             .scaled(kThumbnailSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    m_pPlateCondition = new CPlateSearchConditionWidget(this);
    m_pANPRCondition = new CANPRSearchConditionWidget(this);
    tools->AddBottomWidget(m_pPlateCondition);
    tools->AddBottomWidget(m_pANPRCondition);
    m_pANPRCondition->hide();
    m_pPlateCondition->show();
    // The parking-lot mode is the starting mode: its form shows, and its button gets the selected
    // style name.
    SetModeButtonNames(true);

    tools->SetExportClearMode();
    tools->HideSearchCondition(true);

    m_pEntranceExitModel = new CPLSearchResultModel(this);
    m_pDurationModel = new CParkingDurationSearchResultModel(this);
    m_pRecognitionModel = new CPlateRecgnitionSearchResultModel(this);
    CFilterTreeViewEx* view = m_pPager->GetTreeView();
    // Rows as high as the plate thumbnails.
    view->SetMinimumRowHeight(kThumbnailSize.height() + 4);
    // The entrance and exit table shows first. Its passing time column, mapped for the current
    // country setting, is the starting descending sort column.
    ShowEmptyModel(m_pEntranceExitModel);
    view->setSortingEnabled(true);
    view->header()->setSortIndicatorShown(true);
    view->header()->setSortIndicator(m_pEntranceExitModel->MapColumn(CPLSearchResultModel::PassingTimeColumn),
                                     Qt::DescendingOrder);
    // Every page comes from the server; the pager only says which.
    m_pPager->SetLocalPagingEnabled(false);

    // Data 0 is "adaptive". eventFilter starts a new search on resizes only in that setting.
    m_pPager->SetItemPerPageList(
        {{0, tr("adaptive")}, {30, QStringLiteral("30")}, {50, QStringLiteral("50")}, {100, QStringLiteral("100")}});

    if (!m_pSearchController)
        m_pSearchController = new CPLSearchControllor(this);
    connect(m_pSearchController, &CPLSearchControllor::SignalSearchFinished, this,
            &CPLSearchWidget::OnShowSearchResult);
    // On the downloader's thread, or at once when nothing is left to fetch.
    m_pThumbnailDownloader->SetCallback([this](const CImageDownloaderObserver::Param& param) {
        if (param.nState == 3)
            emit SignalImageFinish();
    });
    // Both ends are this object. From the downloader's thread, Qt queues the signal onto the GUI
    // thread; when it is emitted on the GUI thread, the slot runs at once, inside StartDownload.
    connect(this, &CPLSearchWidget::SignalImageFinish, this, &CPLSearchWidget::OnShowSearchResultWithImage);
    connect(m_pUi->m_pBtnParkingLotSearch, &QToolButton::clicked, this, &CPLSearchWidget::OnSwitchToParkingLotSearch);
    connect(m_pUi->m_pBtnVUZISearch, &QToolButton::clicked, this, &CPLSearchWidget::OnSwitchToVUZISearch);
    if (!m_pImageController)
        m_pImageController = new CPLImageDownLoadControllor(this);
    connect(m_pImageController, &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
            &CPLSearchWidget::OnGetPLDetailImage);

    ResetConditions();

    QComboBox* perPage = m_pPager->GetItemPerPageComboBox();
    // Removes every receiver of the view's page reset and of the per-page box's index changes, the
    // pager's own included. From here only OnSizePerPageChanged reacts to the box, and page resets
    // reach nobody.
    disconnect(view, &CFilterTreeViewEx::SignalPageReset, nullptr, nullptr);
    disconnect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(perPage, qOverload<int>(&QComboBox::currentIndexChanged), this, &CPLSearchWidget::OnSizePerPageChanged);
    connect(m_pPager, &CMutiPageWidget::SignalPageChanged, this, &CPLSearchWidget::OnPageChanged);

    // Each resize restarts the timer, so resizes that arrive before it fires lead to a single
    // re-search check.
    m_pReSearchTimer->setSingleShot(true);
    connect(m_pReSearchTimer, &QTimer::timeout, this, &CPLSearchWidget::OnSizeChangedReSearch);
    connect(view, &CFilterTreeViewEx::SignalClicked, this, &CPLSearchWidget::OnItemClicked);
    // eventFilter acts only on the pager's resizes; the tool menu's events pass straight to the
    // base class.
    m_pPager->installEventFilter(this);
    tools->installEventFilter(this);

    connect(tools, &CToolMenuWidget::SignalExportRecord, this, &CPLSearchWidget::OnShowBackupContext);
    connect(tools, &CToolMenuWidget::SignalToolMenuShown, this, &CPLSearchWidget::OnUpdateTimeWhenWidgetShown);
    connect(m_pPlateCondition, &CPlateSearchConditionWidget::SingalSearchClicked, this,
            &CPLSearchWidget::OnSearchBtnClicked);
    connect(m_pANPRCondition, &CANPRSearchConditionWidget::SingalSearchClicked, this,
            &CPLSearchWidget::OnSearchBtnClicked);
    connect(m_pPlateCondition, &CPlateSearchConditionWidget::SignalDateTimeChanged, this,
            &CPLSearchWidget::OnUpdateSearchTime);
    connect(m_pANPRCondition, &CANPRSearchConditionWidget::SignalDateTimeChanged, this,
            &CPLSearchWidget::OnUpdateSearchTime);
    connect(m_pPlateCondition, &CPlateSearchConditionWidget::SignalChangeModel, this,
            &CPLSearchWidget::OnChangeSearchResultModel);
    connect(this, &CPLSearchWidget::SignalClearData, m_pPlateCondition, &CPlateSearchConditionWidget::OnClearData);
    connect(this, &CPLSearchWidget::SignalClearData, m_pANPRCondition, &CANPRSearchConditionWidget::OnClearData);
    connect(m_pUi->m_pDetailVehicleInfoObj, &CDetailVehicleInfoWidget::SignalLicensePlateChanged, this,
            &CPLSearchWidget::OnLicensePlateChanged);
    connect(m_pUi->m_pBtnShrink, &QPushButton::clicked, this, &CPLSearchWidget::OnShrinkBtnClicked);

    m_pUi->m_pDetailVehicleInfoObj->ClearData();
    ApplyDetailHidden();
    // Creates the export object ahead of the first export. The destructor resets whichever
    // instance exists then.
    CBackupVehicleInfoObject::CreateInstance(this);
}

CPLSearchWidget::~CPLSearchWidget()
{
    if (CBackupVehicleInfoObject* backup = CBackupVehicleInfoObject::Instance())
        backup->Reset();
    // The downloader is stopped and released while the widget still exists, because its callback
    // emits a signal of this widget.
    m_pThumbnailDownloader->StopDownload();
    m_pThumbnailDownloader.reset();
    delete m_pUi;
}

bool CPLSearchWidget::IsDetailBusy() const
{
    return m_pUi->m_pDetailVehicleInfoObj->IsBusy();
}

void CPLSearchWidget::StopDetail()
{
    m_pUi->m_pDetailVehicleInfoObj->Stop();
}

void CPLSearchWidget::SetModeButtonNames(bool parkingLot)
{
    QToolButton* lots = m_pUi->m_pBtnParkingLotSearch;
    QToolButton* vuzi = m_pUi->m_pBtnVUZISearch;
    // The style sheet picks the buttons by object name. A new name takes effect only after the
    // style is unpolished and polished again, which the loop below does for both buttons.
    lots->setObjectName(parkingLot ? QStringLiteral("m_pBtnParkingLotSearch")
                                   : QStringLiteral("m_pBtnParkingLotSearchUnsel"));
    vuzi->setObjectName(parkingLot ? QStringLiteral("m_pBtnVUZISearchUnSel") : QStringLiteral("m_pBtnVUZISearch"));
    for (QToolButton* button : {lots, vuzi}) {
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

CorvelGUIToolkit::CTreeViewModel* CPLSearchWidget::ShownModel() const
{
    // Mode 1 always shows the recognition table; mode 0 shows the table the plate form chose.
    if (m_nMode == 1)
        return m_pRecognitionModel;
    return m_bEntranceExit ? static_cast<CorvelGUIToolkit::CTreeViewModel*>(m_pEntranceExitModel) : m_pDurationModel;
}

int CPLSearchWidget::TimeColumn(bool recognition) const
{
    if (recognition)
        return CPlateRecgnitionSearchResultModel::TimeColumn;
    // Parking-lot time columns go through MapColumn. Without the country column, the entrance and
    // exit table's passing time column 9 is view 8.
    return m_bEntranceExit ? m_pEntranceExitModel->MapColumn(CPLSearchResultModel::PassingTimeColumn)
                           : m_pDurationModel->MapColumn(CParkingDurationSearchResultModel::ExitTimeColumn);
}

void CPLSearchWidget::ShowEmptyModel(CorvelGUIToolkit::CTreeViewModel* model)
{
    m_pPager->SetModel(model);
    // An empty row in and out again lays the new header out.
    model->insertRows(0, 1);
    model->removeRows(0, 1);
}

void CPLSearchWidget::ClearPageRows()
{
    // Only the list is emptied; no row is deleted here.
    m_pageRows.clear();
}

void CPLSearchWidget::OnSwitchToParkingLotSearch()
{
    // The mode is set first, because the search that OnChangeSearchResultModel starts reads it in
    // GetSearchConditions.
    m_nMode = 0;
    m_pANPRCondition->hide();
    m_pPlateCondition->show();
    SetModeButtonNames(true);
    OnChangeSearchResultModel(m_pPlateCondition->IsPLMode());
}

void CPLSearchWidget::OnSwitchToVUZISearch()
{
    m_nMode = 1;
    m_pPlateCondition->hide();
    m_pANPRCondition->show();
    SetModeButtonNames(false);
    // The recognition model always gets the empty-row layout. The search at the end runs with the
    // form's current conditions.
    ShowEmptyModel(m_pRecognitionModel);
    CFilterTreeViewEx* view = m_pPager->GetTreeView();
    // The view keeps the widths of the table before; this one has its own.
    for (int column = 0; column < m_pRecognitionModel->columnCount(); ++column)
        view->setColumnWidth(column, m_pRecognitionModel->headerData(column, Qt::Horizontal,
                                                                     CorvelGUIToolkit::HeaderWidthRole)
                                         .toInt());
    view->header()->setSortIndicator(CPlateRecgnitionSearchResultModel::TimeColumn, Qt::DescendingOrder);
    OnSearchBtnClicked();
}

void CPLSearchWidget::OnChangeSearchResultModel(bool entranceExit)
{
    // The entrance and exit model is set directly; only the duration table goes through
    // ShowEmptyModel.
    if (entranceExit)
        m_pPager->SetModel(m_pEntranceExitModel);
    else
        ShowEmptyModel(m_pDurationModel);
    CFilterTreeViewEx* view = m_pPager->GetTreeView();
    int column = 0;
    // Both parking-lot tables get the same ten widths on view columns 0 to 9, whatever the model's
    // column count.
    for (int width : {50, 150, 120, 120, 100, 160, 80, 90, 144, 80})
        view->setColumnWidth(column++, width);
    // Set before TimeColumn, which reads it to pick this table's time column.
    m_bEntranceExit = entranceExit;
    view->header()->setSortIndicator(TimeColumn(false), Qt::DescendingOrder);
    OnSearchBtnClicked();
}

bool CPLSearchWidget::GetSearchConditions(PLLogQueryStruct& query)
{
    // A fresh query, so no field of an earlier search carries over. On refusal, `query` is left as
    // it was.
    PLLogQueryStruct fresh;
    const bool accepted = m_nMode == 1 ? m_pANPRCondition->GetSearchCondition(fresh)
                                       : m_pPlateCondition->GetSearchCondition(fresh);
    if (!accepted)
        return false;
    // The searcher sends the passage type; the form fills the direction.
    fresh.nPassageType = fresh.nQueryExtra;
    // Page and size come from the pager; OnSearchBtnClicked overrides the page with 1.
    fresh.nPage = m_pPager->GetCurrentPage();
    fresh.nPageSize = m_pPager->GetItemsPerPage();
    query = fresh;
    return true;
}

void CPLSearchWidget::OnSearchBtnClicked()
{
    // An unedited end time is moved to today's end before the forms are read. A page left open
    // past midnight therefore still searches up to the current day's end.
    OnUpdateTimeWhenWidgetShown();
    PLLogQueryStruct query;
    if (!GetSearchConditions(query))
        return;
    m_bSearchStarted = true;
    query.nPage = 1;
    m_query = query;
    m_detail = DetailVehicleInfoStruct();
    // With the last click cleared, OnItemClicked shows the first row of the new result even when
    // its index equals the old one.
    m_lastClicked = QPersistentModelIndex();
    StartFetch(true);
}

void CPLSearchWidget::StartFetch(bool newSearch)
{
    // After ResetConditions, nothing is fetched until a search has been accepted again.
    if (!m_bSearchStarted)
        return;
    if (m_bFetching) {
        // The stored query runs once the fetch on display has ended.
        if (newSearch)
            m_bSearchPending = true;
        return;
    }
    // The fetch runs from here until OnShowSearchResultWithImage clears the flag: the search, its
    // result and the thumbnails of its page.
    m_bFetching = true;
    m_bSearchPending = false;
    // The previous page's thumbnail job stops before the new search replaces the rows it fills.
    m_pThumbnailDownloader->StopDownload();

    // The page may go while the dialog runs (its parent takes the dialog along).
    QPointer<CorvelGUIToolkit::CChaseDialog> chase =
        new CorvelGUIToolkit::CChaseDialog(this, QLatin1String(kLoadingPicture), tr("Processing..."));
    connect(this, &CPLSearchWidget::SignalStopChase, chase.data(),
            &CorvelGUIToolkit::CChaseDialog::OnImmediatelyStopChase);
    // exec runs its own event loop. The controller's SignalSearchFinished arrives inside it, and
    // OnShowSearchResult ends it through SignalStopChase.
    if (m_pSearchController && m_pSearchController->StartSearch(m_query)) {
        chase->exec();
    } else {
        // Refused (its last error says why): nothing is fetched, nothing is pending.
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(
            tr("Search failed.") + CErrorInfoMgr::Instance()->GetErrorInfo(), this);
        m_bFetching = false;
    }
    // Deleting through the guarded pointer covers both outcomes; if the dialog already went with
    // its parent, the pointer is null and the delete does nothing.
    delete chase.data();
}

void CPLSearchWidget::OnShowSearchResult(int module, int code)
{
    std::vector<PLLogStruct> records;
    int total = 0;
    int page = 0;
    if (m_pSearchController)
        m_pSearchController->GetSearchResult(records, total, page);
    // The central server answers a recognition search that matched nothing
    // with "nothing selected": an empty result, not a failure.
    const bool nothingFound = module == kCentralServerModule && code == kSelectNone;
    if (nothingFound) {
        records.clear();
        total = 0;
        page = m_query.nPage;
    }

    // Everything of the previous page goes first: the row list, all three models, the pager and
    // the detail panel.
    ClearPageRows();
    for (CorvelGUIToolkit::CTreeViewModel* model :
         {static_cast<CorvelGUIToolkit::CTreeViewModel*>(m_pEntranceExitModel),
          static_cast<CorvelGUIToolkit::CTreeViewModel*>(m_pDurationModel),
          static_cast<CorvelGUIToolkit::CTreeViewModel*>(m_pRecognitionModel)})
        model->Clear();
    m_pPager->Clear();
    m_pUi->m_pDetailVehicleInfoObj->ClearData();
    if (total == 0)
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("There is no available results."), this,
                                                                       false);

    bool recognition = false;
    CorvelGUIToolkit::CTreeViewModel* target = nullptr;
    QList<CorvelGUIToolkit::CTreeViewItem*> rows;
    rows.reserve(static_cast<int>(records.size()));
    // Each record gets its row from BuildRow. The pager switches model whenever a record's table
    // differs from the last one, so after the loop it shows the last record's model and receives
    // all rows.
    for (const PLLogStruct& record : records) {
        rows.append(PLSearchRows::BuildRow(record, m_bEntranceExit, this));
        CorvelGUIToolkit::CTreeViewModel* fits = record.nSourceKind == 1
                                                      ? m_pRecognitionModel
                                                      : m_bEntranceExit ? static_cast<CorvelGUIToolkit::CTreeViewModel*>(
                                                                              m_pEntranceExitModel)
                                                                        : m_pDurationModel;
        // True if any record is a recognition; this picks the time column to sort by.
        recognition = recognition || record.nSourceKind == 1;
        if (fits != target) {
            target = fits;
            m_pPager->SetModel(target);
        }
    }
    // m_pageRows keeps this page's rows for thumbnails, plate edits and the export. With no
    // records, the pager keeps the model it had.
    m_pageRows = rows;
    if (!rows.isEmpty())
        m_pPager->AddItems(rows);

    // Thumbnails start only once the rows are in the pager, because PlaceThumbnails writes into
    // those rows.
    OnStartDownPlateImage();

    CFilterTreeViewEx* view = m_pPager->GetTreeView();
    if (QAbstractItemModel* shown = view->model()) {
        // The first row becomes current, and its record fills the detail panel.
        view->setCurrentIndex(shown->index(0, 0));
        OnItemClicked(view->currentIndex());
    }
    view->SortByColumn(TimeColumn(recognition), Qt::DescendingOrder);

    // The failure notice comes only for a nonzero code other than the empty recognition answer;
    // any rows received still show.
    if (code != 0 && !nothingFound)
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(
            tr("Search failed.") + CErrorInfoMgr::Instance()->GetErrorInfoByCode(module, code), this);

    // Kept so OnPageChanged can put the pager back when it turns a page change away during a
    // fetch.
    m_nShownTotal = total;
    m_nShownPage = page;
    m_pPager->OnUpdatePageInfo(total, page);
    // Ends the waiting dialog's exec in StartFetch. m_bFetching stays set until the thumbnails are
    // done.
    emit SignalStopChase();
}

void CPLSearchWidget::OnStartDownPlateImage()
{
    // Collects the address of each row on this page that has a plate picture, recognitions
    // included. The list is kept for GetImages when the job ends.
    m_thumbnailUrls.clear();
    for (const CorvelGUIToolkit::CTreeViewItem* row : qAsConst(m_pageRows)) {
        const QString url = row->Data(0, PLRecordRole::PlatePictureUrl).toString();
        if (!url.isEmpty())
            m_thumbnailUrls.push_back(Local(url));
    }
    m_thumbnails.clear();
    CImageDownloaderEx<100>::ImageMap images;
    // The downloader gets a copy, so m_thumbnailUrls stays as built whatever the downloader does
    // with its list.
    std::vector<std::string> pending = m_thumbnailUrls;
    const bool started = m_pThumbnailDownloader->StartDownload(images, pending);
    // Pictures handed out at once are placed now. Every other passage row gets the default
    // thumbnail until the job ends.
    PlaceThumbnails(Bytes(images), true);
    // A refused job never reports its end; the fetch must still end.
    if (!started)
        QMetaObject::invokeMethod(this, &CPLSearchWidget::OnShowSearchResultWithImage, Qt::QueuedConnection);
}

void CPLSearchWidget::PlaceThumbnails(const QMap<QString, QByteArray>& images, bool fallback)
{
    for (CorvelGUIToolkit::CTreeViewItem* row : qAsConst(m_pageRows)) {
        // The recognition table has no picture column.
        if (row->Data(0, PLRecordRole::RecordKind).toInt() == 1)
            break;
        QPixmap thumbnail;
        const auto found = images.constFind(row->Data(0, PLRecordRole::PlatePictureUrl).toString());
        // A found picture that fails to decode counts as missing: it gets the default on the first
        // pass and is left unchanged on the second.
        if (found != images.constEnd() && thumbnail.loadFromData(found.value()))
            thumbnail = thumbnail.scaled(kThumbnailSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        else if (fallback)
            thumbnail = m_defaultThumbnail;
        else
            continue;
        // Logical column 1 is view column 1 with or without the country column, so no mapping is
        // needed.
        row->SetData(CPLSearchResultModel::PlatePictureColumn, thumbnail, CorvelGUIToolkit::ItemPixmapRole);
    }
    // The bytes are kept by address, so the detail panel can show a plate picture without
    // downloading it again.
    for (auto it = images.constBegin(); it != images.constEnd(); ++it)
        m_thumbnails.insert(it.key(), it.value());
    m_pPager->GetTreeView()->viewport()->update();
}

void CPLSearchWidget::OnShowSearchResultWithImage()
{
    CImageDownloaderEx<100>::ImageMap images;
    // Reads every address of the page again. Pictures still missing keep what the first pass
    // placed.
    m_pThumbnailDownloader->GetImages(images, m_thumbnailUrls);
    PlaceThumbnails(Bytes(images), false);
    m_pPager->update();
    // The fetch ends here, not in OnShowSearchResult, so page changes stay turned away until the
    // thumbnails are in.
    m_bFetching = false;
    if (m_bSearchPending) {
        m_bSearchPending = false;
        // Not from inside the fetch that ends here (its waiting dialog may
        // still be open when nothing had to be downloaded).
        QTimer::singleShot(0, this, [this] { StartFetch(true); });
    }
}

void CPLSearchWidget::OnPageChanged()
{
    if (m_bFetching) {
        // Ignored: the pager goes back to the page on display.
        m_pPager->OnUpdatePageInfo(m_nShownTotal, m_nShownPage);
        return;
    }
    // A page change reuses the stored query, so form edits made since the last search apply only
    // with a new search. The page size comes from the view.
    m_query.nPage = m_pPager->GetCurrentPage();
    m_query.nPageSize = m_pPager->GetTreeView()->GetItemsPerPage();
    StartFetch(false);
}

void CPLSearchWidget::OnSizePerPageChanged(int index)
{
    // The box's data is the page size, 0 for adaptive. Any change of page size starts a new search
    // from page 1 rather than refetching the page.
    const int rows = m_pPager->GetItemPerPageComboBox()->itemData(index).toInt();
    m_pPager->GetTreeView()->SetItemsPerPage(rows);
    OnSearchBtnClicked();
}

bool CPLSearchWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the visible pager count. In adaptive mode each one restarts the timer,
    // except the first resize handled by any record search page, which passes without a search.
    if (watched == m_pPager && event->type() == QEvent::Resize && m_pPager->isVisible()) {
        const QComboBox* perPage = m_pPager->GetItemPerPageComboBox();
        const int iIndex = perPage->currentIndex();
        if (PLINTH_ASSERT(iIndex >= 0 && iIndex < perPage->count())) {
            if (perPage->itemData(iIndex).toInt() == 0 && !g_bFirstResize)
                m_pReSearchTimer->start(1);
        }
        // Cleared whatever the mode, so after a later switch to adaptive the next resize
        // re-searches.
        g_bFirstResize = false;
    }
    return CWorkWidget::eventFilter(watched, event);
}

void CPLSearchWidget::OnSizeChangedReSearch()
{
    const bool adaptive = m_pPager->GetItemPerPageComboBox()->currentData().toInt() == 0;
    // Example: the stored query asked for 15 rows and the view now reports 18, so a new search
    // runs. If it reports 15 again, nothing happens.
    if (adaptive && m_pPager->GetTreeView()->GetItemsPerPage() != m_query.nPageSize)
        OnSearchBtnClicked();
}

void CPLSearchWidget::OnItemClicked(const QModelIndex& /*index*/)
{
    CDetailVehicleInfoWidget* panel = m_pUi->m_pDetailVehicleInfoObj;
    const QModelIndex current = m_pPager->GetTreeView()->currentIndex();
    // Clicking the current row again does not reload the panel or its pictures.
    if (m_lastClicked == current)
        return;
    m_lastClicked = current;
    const QModelIndex cell = current.sibling(current.row(), 0);
    // Only record rows carry a check state in cell 0; any other index clears the panel.
    if (!cell.isValid() || !cell.data(Qt::CheckStateRole).isValid()) {
        panel->ClearData();
        return;
    }
    // Clicking the underlined plate cell unfolds a folded detail panel; other cells leave the
    // panel as it is.
    if (current.data(Qt::FontRole).value<QFont>().underline() && m_bDetailHidden)
        OnShrinkBtnClicked();

    DetailVehicleInfoStruct detail;
    detail.strGuid = Local(Role(cell, PLRecordRole::RecordId));
    detail.strLicensePlate = Local(Role(cell, PLRecordRole::Plate));
    detail.strOwnerName = Local(Role(cell, PLRecordRole::OwnerName));
    detail.strPhone = Local(Role(cell, PLRecordRole::OwnerContact));
    detail.strDepartment = Local(Role(cell, PLRecordRole::OwnerDepartment));
    detail.qstrGender = Role(cell, PLRecordRole::OwnerGender);
    const QDateTime passed = QDateTime::fromString(Role(cell, PLRecordRole::PassTime), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // An empty or malformed pass time gives -1.
    detail.tmPassTime = passed.isValid() ? passed.toSecsSinceEpoch() : -1;

    PLLogQueryStruct query;
    // The kind comes from the form's current search type, not from the row's RecordKind. If the
    // form refuses its conditions, the panel is left unchanged.
    if (!GetSearchConditions(query))
        return;
    detail.nRecordKind = query.nSearchType;
    if (query.nSearchType == 1) {
        detail.qstrCountry = Role(cell, PLRecordRole::Country);
        detail.struRecognition.qstrVehicleColor = Role(cell, PLRecordRole::RecogVehicleColor);
        detail.struRecognition.qstrVehicleType = Role(cell, PLRecordRole::RecogVehicleType);
        detail.struRecognition.qstrVehicleLogo = Role(cell, PLRecordRole::RecogVehicleBrand);
        detail.struRecognition.qstrPlateColor = Role(cell, PLRecordRole::RecogPlateColor);
    } else {
        detail.strParkingLotName = Local(Role(cell, PLRecordRole::ParkingLotName));
        detail.strGatewayName = Local(Role(cell, PLRecordRole::EntranceName));
        detail.nDirection = cell.data(PLRecordRole::Direction).toInt();
        detail.qstrReleaseType = Role(cell, PLRecordRole::ReleaseType);
        detail.qstrVehicleColor = Role(cell, PLRecordRole::VehicleColor);
        detail.qstrCountry = Role(cell, PLRecordRole::Country);
        detail.qstrVehicleListType = Role(cell, PLRecordRole::VehicleListType);
        detail.strChargeAmount = Local(Role(cell, PLRecordRole::Charge));
        detail.strParkingLotId = Local(Role(cell, PLRecordRole::ParkingLotId));
        detail.strGatewayId = Local(Role(cell, PLRecordRole::EntranceId));
    }
    detail.nCameraId = static_cast<int>(cell.data(PLRecordRole::CameraId).toUInt());
    m_detail = detail;
    // The panel shows the texts now; the pictures follow in OnGetPLDetailImage.
    panel->SetDetailVehicleInfo(m_detail, true);

    m_strVehicleUrl = Role(cell, PLRecordRole::VehiclePictureUrl);
    m_strPlateUrl = Role(cell, PLRecordRole::PlatePictureUrl);
    // With both addresses empty, the default pictures show at once and nothing is downloaded. The
    // empty addresses also make a late download signal do nothing.
    if (m_strVehicleUrl.isEmpty() && m_strPlateUrl.isEmpty()) {
        m_detail.pixVehicle =
            CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/ParkingLot/Images/ParkingLotPlugin/matching_default.png"));
        m_detail.pixPlate =
            CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/ParkingLot/Images/ParkingLotPlugin/chepai_default.png"));
        panel->SetDetailVehicleInfo(m_detail, true);
        return;
    }
    // The vehicle address goes first, then the plate address, and only non-empty ones are kept.
    std::list<std::string> urls;
    for (const QString& url : {m_strVehicleUrl, m_strPlateUrl}) {
        if (!url.isEmpty())
            urls.push_back(Local(url));
    }
    if (m_pImageController)
        m_pImageController->StartDownLoad(urls);
}

void CPLSearchWidget::OnGetPLDetailImage()
{
    // Nothing was asked for (a record without pictures, or a cleared page).
    if (!m_pImageController || (m_strVehicleUrl.isEmpty() && m_strPlateUrl.isEmpty()))
        return;
    CInformationMgr* notices = CInformationMgr::Instance();
    const QPixmap defaultVehicle =
        CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/ParkingLot/Images/ParkingLotPlugin/matching_default.png"));
    const QPixmap defaultPlate =
        CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/ParkingLot/Images/ParkingLotPlugin/chepai_default.png"));

    // The picture of an address from the picture controller, or its default with a notice.
    const auto downloaded = [&](const QString& url, const QPixmap& fallback, const QString& undecodable,
                                const QString& missing) {
        ImageData image;
        QPixmap picture;
        // No image or no data gives the "missing" notice, and data QPixmap cannot decode gives the
        // other one. Both return the default picture.
        if (!m_pImageController->GetImage(image, Local(url)) || !image.pData) {
            notices->ShowInformationAtScreenRightBottom(missing, this, false);
            return fallback;
        }
        if (!picture.loadFromData(reinterpret_cast<const uchar*>(image.pData), image.nDataLen)) {
            notices->ShowInformationAtScreenRightBottom(undecodable, this, false);
            return fallback;
        }
        return picture;
    };

    const QPixmap vehicle = downloaded(m_strVehicleUrl, defaultVehicle, tr("Loading the vehicle picture failed."),
                                       tr("Download vehicle image failed."));
    // The plate picture comes from this page's thumbnail bytes first, then from a download in a
    // passage search, and otherwise is the default.
    QPixmap plate;
    const auto cached = m_thumbnails.constFind(m_strPlateUrl);
    if (cached != m_thumbnails.constEnd()) {
        if (!plate.loadFromData(cached.value())) {
            notices->ShowInformationAtScreenRightBottom(tr("Loading the license plate picture failed."), this, false);
            plate = defaultPlate;
        }
    } else if (m_query.nSearchType == 0) {
        // m_query is the last search's query, so its type decides even if the form has changed
        // since.
        plate = downloaded(m_strPlateUrl, defaultPlate, tr("Loading the license plate picture failed."),
                           tr("Download plate image failed."));
    } else {
        // A recognition has no plate picture of its own.
        plate = defaultPlate;
    }
    m_detail.pixVehicle = vehicle;
    m_detail.pixPlate = plate;
    m_pUi->m_pDetailVehicleInfoObj->SetDetailVehicleInfo(m_detail, true);
}

void CPLSearchWidget::OnLicensePlateChanged(QString id, QString plate)
{
    // Only rows of the current page can be found; an id from anywhere else changes nothing.
    const auto found = std::find_if(m_pageRows.cbegin(), m_pageRows.cend(), [&id](const CorvelGUIToolkit::CTreeViewItem* row) {
        return row->Data(0, PLRecordRole::RecordId).toString() == id;
    });
    if (found == m_pageRows.cend())
        return;
    CorvelGUIToolkit::CTreeViewItem* row = *found;
    const bool recognition = row->Data(0, PLRecordRole::RecordKind).toInt() == 1;
    const int column = recognition ? CPlateRecgnitionSearchResultModel::PlateColumn : CPLSearchResultModel::PlateColumn;
    row->SetData(0, plate, PLRecordRole::Plate);
    row->SetData(column, plate, Qt::DisplayRole);
    CorvelGUIToolkit::CTreeViewModel* model = ShownModel();
    // The item's role and cell are updated first. The index is checked to point at this same item
    // before setData, because the row may sit in another model or at another position.
    const QModelIndex cell = model->index(row->Row(), column);
    if (cell.isValid() && model->ItemFromIndex(cell) == row)
        model->setData(cell, plate, Qt::DisplayRole);
    // The panel shows the record again on later pictures and folds.
    if (Local(m_detail.strGuid) == id)
        m_detail.strLicensePlate = Local(plate);
}

void CPLSearchWidget::OnShrinkBtnClicked()
{
    m_bDetailHidden = !m_bDetailHidden;
    ApplyDetailHidden();
}

void CPLSearchWidget::ApplyDetailHidden()
{
    // Folded: the unfold icon shows and the panel frame is hidden. Unfolded: the frame is fixed at
    // 460 pixels and shows m_detail again, so a record chosen while folded appears.
    if (m_bDetailHidden) {
        m_pUi->m_pBtnShrink->setStyleSheet(QStringLiteral(
            "QPushButton {border-image: url(:/ParkingLot/Images/ParkingLot/btn_sidebar_unfold_nor.png);}"
            "QPushButton:hover, QPushButton:pressed"
            " {border-image: url(:/ParkingLot/Images/ParkingLot/btn_sidebar_unfold_pre.png);}"));
        m_pUi->m_frameDetailVehicelInfo->hide();
        return;
    }
    m_pUi->m_pBtnShrink->setStyleSheet(QStringLiteral(
        "QPushButton {border-image: url(:/ParkingLot/Images/ParkingLot/btn_sidebar_fold_nor.png);}"
        "QPushButton:hover, QPushButton:pressed"
        " {border-image: url(:/ParkingLot/Images/ParkingLot/btn_sidebar_fold_pre.png);}"));
    m_pUi->m_frameDetailVehicelInfo->setFixedWidth(kDetailWidth);
    m_pUi->m_frameDetailVehicelInfo->show();
    m_pUi->m_pDetailVehicleInfoObj->SetDetailVehicleInfo(m_detail, true);
}

void CPLSearchWidget::OnUpdateSearchTime(const QDateTime& end)
{
    // An end set back to exactly today's 23:59:59 counts as unedited again and follows the date
    // from then on.
    m_bEndTimeEdited = end != TodaysEnd();
}

void CPLSearchWidget::OnUpdateTimeWhenWidgetShown()
{
    if (m_bEndTimeEdited)
        return;
    const QDateTime end = TodaysEnd();
    // Both forms get the same end, so switching modes keeps their end times in step.
    m_pPlateCondition->UpdateEndTime(end);
    m_pANPRCondition->UpdateEndTime(end);
}

void CPLSearchWidget::OnShowBackupContext()
{
    if (!m_pBackupOption) {
        m_pBackupOption = new CBackupOptionWidget(this);
        connect(m_pBackupOption, &CBackupOptionWidget::SignalStartBackup, this, &CPLSearchWidget::OnStartBackup);
    }
    // The plate picture option is offered only in parking-lot mode.
    m_pBackupOption->SetPlateImageOptionVisible(m_nMode == 0);
    const CToolMenuWidget* tools = m_pUi->m_pToolMenu;
    // Placed 5 pixels below the tool menu: its menu position plus its height.
    m_pBackupOption->move(tools->GetMenuPosition() + QPoint(0, tools->GetHeight() + 5));
    m_pBackupOption->show();
}

void CPLSearchWidget::OnStartBackup(bool platePictures, bool vehiclePictures, bool video, bool player)
{
    CorvelGUIToolkit::CTreeViewModel* model = ShownModel();
    // The country setting of the table on display; recognitions pass false.
    bool country = false;
    if (m_nMode == 0)
        country = m_bEntranceExit ? CPLSearchResultModel::IsDisplayCountry()
                                  : CParkingDurationSearchResultModel::IsDisplayCountry();
    ClearPageRows();
    // The rows are taken again from the shown model in its current order, and they replace the
    // page's row list.
    for (int row = 0; row < model->rowCount(); ++row)
        m_pageRows.append(model->ItemFromIndex(model->index(row, 0)));
    CInformationMgr* notices = CInformationMgr::Instance();
    if (m_pageRows.isEmpty()) {
        notices->ShowInformationAtScreenRightBottom(tr("Had no choice."), this, false);
        return;
    }

    QList<CorvelGUIToolkit::CTreeViewItem*> exportRows;
    for (const CorvelGUIToolkit::CTreeViewItem* row : qAsConst(m_pageRows)) {
        if (CorvelGUIToolkit::CTreeViewItem* copy = PLSearchRows::BuildExportRow(*row))
            exportRows.append(copy);
    }
    // An empty table and a table with nothing checked give the same notice.
    if (exportRows.isEmpty()) {
        notices->ShowInformationAtScreenRightBottom(tr("Had no choice."), this, false);
        return;
    }
    // The export items are set before the folder is chosen; a cancelled dialog leaves them set.
    CBackupVehicleInfoObject* backup = CBackupVehicleInfoObject::CreateInstance(this);
    backup->SetBackupItems(exportRows);

    QString start = m_strExportFolder;
    // The first export starts from the toolkit's target path, created if missing; later ones start
    // from the last folder chosen.
    if (start.isEmpty()) {
        start = CorvelGUIToolkit::GetTargetPath();
        if (!QDir().mkpath(start)) {
            notices->ShowInfoAtRightBottomANDAddEvent(tr("Create folder failed."), this);
            return;
        }
    }
    // The folder dialog runs its own event loop, and the widget may be gone when it returns.
    QPointer<CPLSearchWidget> self(this);
    const QString chosen = CorvelGUIToolkit::CFileDialog::GetExistingDirectory(
        this, tr("Directory"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!self || chosen.isEmpty())
        return;
    // Joined with "/": a backslash is a character of a folder name here.
    m_strExportFolder = chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');

    if (!m_pProgressBar) {
        m_pProgressBar = new CBackupProgressBar(this);
        connect(m_pProgressBar, &CBackupProgressBar::SignalStopBackup, this, &CPLSearchWidget::OnStopBackup);
    }
    // Also for an export object made anew since the dialog was.
    connect(backup, &CBackupVehicleInfoObject::SignalUpdataProgress, m_pProgressBar.data(),
            &CBackupProgressBar::UpdateState, Qt::UniqueConnection);
    // Repeated exports to the same object do not connect the finish signal twice.
    connect(backup, &CBackupVehicleInfoObject::SignalBacupFinished, this, &CPLSearchWidget::OnAutoStopBackup,
            Qt::UniqueConnection);

    // Mode 1 exports as kind 1 and any other mode as 0; m_bEntranceExit is passed in recognition
    // mode too.
    const bool started = backup->StartBackup(m_strExportFolder, platePictures, vehiclePictures, video, player,
                                             m_nMode == 1 ? 1 : 0, country, m_bEntranceExit);
    // Export stays disabled while the progress dialog runs; OnAutoStopBackup or OnStopBackup
    // enables it again.
    if (started && m_pProgressBar) {
        m_pUi->m_pToolMenu->SetExportEnabled(false);
        m_pProgressBar->exec();
    } else if (self) {
        // A refused start, or a progress bar gone meanwhile, still stops the export object and
        // enables export again, unless the widget itself is gone.
        OnStopBackup();
    }
}

void CPLSearchWidget::OnAutoStopBackup()
{
    // Called on the export's finish signal. Unlike OnStopBackup, it does not tell the export
    // object to stop.
    if (m_pProgressBar)
        m_pProgressBar->hide();
    m_pUi->m_pToolMenu->SetExportEnabled(true);
}

void CPLSearchWidget::OnStopBackup()
{
    if (m_pProgressBar)
        m_pProgressBar->hide();
    if (CBackupVehicleInfoObject* backup = CBackupVehicleInfoObject::Instance())
        backup->StopBackup();
    m_pUi->m_pToolMenu->SetExportEnabled(true);
}

void CPLSearchWidget::ResetConditions()
{
    // With the search marked as not started, page changes and pending searches fetch nothing until
    // the next accepted search.
    m_bSearchStarted = false;
    m_bSearchPending = false;
    m_pPlateCondition->ResetCurrentConditions();
    m_pANPRCondition->ResetSearchConditions();
    // The export button shows only with the export right.
    m_pUi->m_pToolMenu->SetExportVisible(CPublicClientController::CheckOtherOperRight(kExportRight, this, 0));
}

void CPLSearchWidget::StopActivity()
{
    if (m_pSearchController)
        m_pSearchController->StopSearch();
    m_pThumbnailDownloader->StopDownload();
    if (m_pImageController)
        m_pImageController->StopDownLoad();
    // A stopped picture job still reports its end: nothing is asked for now.
    m_strVehicleUrl.clear();
    m_strPlateUrl.clear();
}

void CPLSearchWidget::OnClearData()
{
    // Searches and downloads are stopped before the rows and models are cleared.
    StopActivity();
    m_pPager->Clear();
    ResetConditions();
    ClearPageRows();
    m_pEntranceExitModel->Clear();
    m_pDurationModel->Clear();
    m_pRecognitionModel->Clear();
    m_thumbnails.clear();
    // The condition forms clear their own data on this signal.
    emit SignalClearData();
}

void CPLSearchWidget::OnUpdateAfterSwitchUser()
{
    ClearPageRows();
    m_pEntranceExitModel->Clear();
    m_pDurationModel->Clear();
    m_pRecognitionModel->Clear();
    {
        // Back at "adaptive" without a search of its own; the view follows the box.
        const QSignalBlocker quiet(m_pPager->GetItemPerPageComboBox());
        // The blocker keeps the box's reset from reaching OnSizePerPageChanged, and with it a
        // search.
        m_pPager->ResetPageInfo();
    }
    m_pPager->GetTreeView()->SetItemsPerPage(m_pPager->GetItemPerPageComboBox()->currentData().toInt());
    m_pUi->m_pToolMenu->HideSearchCondition(true);
    ResetConditions();
}

void CPLSearchWidget::OnGateWayChanged(QString gatewayId)
{
    // Ignored for an empty id and while the page is hidden.
    if (gatewayId.isEmpty() || !isVisible())
        return;
    StopActivity();
    ClearPageRows();
    m_pPager->Clear();
    m_pUi->m_pDetailVehicleInfoObj->ClearData();
    // After the conditions are reset, a new search starts at once.
    ResetConditions();
    OnSearchBtnClicked();
}

} // namespace ParkingLot
