/*
 * Works out and reports the fee of the passage at an exit lane. The lane hands over the passage
 * with SetLicensePlateData and calls StartCharging. If the passage came with a matched entry
 * record, the fee is computed at once. Otherwise the entry is searched on a pool thread, and the
 * answer comes back to the GUI thread through OnLastPassVehicle. Several candidates are shown in a
 * paged picture list, downloaded behind a wait dialog, until the operator picks one.
 * DealEntranceInfo reports the fee through UpdateChargeToCMS and SignalUpdateChargeAmount, and
 * SignalChargingSettled tells the lane the charge is done. ResetMatching bumps m_nSearchSerial so
 * answers, downloads and waits of an earlier search are dropped.
 */
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"

#include "ui_ChargingWidget.h"

#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/ParkingLot/VehicleMonitoring/ParkingMgrHelp.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/TaskData.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/Public/PlainLabels.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchImageShow.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchingCarPic.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/NetAddress.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <CorvelGUIToolkit/WaitWatcher.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <utility>

namespace ParkingLot {

namespace {

const char kLogger[] = "VehicleMonitoring";
const char kLoadingPicture[] = ":/ParkingLot/Images/ParkingLot/Loading.gif";
// The floating matching picture follows the list's current row by polling at this period, about 20
// moves a second, not by reacting to scrolls or moves.
constexpr int kPosTimerMs = 50;
// Height given to both the floating matching picture and the magnifier; their width is the panel's
// width less 3 at construction.
constexpr int kWindowHeight = 140;

// Formats a time_t value for the labels; callers that may hold 0 or a negative time filter it
// first (see OnStackedWidgetCurrentChange).
QString TimeText(std::int64_t seconds)
{
    return QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(seconds));
}

CInformationMgr* Info()
{
    return CInformationMgr::Instance();
}

} // namespace

// Shown for placeholder rows and for candidates whose picture has no bytes.
const char* const CChargingWidget::kDefaultPicture = ":/ParkingLot/Images/ParkingLot/matching_default.png";

// The candidate download's flags, read by the pool thread that waits behind
// the wait dialog; shared so that a wait can end safely after the panel.
struct CChargingWidget::DownloadState {
    // Starts true: with no batch running, IsDownloading reports false and Wait returns at once.
    std::atomic<bool> finished{true};  // m_bDownloadFinished
    std::atomic<bool> cancelled{false}; // m_bDownloadCancelled
    // The flag is written under this mutex, so a waiter that has just found it false cannot miss
    // the notify that follows.
    std::mutex mutex;
    std::condition_variable cond;

    // Only true notifies: false marks the start of a batch, and nobody waits for that.
    void SetFinished(bool value)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            finished = value;
        }
        if (value)
            cond.notify_all();
    }
    // WaitForDownload: rounds of at most 500 ms, ended as soon as the flag is set.
    void Wait()
    {
        std::unique_lock<std::mutex> guard(mutex);
        while (!finished)
            cond.wait_for(guard, std::chrono::milliseconds(500));
    }
};

// The current picture job of a downloader (the controller passes on the
// end of its current job only): whether its end is due, and whether that
// end is to be dropped because a reset stopped the job.
struct CChargingWidget::PictureJobs {
    // A job was started and its end has not been seen yet.
    bool running = false;
    // The next end to arrive belongs to a job a reset stopped.
    bool dropEnd = false;

    void Started()
    {
        running = true;
        dropEnd = false; // the stopped job's end no longer comes
    }
    // Called on reset. Only a job still running can still send an end, so only then is the next
    // end marked to drop. Example: Started, Abandoned, then the old end arrives: Ended returns
    // false. A later Started clears the mark again.
    void Abandoned()
    {
        if (running)
            dropEnd = true;
        running = false;
    }
    // An end arrived: true when it is the running job's.
    bool Ended()
    {
        if (dropEnd) {
            dropEnd = false;
            return false;
        }
        // An end with no job running, such as a second end or one before any start, also returns
        // false.
        const bool current = running;
        running = false;
        return current;
    }
};

// The download state is shared so the wait closure handed to the wait dialog can hold it past the
// panel's end. Each downloader gets its own job record so its ends are told apart.
CChargingWidget::CChargingWidget(QWidget* parent)
    : QWidget(parent),
      m_pUi(std::make_unique<Ui::CChargingWidgetUI>()),
      m_pDownload(std::make_shared<DownloadState>()),
      m_pMatchJobs(std::make_unique<PictureJobs>()),
      m_pEntranceJobs(std::make_unique<PictureJobs>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setObjectName(QStringLiteral("CChargingWidget"));

    CorvelGUIToolkit::CFilterLineEdit* fee = m_pUi->m_pLineEditChargeAmount;
    fee->setPlaceholderText(QString());
    // The fee field accepts 0 to 9999 with at most two decimals, e.g. 12.50.
    auto* feeValidator = new QDoubleValidator(0, 9999, 2, fee);
    feeValidator->setNotation(QDoubleValidator::StandardNotation);
    // Fees are written and read in the C locale, whatever the operator's.
    feeValidator->setLocale(QLocale::c());
    fee->setValidator(feeValidator);

    // Candidate pictures go through the first downloader in page batches. The picture of the
    // chosen entry record goes through the second.
    m_pMatchDownloader = new CPLImageDownLoadControllor(this);
    m_pEntranceDownloader = new CPLImageDownLoadControllor(this);

    CorvelGUIToolkit::CListImageView* list = m_pUi->m_pListImageView;
    // The floating picture and magnifier are sized from the panel's width at construction, before
    // any layout resizes it.
    m_pMatchingCarPic = new CMatchingCarPic(width() - 3, kWindowHeight, list, this);
    m_pMatchImageShow = new MatchImageShow(width() - 3, kWindowHeight, this);
    list->SetMatchingCarPic(m_pMatchingCarPic);
    list->SetMatchImageShow(m_pMatchImageShow);
    // The list view gets the two floating widgets' events before they do.
    m_pMatchingCarPic->installEventFilter(list);
    m_pMatchImageShow->installEventFilter(list);

    connect(m_pUi->m_pBtnFuzzyMatching, &QPushButton::clicked, this, &CChargingWidget::OnFuzzyMatching);
    connect(m_pUi->m_pBtnReset, &QPushButton::clicked, this, &CChargingWidget::OnReset);
    connect(m_pUi->m_pNoEntryPicture, &QPushButton::clicked, this, &CChargingWidget::OnNoEntryPicturePtnClick);
    connect(m_pMatchDownloader, &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
            &CChargingWidget::OnDownloadCompletion);
    connect(m_pEntranceDownloader, &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
            &CChargingWidget::OnEntranceDownloadCompletion);
    // An operator switch reaches the screens as the client controller's event.
    if (CPublicClientController* controller = CPublicClientController::Instance())
        controller->installEventFilter(this);
    // Both a change of row and a click refresh the floating picture, so clicking the current row
    // again shows it again.
    connect(list, &CorvelGUIToolkit::CListImageView::SignalCurrentChanged, this,
            &CChargingWidget::OnCurrentChangedIndex);
    connect(list, &QAbstractItemView::clicked, this, &CChargingWidget::OnCurrentChangedIndex);
    connect(list, &CorvelGUIToolkit::CListImageView::SignalForWheelAtEnd, this,
            &CChargingWidget::OnGetListViewWheelEnd);
    connect(list, &CorvelGUIToolkit::CListImageView::SignalKeyEnterPress, this,
            &CChargingWidget::OnEnterPressPlateNumComplete);
    connect(m_pUi->stackedWidget, &QStackedWidget::currentChanged, this,
            &CChargingWidget::OnStackedWidgetCurrentChange);
    connect(m_pMatchingCarPic, &CMatchingCarPic::SignalClipPixmapToLarge, this,
            &CChargingWidget::OnPixmapForImageShow);
    // Direct: the selection is handled inside the emission, before CMatchingCarPic goes on.
    connect(m_pMatchingCarPic, &CMatchingCarPic::SignalSelectClick, this,
            &CChargingWidget::OnEntrancePlateNumComplete, Qt::DirectConnection);
    // Hovering the matching picture shows the magnifier; leaving it closes the magnifier.
    connect(m_pMatchingCarPic, &CMatchingCarPic::SignalMouseEnterCarPic, m_pMatchImageShow, &QWidget::show);
    connect(m_pMatchingCarPic, &CMatchingCarPic::SignalMouseLeaveCarPic, m_pMatchImageShow, &QWidget::close);

    const QString colon = QStringLiteral(":");
    m_pUi->m_pLabelEntranceTimeEx->setText(tr("EntranceTime") + colon);
    m_pUi->m_pLabelExitTimeEx->setText(tr("ExitTime") + colon);
    m_pUi->m_pLabelStopTimeEx->setText(tr("StopTime") + colon);
    m_pUi->m_pLabelStopTypeEx->setText(tr("StopType") + colon);
    m_pUi->m_pLabelChargeRuleEx->setText(tr("ChargeRule") + colon);
    m_pUi->m_pLabelChargeAmount->setText(tr("ChargeAmount") + colon);

    CorvelGUIToolkit::CFilterLineEdit* search = m_pUi->m_pSearchLineEdit;
    search->clear();
    search->setValidator(new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::PlateKind, this));
    search->SetDefaultRegExp(true);
    connect(search, &QLineEdit::returnPressed, this, &CChargingWidget::OnReturnPressed);

    // Applies the operator's rights styling and starts on page 0 with search disabled. The list
    // model is set only after this.
    OnChargingShow();

    m_pListModel = new QStandardItemModel(this);
    list->setModel(m_pListModel);

    // Runs for the panel's whole life, whether or not a list is shown.
    m_pPosTimer = new QTimer(this);
    m_pPosTimer->setInterval(kPosTimerMs);
    connect(m_pPosTimer, &QTimer::timeout, this, &CChargingWidget::OnUpdateMatchPicPos);
    m_pPosTimer->start();

    // Rule, fee field and Reset button stay hidden. OnChargingShow hides them again on each
    // operator switch.
    HideChargeDetails();
}

CChargingWidget::~CChargingWidget()
{
    // A wait behind the dialog must not outlast the panel.
    m_pDownload->SetFinished(true);
}

// A null passage is ignored, so the previous one stays the passage charged.
void CChargingWidget::SetLicensePlateData(const std::shared_ptr<PlateInfo>& pLicensePlateData)
{
    if (pLicensePlateData)
        m_pLicensePlateData = pLicensePlateData;
}

// Clears a settle left from an earlier passage so it cannot be emitted twice. When DealCharging
// finishes on the spot (a matched entry record, a hidden panel, an empty plate or a failed query),
// the lane is told at once. When a query is in flight, OnLastPassVehicle emits the signal with the
// answer.
void CChargingWidget::StartCharging()
{
    m_bSettlePending = false;
    DealCharging();
    if (m_bAwaitingAnswer) {
        m_bSettlePending = true; // settled by the answer
        return;
    }
    Q_EMIT SignalChargingSettled();
}

void CChargingWidget::ShowCharging()
{
    OnChargingShow();
}

void CChargingWidget::ResetCharging()
{
    // Exit labels and search text go too. ResetMatching then drops the candidates, the entry
    // record and any download or answer still on its way.
    m_pUi->m_pLabelStopType->clear();
    m_pUi->m_pLabelExitTime->clear();
    m_pUi->m_pSearchLineEdit->clear();
    ResetMatching();
    // The lane no longer waits for the passage's charge.
    m_bSettlePending = false;
    // Nothing of the previous vehicle: neither its "Free" (the lane opens the
    // barrier by it) nor its fee, which Pass would otherwise report again.
    m_nChargeRuleType = 3;
    // Shows the zeroed fee as 0.00.
    OnReset();
}

void CChargingWidget::DisableSearch()
{
    m_pUi->m_pBtnFuzzyMatching->setEnabled(false);
    m_pUi->m_pSearchLineEdit->setEnabled(false);
}

void CChargingWidget::EnableSearch()
{
    m_pUi->m_pBtnFuzzyMatching->setEnabled(true);
    m_pUi->m_pSearchLineEdit->setEnabled(true);
}

bool CChargingWidget::IsDownloading() const
{
    // Covers candidate batches only, not the single entry picture.
    return !m_pDownload->finished;
}

// Hours are not wrapped at 24. For example, 3725 gives "01:02:05" and 90000 gives "25:00:00". Zero
// or negative gives an empty text.
QString CChargingWidget::FormatStopTime(std::int64_t seconds)
{
    if (seconds <= 0)
        return QString();
    const auto part = [](std::int64_t value) {
        return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
    };
    return part(seconds / 3600) + QLatin1Char(':') + part(seconds / 60 % 60) + QLatin1Char(':') + part(seconds % 60);
}

// Keeps entry records (direction 0) in answer order. Example: for the answer [exit ABC, entry ABC,
// entry ABD] and the search "ABC", the first record's plate matches, so the list stops after entry
// ABC. For the search "AB" both entries are kept. front() is only read inside the loop, so an
// empty answer returns empty.
std::vector<ChargeInfoData> CChargingWidget::SelectEntranceRecords(const std::vector<ChargeInfoData>& answer,
                                                                   const std::string& searchText)
{
    std::vector<ChargeInfoData> entries;
    for (const ChargeInfoData& record : answer) {
        if (record.nDirection != 0)
            continue;
        entries.push_back(record);
        // Compared with the answer's first record, not with the one kept.
        if (searchText == answer.front().strPlateNo)
            break;
    }
    return entries;
}

// For 25 candidates and a page size of 10: page 0 gives 10 rows, page 2 gives 5, and page 3 gives
// 0.
int CChargingWidget::PageRowCount(int candidates, int page)
{
    const int remaining = candidates - page * kPageSize;
    if (remaining <= 0)
        return 0;
    return std::min(remaining, kPageSize);
}

// Maps the mouse point from window to picture coordinates and centres a window-sized region on it,
// kept inside the picture. Example: picture 800x600, window 200x140, point (100,70): left 300, top
// 230, region 300,230 200x140. Point (200,140): left 700 is pulled back to 600. The products use
// 64 bits so large pictures cannot overflow.
QRect CChargingWidget::MagnifierRegion(const QSize& picture, const QSize& window, int x, int y)
{
    const int w = window.width();
    const int h = window.height();
    if (w <= 0 || h <= 0 || picture.isEmpty())
        return QRect();
    const qint64 pw = picture.width();
    const qint64 ph = picture.height();
    qint64 left = x * pw / w - w / 2;
    qint64 top = y * ph / h - h / 2;
    left = std::max<qint64>(left, 0);
    top = std::max<qint64>(top, 0);
    if (left + w > pw)
        left = pw - w;
    if (top + h > ph)
        top = ph - h;
    // A picture smaller than the window: never a region outside it.
    left = std::max<qint64>(left, 0);
    top = std::max<qint64>(top, 0);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::min<qint64>(w, pw)),
                 static_cast<int>(std::min<qint64>(h, ph)));
}

// Exit time and parking type of the passage; `signature` names the caller in the log.
void CChargingWidget::ShowExitTimeAndType(const char* signature)
{
    // Needs m_pLicensePlateData set; each caller here checks it first.
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    if (passage.tmPassTime > 0) {
        m_pUi->m_pLabelExitTime->setText(TimeText(passage.tmPassTime));
    } else {
        m_pUi->m_pLabelExitTime->clear();
        PLINTH_LOG_INFO(kLogger, "[%s][m_pLicensePlateData->struPlateBaseInfo.tmPassTime <= 0]", signature);
    }
    m_pUi->m_pLabelStopType->setText(CPLDataConverter::VehicleListTypeToString(passage.nParkingType));
}

// When no independent window is found, the panel counts as not minimized.
bool CChargingWidget::IsShownAndNotMinimized() const
{
    if (isHidden() || !isVisible())
        return false;
    const QWidget* window = CorvelGUIToolkit::GetIndependentWindow(const_cast<CChargingWidget*>(this));
    return !window || !(window->windowState() & Qt::WindowMinimized);
}

void CChargingWidget::ShowMatchingCarPicIfShown()
{
    if (IsShownAndNotMinimized())
        m_pMatchingCarPic->show();
}

void CChargingWidget::DealCharging()
{
    if (!m_pLicensePlateData)
        return;
    // Exit labels come first, so they show even when the search below is skipped.
    ShowExitTimeAndType(__PRETTY_FUNCTION__);
    m_struChargeInfo = ChargeInfoData();
    // A passage that came with its entry record needs no search.
    CopyEntranceFromPlate();
    if (!m_struChargeInfo.strRecordId.empty()) {
        DealEntranceInfo();
        return;
    }
    // A hidden or minimized panel returns here without a search or a reported fee.
    if (!IsShownAndNotMinimized())
        return;
    const QString plate = CorvelGUIToolkit::ConvertToUnicode(m_pLicensePlateData->struPlateBaseInfo.strPlateNo);
    if (plate.isEmpty()) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Get Plate No failed!"), this);
        return;
    }
    OnMatchingText(plate);
}

// Takes the matched record only when it is an entry (direction 0) with an id. The extra fields map
// as follows: strExtra1 owner, strExtra2 phone, strExtra3 department, nExtra1 release type,
// nExtra2 country, nExtra3 gender. Only the vehicle picture URL is copied, not the plate picture
// URL or strKey.
void CChargingWidget::CopyEntranceFromPlate()
{
    const PlateBaseInfo& match = m_pLicensePlateData->struMatchPlateBaseInfo;
    if (match.strGuid.empty() || match.nDirection != 0)
        return;
    ChargeInfoData entry;
    entry.strRecordId = match.strGuid;
    entry.strParkingLotId = match.strParkingLotGUID;
    entry.strGateWayId = match.strEntranceGUID;
    entry.strPhone = match.strExtra2;
    entry.strDepartment = match.strExtra3;
    entry.nCountry = match.nExtra2;
    entry.strOwnerName = match.strExtra1;
    entry.nVehicleListType = match.nParkingType;
    entry.tmPassTime = match.tmPassTime;
    entry.nDirection = match.nDirection;
    entry.strPlateNo = match.strPlateNo;
    entry.strVehiclePicUrl = match.strVehiclePictureUrl;
    entry.nReleaseType = match.nExtra1;
    entry.nGender = match.nExtra3;
    m_struChargeInfo = entry;
}

bool CChargingWidget::QueryLastPassVehicle(const QString& plate)
{
    m_vecEntranceInfo.clear();
    std::shared_ptr<CEntrance> exitLane;
    // The car park searched is that of the current exit lane (direction 1). Without one, nothing
    // is left pending and the caller charges as no entry.
    if (!CParkingMgrHelp::GetCurEntrace(exitLane, 1, this) || !exitLane) {
        Info()->ShowEventInformation(tr("Incorrect parameter."));
        return false;
    }
    QueryLastPassVehicleData query;
    query.strParkingLotId = exitLane->GetEntranceData().strParkingLotId;
    query.strPlateNo = CorvelGUIToolkit::ConvertFromUnicode(plate);
    // The answer may take the executor's 5 seconds: waited for on a pool
    // thread, taken on the GUI thread by the search still current then.
    CCarParkingTask* executor = &CCarParkingTask::Instance();
    const QPointer<CChargingWidget> self(this);
    // The serial and the pending flags are set before the task starts, so even a fast answer finds
    // them.
    const unsigned search = m_nSearchSerial;
    ++m_nPendingQueries;
    m_bAwaitingAnswer = true;
    // The query and the plate are captured by value. The answer is posted to the application
    // object with a queued call, so OnLastPassVehicle runs on the GUI thread; the QPointer check
    // there skips a destroyed panel.
    QThreadPool::globalInstance()->start([executor, self, search, plate, query] {
        TaskReturnData answer;
        const bool sent = executor->Execute(answer, query);
        std::vector<ChargeInfoData> records = std::move(answer.vecChargeInfo);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, search, plate, sent, records] {
                if (self)
                    self->OnLastPassVehicle(search, plate, sent, records);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void CChargingWidget::OnLastPassVehicle(unsigned search, const QString& text, bool sent,
                                        const std::vector<ChargeInfoData>& answer)
{
    // Counted down for every answer, stale ones included.
    --m_nPendingQueries;
    if (search != m_nSearchSerial)
        return; // reset since: another vehicle's or a dropped search's answer
    m_bAwaitingAnswer = false;
    // Read and cleared in one step, so the lane is told at most once per pending charge.
    const bool settle = std::exchange(m_bSettlePending, false);
    if (!sent) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Search entrance info failed!"), this);
        OnNoEntryPicturePtnClick();
    } else {
        // Candidates come from the answer's entry records only (see SelectEntranceRecords).
        m_vecEntranceInfo = SelectEntranceRecords(answer, CorvelGUIToolkit::ConvertFromUnicode(text));
        if (m_vecEntranceInfo.empty()) {
            Info()->ShowInfoAtRightBottomANDAddEvent(tr("No match picture!"), this);
            OnNoEntryPicturePtnClick();
        } else if (!MatchCandidates(text)) {
            // The panel was reset during the picture wait; the lane is not told here.
            return;
        }
    }
    if (settle)
        Q_EMIT SignalChargingSettled();
}

// Two URLs per candidate, vehicle then plate, so candidate i owns entries 2i and 2i+1. This is why
// batches are twice the page size and start at page times page size times two.
std::vector<std::string> CChargingWidget::CandidateUrls() const
{
    std::vector<std::string> urls;
    urls.reserve(m_vecEntranceInfo.size() * 2);
    for (const ChargeInfoData& candidate : m_vecEntranceInfo) {
        urls.push_back(candidate.strVehiclePicUrl);
        urls.push_back(candidate.strPlatePicUrl);
    }
    return urls;
}

void CChargingWidget::OnMatchingText(const QString& text)
{
    // Search stays open so the operator can refine a failed or ambiguous match.
    EnableSearch();
    // The search goes on in OnLastPassVehicle.
    if (!QueryLastPassVehicle(text))
        OnNoEntryPicturePtnClick();
}

// Returns false only when the picture wait ended with the panel reset for another search. A single
// candidate whose plate equals the search exactly is taken without the list and without any
// download.
bool CChargingWidget::MatchCandidates(const QString& text)
{
    m_pDownload->cancelled = false;
    const std::vector<std::string> urls = CandidateUrls();
    for (const ChargeInfoData& candidate : m_vecEntranceInfo)
        m_mapPlateNo.insert(QString::fromStdString(candidate.strKey),
                            CorvelGUIToolkit::ConvertToUnicode(candidate.strPlateNo));

    const std::string searched = CorvelGUIToolkit::ConvertFromUnicode(text);
    if (m_vecEntranceInfo.size() == 1) {
        if (m_vecEntranceInfo.front().strPlateNo == searched) {
            m_struChargeInfo = m_vecEntranceInfo.front();
            DealEntranceInfo();
            return true;
        }
        // A single candidate that differs from the search still gets one row, so the operator can
        // confirm it.
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setData(CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(kDefaultPicture)), kRoleThumbnail);
        m_pListModel->insertRow(0, item);
    } else {
        AddPlaceholderItems(m_nCurPage);
    }

    // Example: 3 candidates with a page size of 10 give 6 URLs; 25 candidates give 20, the first
    // page.
    const std::size_t first = std::min<std::size_t>(2 * static_cast<std::size_t>(m_nPageSize), urls.size());
    const QPointer<CChargingWidget> self(this);
    const unsigned search = m_nSearchSerial;
    DownloadPictures(std::vector<std::string>(urls.begin(), urls.begin() + static_cast<std::ptrdiff_t>(first)));
    // The wait ran events: the panel may be gone, or reset for another vehicle.
    if (!self || search != m_nSearchSerial)
        return false;

    CorvelGUIToolkit::CListImageView* list = m_pUi->m_pListImageView;
    const QModelIndex index = m_pListModel->index(0, 0);
    // Selecting row 0 shows its picture at once; setCurrentIndex alone would not refresh it when
    // row 0 is already current.
    OnCurrentChangedIndex(index);
    list->setCurrentIndex(index);
    const QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this);
    if (!window || !(window->windowState() & Qt::WindowMinimized))
        list->setFocus();
    // Page 1 holds the candidate list; the switch shows the floating picture
    // (OnStackedWidgetCurrentChange).
    m_pUi->stackedWidget->setCurrentIndex(1);
    return true;
}

void CChargingWidget::DealEntranceInfo()
{
    if (!m_pLicensePlateData)
        return;
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    if (!passage.strPlateNo.empty())
        ShowPlateToSearch(CorvelGUIToolkit::ConvertToUnicode(passage.strPlateNo));

    std::shared_ptr<CParking> parking;
    // The car park is looked up by the passage's lot, not by the entry record's.
    if (!CParkingMgr::Instance().Find(parking, passage.strParkingLotGUID) || !parking) {
        Info()->ShowEventInformation(tr("Incorrect parameter."));
        return;
    }
    const ParkingType kind = passage.nParkingType;
    int type = 0;
    if (!parking->GetFeeType(type, kind))
        return; // no rule for this kind: nothing shown, nothing reported

    const bool hasEntry = !m_struChargeInfo.strRecordId.empty();
    m_nChargeRuleType = type;
    // Without an entry record every rule other than free (2) becomes 3, which UpdateChargeToCMS
    // charges as ExceptionVehicle. Free without an entry stays 2 with a fee of 0.
    if (!hasEntry && type != 2)
        m_nChargeRuleType = 3;
    m_pUi->m_pLabelChargeRule->setText(CPLDataConverter::ChargeRuleTypeToString(m_nChargeRuleType));

    const std::int64_t entryTime = m_struChargeInfo.tmPassTime;
    const std::int64_t exitTime = passage.tmPassTime;
    // The fee starts from 0, so a rule that computes nothing leaves no earlier fee.
    m_dChargeAmount = 0;
    if (m_nChargeRuleType == 3) {
        (void)parking->ChargeAmount(m_dChargeAmount, kind, 0, exitTime);
    } else if (hasEntry && !parking->ChargeAmount(m_dChargeAmount, kind, entryTime, exitTime)) {
        PLINTH_LOG_INFO(kLogger, "[%s], ParkingType = %d, EntranceTime = %lld, ExitTime = %lld", __PRETTY_FUNCTION__,
                        static_cast<int>(kind), static_cast<long long>(entryTime), static_cast<long long>(exitTime));
    }
    // The field shows the new fee before it is reported.
    OnReset();

    if (hasEntry) {
        m_pUi->m_pLabelEntranceTime->setText(TimeText(entryTime));
        m_tmEntranceTime = entryTime;
        m_strOwnerName = m_struChargeInfo.strOwnerName;
        m_tmStopTime = exitTime - entryTime;
        // An entry later than the exit gives a negative duration, logged and shown as none.
        if (m_tmStopTime < 0) {
            PLINTH_LOG_INFO(kLogger, "[%s], m_tmStopTime = %lld, EntranceTime = %lld, ExitTime = %lld,",
                            __PRETTY_FUNCTION__, static_cast<long long>(m_tmStopTime),
                            static_cast<long long>(entryTime), static_cast<long long>(exitTime));
            m_tmStopTime = 0;
        }
    }
    m_pUi->m_pLabelStopTime->setText(FormatStopTime(m_tmStopTime));

    (void)UpdateChargeToCMS(m_dChargeAmount);

    const std::string& url = m_struChargeInfo.strVehiclePicUrl;
    if (url.empty()) {
        Info()->ShowEventInformation(tr("No match picture!"));
        return;
    }
    // The job is recorded only when the download started, so a failed start leaves no end
    // expected.
    if (m_pEntranceDownloader->StartDownLoad({url}))
        m_pEntranceJobs->Started();
    else
        Info()->ShowEventInformation(tr("Down load image failed."));
}

void CChargingWidget::OnEntranceDownloadCompletion()
{
    // The end of a job stopped by a reset is dropped here before it can show an old picture.
    if (!m_pEntranceJobs->Ended())
        return; // a reset stopped it: not this record's picture
    if (!m_pLicensePlateData)
        return;
    const std::string& plate = m_pLicensePlateData->struPlateBaseInfo.strPlateNo;
    if (!plate.empty())
        ShowPlateToSearch(CorvelGUIToolkit::ConvertToUnicode(plate));
    ImageData picture;
    // The picture is looked up by the current entry record's URL, so a record changed meanwhile
    // finds nothing.
    if (!m_pEntranceDownloader->GetImage(picture, m_struChargeInfo.strVehiclePicUrl) || !picture.pData ||
        picture.nDataLen == 0) {
        Info()->ShowEventInformation(tr("No match picture!"));
        return;
    }
    QPixmap pixmap;
    if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.pData), picture.nDataLen)) {
        Info()->ShowEventInformation(tr("VehiclePicture mount failed!"));
        return;
    }
    m_pUi->m_pWidgetEntrancePic->SetPixmap(pixmap);
}

// Charges the passage as one without an entry: everything of the match is dropped, and rule 3 is
// charged as ExceptionVehicle from 0 to the exit time. The fee is reported and the charge page is
// shown.
void CChargingWidget::OnNoEntryPicturePtnClick()
{
    ResetCharging();
    if (!m_pLicensePlateData)
        return;
    // The reset emptied them; the exit is still this vehicle's, whichever
    // page the charge starts from.
    ShowExitTimeAndType(__PRETTY_FUNCTION__);
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    std::shared_ptr<CParking> parking;
    if (!CParkingMgr::Instance().Find(parking, passage.strParkingLotGUID) || !parking) {
        Info()->ShowEventInformation(tr("Incorrect parameter."));
        return;
    }
    m_nChargeRuleType = 3;
    (void)parking->ChargeAmount(m_dChargeAmount, ExceptionVehicle, 0, passage.tmPassTime);
    OnReset();
    (void)UpdateChargeToCMS(m_dChargeAmount);
    m_pUi->m_pLabelChargeRule->setText(CPLDataConverter::ChargeRuleTypeToString(3));
    m_pUi->stackedWidget->setCurrentIndex(0);
}

bool CChargingWidget::UpdateChargeToCMS(double dChargeAmount)
{
    // The candidate downloader's images are dropped first, even when the report then fails.
    m_pMatchDownloader->ClearImages();
    if (!m_pLicensePlateData)
        return false;
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    std::shared_ptr<CParking> parking;
    if (!CParkingMgr::Instance().Find(parking, passage.strParkingLotGUID) || !parking)
        return false;

    UpdateChargeToCMSData record;
    record.strTaskId = passage.strGuid;
    record.strParkingLotId = passage.strParkingLotGUID;
    record.nDirection = passage.nDirection;
    record.dCharge = dChargeAmount;
    record.strVehicleId = passage.strGuid;
    record.strEntryVehicleId = m_struChargeInfo.strRecordId;
    // With no entry record the entry time goes as 0, not whatever the cleared record holds.
    record.tmEntryTime = m_struChargeInfo.strRecordId.empty() ? 0 : m_struChargeInfo.tmPassTime;
    record.strChargeRuleId =
        parking->GetChargeRuleId(m_nChargeRuleType == 3 ? ExceptionVehicle : passage.nParkingType);
    // Reported, and sent all the same: the server keeps the fee.
    if (record.strChargeRuleId.empty())
        (void)PLINTH_ASSERT(0);

    // On failure the stored fee and the field keep their values and no signal goes out. On success
    // the lane learns the amount through SignalUpdateChargeAmount.
    TaskReturnData out;
    if (!CCarParkingTask::Instance().Execute(out, record))
        return false;
    m_dChargeAmount = dChargeAmount;
    Q_EMIT SignalUpdateChargeAmount(dChargeAmount);
    return true;
}

bool CChargingWidget::OnPass()
{
    // The field is read in the C locale; an empty or invalid text gives 0.
    const double entered = m_pUi->m_pLineEditChargeAmount->text().toDouble();
    // Compared at two decimals, so 12.5 and a field reading "12.50" count as unchanged.
    const bool changed = QString::number(m_dChargeAmount, 'f', 2) != QString::number(entered, 'f', 2);
    bool shortSent = false;
    if (changed && m_pLicensePlateData) {
        const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
        UpdateChargeToCMSData record;
        record.strTaskId = passage.strGuid;
        record.strVehicleId = passage.strGuid;
        record.strParkingLotId = passage.strParkingLotGUID;
        record.nDirection = passage.nDirection;
        record.dCharge = entered;
        TaskReturnData out;
        // A changed fee is first sent in a short record without the entry or rule ids.
        shortSent = CCarParkingTask::Instance().Execute(out, record);
        if (shortSent)
            m_dChargeAmount = entered;
    }
    // The full report is sent on every Pass, changed or not. Search is closed afterwards.
    const bool ok = UpdateChargeToCMS(entered) || shortSent;
    DisableSearch();
    // True only when the operator changed the fee and one of the sends succeeded; only then is the
    // change logged.
    if (!changed || !ok || !m_pLicensePlateData)
        return false;
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    std::string name;
    CParkingMgr::Instance().GetParkingLotName(name, passage.strParkingLotGUID);
    // The log names the lot and the plate as "lot:plate" and gives the amount in short form, e.g.
    // 12.5.
    CPublicClientController::WriteOperateLog(20, passage.strParkingLotGUID, passage.strGuid,
                                             name + ":" + passage.strPlateNo,
                                             QString::number(entered, 'g', 6).toStdString());
    return true;
}

void CChargingWidget::OnLicensePlateChanged(const QString& plate)
{
    ShowPlateToSearch(plate);
}

// A line edit given a text shows its end; a plate in the narrow search field
// reads from its start.
void CChargingWidget::ShowPlateToSearch(const QString& plate)
{
    m_pUi->m_pSearchLineEdit->setText(plate);
    m_pUi->m_pSearchLineEdit->setCursorPosition(0);
}

void CChargingWidget::OnFuzzyMatching()
{
    SearchByHand();
}

void CChargingWidget::OnReturnPressed()
{
    SearchByHand();
}

void CChargingWidget::SearchByHand()
{
    CorvelGUIToolkit::CFilterLineEdit* search = m_pUi->m_pSearchLineEdit;
    const QString text = search->text();
    // Whitespace alone is refused with a tip at the field.
    if (text.trimmed().isEmpty()) {
        search->setFocus();
        CorvelGUIToolkit::CToolTip::ShowText(search->mapToGlobal(QPoint(0, 0)), tr("The Content can not be empty."),
                                             search);
        return;
    }
    // The reset bumps the serial and drops any answer still on its way. It leaves m_bSettlePending
    // alone, so a settle the lane still waits for can come with this search's answer.
    ResetMatching();
    OnMatchingText(text); // as typed
}

void CChargingWidget::OnReset()
{
    // The Reset button puts back the fee last computed or reported, with two decimals.
    m_pUi->m_pLineEditChargeAmount->setText(QString::number(m_dChargeAmount, 'f', 2));
}

void CChargingWidget::ResetMatching()
{
    // Any answer or picture wait of the earlier search sees a different serial and is dropped.
    ++m_nSearchSerial;
    m_bAwaitingAnswer = false;
    m_pUi->m_pLabelEntranceTime->clear();
    m_pUi->m_pLabelStopTime->clear();
    m_pUi->m_pLabelChargeRule->clear();
    m_dChargeAmount = 0;
    m_tmStopTime = 0;
    m_tmEntranceTime = 0;
    m_strOwnerName.clear();
    // The match downloader is stopped only while a batch runs, so an idle downloader gets no stop.
    // Its end, if it still comes, is then dropped rather than read against the cleared candidates.
    if (m_pMatchJobs->running) {
        m_pMatchDownloader->StopDownLoad();
        m_pMatchJobs->Abandoned();
    }
    // Ends a wait dialog still open for the old batch.
    m_pDownload->SetFinished(true);
    m_pDownload->cancelled = false;
    // The entrance downloader is stopped every time; Abandoned marks its end for dropping only
    // when a job was running.
    m_pEntranceDownloader->StopDownLoad();
    m_pEntranceJobs->Abandoned();
    m_pListModel->clear();
    m_vecEntranceInfo.clear();
    m_mapLargePixmap.clear();
    m_mapPlateNo.clear();
    m_struChargeInfo = ChargeInfoData();
    m_pMatchingCarPic->close();
    m_nCurPage = 0;
    m_pUi->m_pWidgetEntrancePic->ClearPixmap();
    m_pUi->stackedWidget->setCurrentIndex(0);
}

void CChargingWidget::HideChargeDetails()
{
    m_pUi->m_pLabelChargeRuleEx->hide();
    m_pUi->m_pLabelChargeRule->hide();
    m_pUi->m_pLabelChargeAmount->hide();
    m_pUi->m_pLineEditChargeAmount->hide();
    m_pUi->m_pBtnReset->hide();
}

// Checks right 20003 on the current pair of lanes; with no pair the operator counts as permitted.
// Runs at construction and on each operator switch.
void CChargingWidget::OnChargingShow()
{
    bool permitted = true;
    if (const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace())
        permitted = CPublicClientController::CheckResourceOperRightEx(
            20003, QString::fromStdString(pair->GetId()), this, 0);
    HideChargeDetails();
    DisableSearch();
    QLabel* caption = m_pUi->m_pLabelStopTypeEx;
    QLabel* value = m_pUi->m_pLabelStopType;
    // Another object name selects other style-sheet rules. Qt does not restyle a widget on a new
    // name, so each label is unpolished and polished again.
    caption->setObjectName(permitted ? QStringLiteral("m_pLabelStopTypeEx") : QStringLiteral("m_pLabelStopTypeEx2"));
    value->setObjectName(permitted ? QStringLiteral("m_pLabelStopType") : QStringLiteral("m_pLabelStopType2"));
    for (QLabel* label : {caption, value}) {
        label->style()->unpolish(label);
        label->style()->polish(label);
        label->update();
    }
    m_pUi->stackedWidget->setCurrentIndex(0);
}

// Rows go at page times kPageSize onward, after the rows of earlier pages.
void CChargingWidget::AddPlaceholderItems(int page)
{
    const int rows = PageRowCount(static_cast<int>(m_vecEntranceInfo.size()), page);
    const QPixmap placeholder = CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(kDefaultPicture));
    for (int i = 0; i < rows; ++i) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setData(placeholder, kRoleThumbnail);
        m_pListModel->insertRow(page * kPageSize + i, item);
    }
}

// Scrolling to the list's end loads the next page if there is one. Example with 25 candidates and
// a page size of 10: from page 0 it loads page 1 (URLs 20 to 39), from page 1 it loads page 2
// (URLs 40 to 49), and from page 2 it stops.
void CChargingWidget::OnGetListViewWheelEnd()
{
    const int candidates = static_cast<int>(m_vecEntranceInfo.size());
    if (candidates - (m_nCurPage + 1) * m_nPageSize <= 0)
        return;
    const std::vector<std::string> urls = CandidateUrls();
    ++m_nCurPage;
    const std::size_t start = static_cast<std::size_t>(m_nCurPage) * static_cast<std::size_t>(m_nPageSize) * 2;
    const std::size_t count = std::min<std::size_t>(2 * static_cast<std::size_t>(m_nPageSize), urls.size() - start);
    AddPlaceholderItems(m_nCurPage);
    DownloadPictures(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(start),
                                              urls.begin() + static_cast<std::ptrdiff_t>(start + count)));
}

void CChargingWidget::DownloadPictures(const std::vector<std::string>& urls)
{
    // Set before the start, so the wait below cannot return before this batch ends.
    m_pDownload->SetFinished(false);
    // A cancel belonged to the batch before, whose end no longer comes.
    m_pDownload->cancelled = false;
    // On a failed start the flag is put back and no wait dialog opens.
    if (!m_pMatchDownloader->StartDownLoad(std::list<std::string>(urls.begin(), urls.end()))) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("One or more picture download failed."), this);
        m_pDownload->SetFinished(true);
        return;
    }
    m_pMatchJobs->Started();
    const std::shared_ptr<DownloadState> state = m_pDownload;
    const QPointer<CChargingWidget> self(this);
    // Returns once Wait ends: on completion, cancel, reset or the panel's end. The wait closure
    // holds its own copy of the state, and the dialog closure checks the panel still exists before
    // wiring Cancel.
    CorvelGUIToolkit::CWaitWatcher::Instance()->RunClosable(
        CorvelGUIToolkit::GetParentWindow(this), QString::fromLatin1(kLoadingPicture), tr("Downloading..."),
        [state] { state->Wait(); },
        [self](CorvelGUIToolkit::CChaseDialog* dialog) {
            if (!self || !dialog)
                return;
            dialog->GetCancelBtn()->setText(tr("Cancel"));
            connect(dialog, &CorvelGUIToolkit::CChaseDialog::SignalCancel, self.data(),
                    &CChargingWidget::OnCancelDownload);
        });
}

// Cancel is marked before the wait is ended, so the stopped batch's end, if it still comes, is
// dropped in OnDownloadCompletion.
void CChargingWidget::OnCancelDownload()
{
    m_pDownload->cancelled = true;
    m_pDownload->SetFinished(true);
    m_pMatchDownloader->StopDownLoad();
}

void CChargingWidget::OnDownloadCompletion()
{
    if (!m_pMatchJobs->Ended())
        return; // the end of a batch a reset stopped
    if (m_pDownload->cancelled) {
        m_pDownload->cancelled = false;
        return; // the operator cancelled it: not shown
    }
    // The end is taken as the current page's batch, candidates start to start+count.
    const int start = m_nCurPage * m_nPageSize;
    const int count = std::min(m_nPageSize, static_cast<int>(m_vecEntranceInfo.size()) - start);
    if (count > 0) {
        std::vector<ImageData> large;
        std::vector<ImageData> thumbnails;
        for (int i = start; i < start + count; ++i) {
            const ChargeInfoData& candidate = m_vecEntranceInfo[static_cast<std::size_t>(i)];
            // Each candidate yields its vehicle picture for the large view and its plate picture
            // for the thumbnail, both keyed by strKey.
            for (auto* target : {&large, &thumbnails}) {
                const std::string& url = target == &large ? candidate.strVehiclePicUrl : candidate.strPlatePicUrl;
                ImageData picture;
                if (!m_pMatchDownloader->GetImage(picture, url))
                    picture = ImageData(); // not there: no bytes
                picture.strUrl = url;
                picture.strText = candidate.strKey;
                target->push_back(picture);
            }
        }
        LoadLargePictures(large);
        LoadThumbnails(thumbnails);
        // Shows the picture of the page's first row.
        OnCurrentChangedIndex(m_pListModel->index(start, 0));
    }
    m_pDownload->cancelled = false;
    // Ending the wait here closes the dialog and lets MatchCandidates or the scroll go on.
    m_pDownload->SetFinished(true);
}

// No bytes gives the default picture; bytes that do not decode give an empty pixmap and a notice.
QPixmap CChargingWidget::DecodeCandidatePicture(const ImageData& picture)
{
    if (!picture.pData || picture.nDataLen == 0)
        return CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(kDefaultPicture));
    QPixmap pixmap;
    if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.pData), picture.nDataLen)) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("VehiclePicture mount failed!"), this);
        return QPixmap();
    }
    return pixmap;
}

void CChargingWidget::LoadLargePictures(const std::vector<ImageData>& pictures)
{
    for (const ImageData& picture : pictures)
        m_mapLargePixmap.insert(QString::fromStdString(picture.strText), DecodeCandidatePicture(picture));
}

void CChargingWidget::LoadThumbnails(const std::vector<ImageData>& pictures)
{
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ImageData& picture = pictures[i];
        // Picture i goes to row page times page size plus i. A row missing from the model is
        // skipped.
        QStandardItem* item = m_pListModel->item(m_nCurPage * m_nPageSize + static_cast<int>(i));
        if (!item)
            continue;
        item->setData(QString::fromStdString(picture.strText), kRoleKey);
        item->setData(DecodeCandidatePicture(picture), kRoleThumbnail);
        item->setData(QString::fromStdString(picture.strUrl), kRoleUrl);
    }
}

void CChargingWidget::OnEntrancePlateNumComplete(const QString& plate)
{
    // Takes the first candidate with that plate. An empty plate matches none.
    const auto found = std::find_if(m_vecEntranceInfo.begin(), m_vecEntranceInfo.end(), [&plate](const ChargeInfoData& c) {
        return !plate.isEmpty() && CorvelGUIToolkit::ConvertToUnicode(c.strPlateNo) == plate;
    });
    if (found == m_vecEntranceInfo.end() || !m_pLicensePlateData) {
        PLINTH_LOG_INFO(kLogger, "[%s] Select VehiclePicture failed!", __PRETTY_FUNCTION__);
        return;
    }
    ShowExitTimeAndType(__PRETTY_FUNCTION__);
    m_struChargeInfo = *found;
    // Charges from the chosen entry and returns to the charge page.
    DealEntranceInfo();
    m_pMatchingCarPic->close();
    m_pUi->stackedWidget->setCurrentIndex(0);
}

void CChargingWidget::OnEnterPressPlateNumComplete()
{
    const QString key = m_pUi->m_pListImageView->currentIndex().data(kRoleKey).toString();
    // An unknown key gives an empty plate, which is logged as a failed selection.
    OnEntrancePlateNumComplete(m_mapPlateNo.value(key));
}

// Chooses the entry by its vehicle picture URL; an unknown URL changes nothing.
void CChargingWidget::OnEntrancePicComplete(const std::string& url)
{
    const auto found = std::find_if(m_vecEntranceInfo.begin(), m_vecEntranceInfo.end(),
                                    [&url](const ChargeInfoData& c) { return c.strVehiclePicUrl == url; });
    if (found == m_vecEntranceInfo.end())
        return;
    m_struChargeInfo = *found;
    DealEntranceInfo();
}

void CChargingWidget::OnCurrentChangedIndex(const QModelIndex& index)
{
    const QString key = index.data(kRoleKey).toString();
    // An unknown key shows an empty picture and plate.
    m_pMatchingCarPic->SetPicture(m_mapLargePixmap.value(key), m_mapPlateNo.value(key));
    ShowMatchingCarPicIfShown();
}

void CChargingWidget::OnUpdateMatchPicPos()
{
    CorvelGUIToolkit::CListImageView* list = m_pUi->m_pListImageView;
    const QPoint origin = list->mapToGlobal(QPoint(0, 0));
    const QRect row = list->visualRect(list->currentIndex());
    m_pMatchingCarPic->move(origin.x(), origin.y() + row.y() - 5);
    // The magnifier sits left of the list with a 5 px gap, level with the matching picture.
    m_pMatchImageShow->move(origin.x() - m_pMatchImageShow->width() - 5, origin.y() + row.y() - 5);
}

void CChargingWidget::OnPixmapForImageShow(int x, int y)
{
    const QString key = m_pUi->m_pListImageView->currentIndex().data(kRoleKey).toString();
    const QPixmap picture = m_mapLargePixmap.value(key);
    // The magnifier shows an empty pixmap when no region fits.
    const QRect region = MagnifierRegion(picture.size(), m_pMatchingCarPic->size(), x, y);
    m_pMatchImageShow->OnGetMouseEnterCarPic(region.isEmpty() ? QPixmap() : picture.copy(region));
}

void CChargingWidget::OnStackedWidgetCurrentChange(int index)
{
    // On the list page the floating picture follows the panel's visibility.
    if (index != 0) {
        if (IsShownAndNotMinimized())
            m_pMatchingCarPic->show();
        else
            m_pMatchingCarPic->close();
        return;
    }
    m_pMatchingCarPic->close();
    // A time that is not there shows as none, not as 1970 (no entry record
    // chosen, an exit without its time).
    const auto timeText = [](std::int64_t seconds) { return seconds > 0 ? TimeText(seconds) : QString(); };
    m_pUi->m_pLabelEntranceTime->setText(timeText(m_struChargeInfo.tmPassTime));
    if (m_pLicensePlateData) {
        const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
        m_pUi->m_pLabelExitTime->setText(timeText(passage.tmPassTime));
        m_pUi->m_pLabelStopType->setText(CPLDataConverter::VehicleListTypeToString(passage.nParkingType));
    }
    m_pUi->m_pLabelStopTime->setText(FormatStopTime(m_tmStopTime));
}

// The floating picture is closed so it does not stay up while the panel is hidden.
void CChargingWidget::hideEvent(QHideEvent* event)
{
    m_pMatchingCarPic->close();
    QWidget::hideEvent(event);
}

bool CChargingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CPublicClientController::Instance() &&
        event->type() == CUserEvent<CUpdateAfterSwitchUserEvent>::EventType())
        OnChargingShow(); // others take the event too
    // The event is never consumed here.
    return QWidget::eventFilter(watched, event);
}

} // namespace ParkingLot
