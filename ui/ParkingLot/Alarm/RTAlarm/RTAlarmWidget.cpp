/*
 * Runs the real-time alarm page. Alarm events posted to the client controller are caught in
 * eventFilter, their picture bytes saved, and each alarm is added to or updated in a full list
 * kept newest first. A displayed list is filtered from it by the current condition, and only the
 * current page's slice becomes model rows in BuildPage, mostly on the periodic timer once
 * MarkPageDirty has flagged a change. Selection is held as an alarm id, not a row, so it outlives
 * each rebuild, while the badge, sound or speech, pop-up window and vehicle-list notices hang off
 * the same intake path.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"

#include "controller/Public/AlarmDataStruct.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/Alarm/RTAlarm/BuildAlarmInfo.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include "ui_SearchWidgetUI.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <Datawick/LogicModels.h>
#include <Plinth/Assert.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

#include <algorithm>
#include <mutex>

namespace ParkingLot {

namespace {

// The picture folder is one per program: a page's removal of it (on the
// alarm window's loop) and a newer page's making it take turns.
std::mutex& PictureFolderMutex()
{
    // A function-local static, so every page shares the one mutex and it exists before the first
    // page is made.
    static std::mutex mutex;
    return mutex;
}
// Raised by each page that makes the folder; a page removes the folder only if the number still
// equals its own, e.g. page one takes 1, a newer page takes 2, and page one's late removal then
// leaves the folder alone.
unsigned g_pictureFolderOwner = 0;


const char kRTAlarmWidgetLogger[] = "RTAlarmWidget";
// Alarms of this source kind are announced through the parking-lot signal, all others through the
// plate signal.
constexpr int kParkingLotSourceKind = 6;
// The list is sorted by alarm time, newest at the top, from construction on.
constexpr int kSortColumn = RTAlarmTimeColumn;
using AlarmEvent = CUserEvent<ParkAlarmEventStruct>;

// Reads the id stored with the name column of a model row; the id is what selection and cell
// updates match on.
std::string IdOfRow(const CRTAlarmResultModel* model, int modelRow)
{
    return model->index(modelRow, RTAlarmNameColumn).data(RTAlarmIdRole).toString().toStdString();
}

} // namespace

CRTAlarmWidget::CRTAlarmWidget(QWidget* parent) : CWorkWidget(parent), m_pUi(new Ui::SearchWidgetUI)
{
    m_pUi->setupUi(this);
    m_strWindowAlarmId.clear();
    m_strPreviousId.clear();
    m_strNextId.clear();
    m_notifiedIds.clear();

    // Made before the controller's event filter is installed below, so the first alarm event
    // already finds a folder to reserve names in.
    CreateBaseAlarmPicFileDir();
    m_detailsPicture = RTAlarmDetailsPicture();

    CFilterTreeViewEx* view = TreeView();
    view->SetPixmapLeftMargin(7);

    // The tool bar in its alarm look shows the filter form and Clear; the
    // sound and pop-up switches live on the alarm module page.
    CToolMenuWidget* toolBar = ToolBar();
    toolBar->SetAlarmMode();
    m_pFilterForm = new CRTAlarmFilterConditionWidget;
    toolBar->AddBottomWidget(m_pFilterForm);
    toolBar->HideSearchCondition(false);
    toolBar->SetAudioHidden(true);
    toolBar->SetPopupHidden(true);
    toolBar->SetClearVisible(true);
    m_nCurrentPage = 1;

    m_pModel = new CRTAlarmResultModel(this);
    GetPager()->SetModel(m_pModel);
    ResetFilterForm();
    // BuildPage inserts only one page of rows and reports the totals to the pager itself, so the
    // pager's own local paging is switched off.
    GetPager()->SetLocalPagingEnabled(false);

    m_filter = RTAlarmFilterCondition();

    QComboBox* rowsPerPage = GetPager()->GetItemPerPageComboBox();
    // Drops every existing handler of the view's page reset and of the rows-per-page box, so a new
    // page size is handled only by OnSizePerPageChanged.
    disconnect(view, &CFilterTreeViewEx::SignalPageReset, nullptr, nullptr);
    disconnect(rowsPerPage, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(rowsPerPage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRTAlarmWidget::OnSizePerPageChanged);
    connect(GetPager(), &CMutiPageWidget::SignalPageChanged, this, &CRTAlarmWidget::OnPageChanged);

    // A single shot of zero interval folds a burst of resize events into one rebuild once the
    // event loop runs again.
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(0);
    connect(&m_resizeTimer, &QTimer::timeout, this, &CRTAlarmWidget::OnSizeChangedReSearch);
    connect(&m_pageTimer, &QTimer::timeout, this, &CRTAlarmWidget::OnPageUpdateTimeOut);
    // The periodic timer rebuilds rows only when the page was flagged dirty, so many arrivals
    // within one tick cost a single rebuild.
    m_pageTimer.start(kPageTimerMs);

    // The pager's resizes and the controller's alarm events both arrive through eventFilter.
    GetPager()->installEventFilter(this);
    toolBar->installEventFilter(this);
    if (CPublicClientController* controller = CPublicClientController::Instance()) {
        controller->installEventFilter(this);
        // The alarm centre hands alarms on only while this page exists.
        controller->SetRealTimeAlarmReady(true);
    }

    view->setSortingEnabled(true);
    view->header()->setSortIndicatorShown(true);
    view->SortByColumn(kSortColumn, Qt::DescendingOrder);

    connect(m_pFilterForm, &CRTAlarmFilterConditionWidget::SignalSearchClicked, this,
            &CRTAlarmWidget::OnSearchBtnClicked);
    connect(m_pFilterForm, &CRTAlarmFilterConditionWidget::SignalResetClicked, this,
            &CRTAlarmWidget::OnResetBtnClicked);
    connect(this, &CRTAlarmWidget::SignalClearData, m_pFilterForm, &CRTAlarmFilterConditionWidget::OnClearData);
    connect(toolBar, &CToolMenuWidget::SignalClear, this, &CRTAlarmWidget::OnClearClicked);
    connect(this, &CRTAlarmWidget::SignalSendAlarmNum, this, &CRTAlarmWidget::OnAlarmNumEventSender);
    connect(view, &CFilterTreeViewEx::SignalClicked, this, &CRTAlarmWidget::OnTreeViewClicked);
    connect(view, &CFilterTreeViewEx::clicked, this, &CRTAlarmWidget::OnTreeViewSelected);
    connect(view, &CFilterTreeViewEx::doubleClicked, this, &CRTAlarmWidget::OnShowAlarmInfo);
    // Vehicle-list notices are passed on as the relay's own signals; with no relay instance they
    // are not connected at all.
    if (Datawick::CPublicClientController* relay = Datawick::CPublicClientController::Instance()) {
        connect(this, &CRTAlarmWidget::SignalNotifyLPRAlarm, relay,
                &Datawick::CPublicClientController::SignalNotifyLPRAlarm);
        connect(this, &CRTAlarmWidget::SignalNotifyParkingLotAlarm, relay,
                &Datawick::CPublicClientController::SignalNotifyParkingLotAlarm);
    }

    m_audio = CreateAlarmAudio();
    // Drops any speech already queued on the new voice; does nothing when no voice was made.
    StopAudioPlay();
}

CRTAlarmWidget::~CRTAlarmWidget()
{
    // After the pictures still being written, unless a newer page made the
    // folder anew meanwhile.
    const std::string folder = m_pictureFolder.Path();
    const unsigned owner = m_pictureFolderOwner;
    // The lambda copies the path and the owner number, as it may run on the alarm window's loop
    // after this page is gone.
    const auto remove = [folder, owner] {
        std::lock_guard<std::mutex> guard(PictureFolderMutex());
        if (g_pictureFolderOwner == owner)
            Plinth::FileUtil::DeleteDir(folder);
    };
    // When the loop refuses the task the removal runs here at once, still under the mutex and the
    // owner check.
    if (!folder.empty() && !AlarmWindowLoop().PostTask(Plinth::NewTask(remove)))
        remove();
    // Turns off the controller's hand-on flag that the constructor turned on.
    if (CPublicClientController* controller = CPublicClientController::Instance())
        controller->SetRealTimeAlarmReady(false);
    m_audio.voice.reset();
}

CMutiPageWidget* CRTAlarmWidget::GetPager() const
{
    return m_pUi->m_pWidgetResult;
}

CFilterTreeViewEx* CRTAlarmWidget::TreeView() const
{
    return m_pUi->m_pWidgetResult->GetTreeView();
}

CToolMenuWidget* CRTAlarmWidget::ToolBar() const
{
    return m_pUi->m_pWidgetCondition;
}

int CRTAlarmWidget::GetBadgeCount() const
{
    // Shows only what came in after the baseline taken when the alarm page was last left; 9
    // against a baseline of 6 shows 3.
    return RTAlarmBadge(m_fullList.GetBadgeCount(), m_nBadgeBaseline);
}

void CRTAlarmWidget::ToggleAudio()
{
    m_bAudioOn = !m_bAudioOn;
    if (!m_bAudioOn)
        StopAudioPlay();
}

void CRTAlarmWidget::TogglePopup()
{
    m_bPopupOn = !m_bPopupOn;
}

// ---- Intake ----

bool CRTAlarmWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only a change of height matters, as it changes how many rows fit; OnSizeChangedReSearch uses
    // that only while the rows-per-page box holds 0.
    if (watched == GetPager()) {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size().height() != resize->oldSize().height())
                m_resizeTimer.start();
        }
        return CWorkWidget::eventFilter(watched, event);
    }
    // Any other event, or any event once the controller instance is gone, goes to the base filter
    // untouched.
    if (!CPublicClientController::Instance() || event->type() != AlarmEvent::EventType())
        return CWorkWidget::eventFilter(watched, event);

    const auto* alarmEvent = dynamic_cast<const AlarmEvent*>(event);
    // A mismatched event type fails the assertion and is not handled further.
    if (!PLINTH_ASSERT(alarmEvent != nullptr))
        return false;
    // If GetData throws, the payload keeps its default value and the checks below decide whether
    // the event is used.
    ParkAlarmEventStruct payload;
    try {
        payload = alarmEvent->GetData();
    } catch (const char*) {
        // An event without its payload carries no alarm either.
    }
    if (!PLINTH_ASSERT(payload.alarm != nullptr) || !PLINTH_ASSERT(payload.alarm->GetAlarmData() != nullptr))
        return false;

    const ParkingLotAlarmData data = *payload.alarm->GetAlarmData();
    std::string picturePath;
    // A picture that cannot be saved leaves the path empty; the alarm itself is still taken.
    if (!WritePicDataToPicDir(data.struBase.strPictureData, picturePath))
        picturePath.clear();
    // Only AlarmNew adds or updates an alarm; AlarmEnded ends it, and every other kind is handled
    // as an abnormal end.
    if (payload.kind == ParkAlarmEventStruct::AlarmNew)
        UpdateRTAlarm(payload.alarm, picturePath);
    else if (payload.kind == ParkAlarmEventStruct::AlarmEnded)
        DealEndAlarm(payload.alarm, ParkAlarmEventStruct::AlarmEnded, picturePath);
    else
        DealEndAlarm(payload.alarm, ParkAlarmEventStruct::AlarmEndedAbnormally, picturePath);
    // Others watching the controller get the event too.
    return false;
}

void CRTAlarmWidget::TakeConfirmation(AlarmInfoStruct& record, const std::string& remark)
{
    // Sets the record, both lists, the visible cell and the badge together; the lists store
    // confirmed as 1.
    record.confirmed = true;
    record.remark = QString::fromStdString(remark);
    // Both lists are set, as the displayed list is filled from the full list by Filter and needs
    // its own update.
    m_fullList.SetConfirmed(record.alarmId, 1, record.remark);
    m_displayedList.SetConfirmed(record.alarmId, 1, record.remark);
    // Changes the cell only when the alarm is on the current page; otherwise its page shows the
    // new text when next built.
    SetCellById(RTAlarmConfirmColumn, RTAlarmConfirmText(true), record.alarmId);
    SendBadge();
    // Only while the window shows this alarm, not one stepped to since. The
    // lists hold no loaded picture: the window keeps the one it shows.
    if (m_pAlarmInfoWidget && m_pAlarmInfoWidget->GetShownAlarmId() == record.alarmId) {
        if (record.picture.isNull())
            record.picture = m_pAlarmInfoWidget->GetShownPicture();
        m_pAlarmInfoWidget->ShowAlarmInfo(record);
    }
}

void CRTAlarmWidget::UpdateRTAlarm(const std::shared_ptr<CParkingLotAlarm>& alarm, const std::string& picturePath)
{
    const ParkingLotAlarmData& data = *alarm->GetAlarmData();
    const std::string& alarmId = data.struBase.strAlarmId;

    AlarmInfoStruct known;
    // An id already held is never added again: a repeat carrying the plate flag is a confirmation,
    // any other repeat is only logged.
    if (m_fullList.Find(known, alarmId)) {
        if (data.struBase.struPlate.byFlag != 0) {
            TakeConfirmation(known, data.struBase.struPlate.strText1);
        } else {
            PLINTH_LOG_DEBUG(kRTAlarmWidgetLogger,
                             "[%s], the event id is repeat.the alarm id is %s.the event id is %s.the event type is:%d.",
                             __PRETTY_FUNCTION__, alarmId.c_str(), data.struBase.strEventId.c_str(),
                             data.struBase.nAlarmType);
        }
        return;
    }

    AlarmInfoStruct record;
    BuildAlarmInfo(record, alarm, 0);
    record.picturePath = picturePath;
    m_fullList.AddFront(record);

    // Past kMaxAlarms the oldest kDropOldest go in one step; the displayed list is refiltered and
    // the old page kept within the new count, e.g. page 9 with 70 displayed rows at 10 a page
    // becomes page 7.
    if (m_fullList.Size() > kMaxAlarms) {
        m_fullList.RemoveOldest(kDropOldest);
        const int page = GetPager()->GetCurrentPage();
        ReSearch(false);
        // A selection that left with the oldest alarms is forgotten.
        if (m_fullList.IndexOf(m_strSelectedId) < 0) {
            m_strSelectedId.clear();
            m_nSelectedRow = 0;
        }
        GetPager()->SetCurrentPage(
            std::min(page, RTAlarmPageCount(m_displayedList.Size(), TreeView()->GetItemsPerPage())));
    }

    // Sound, the displayed list and selection follow only alarms the filter passes; the full list
    // and badge take every new alarm.
    const bool passes = RTAlarmPassesOnArrival(m_filter, record);
    if (passes) {
        AudioPlayController(alarm);
        m_displayedList.AddFront(record);
        MarkPageDirty();
        RefreshPage();
        // The newest passing alarm becomes the selection and is coloured at once.
        m_strSelectedId = record.alarmId;
        HighlightRow(m_strSelectedId);
    }

    SendBadge();

    // A pop-up needs the user's switch, the alarm's own pop-up flag, a passing filter and no
    // remark being edited.
    const bool popup = m_bPopupOn && data.struBase.byPopup != 0 && passes && !m_bEditingRemark;
    // With no window shown the row is selected; a pop-up then runs the window, and when
    // RunAlarmInfoWindow returns true the list is refiltered, the page kept within the new count,
    // and the selection found again or cleared.
    if (!m_pAlarmInfoWidget || !m_pAlarmInfoWidget->isVisible()) {
        SelectCurrentRow();
        if (!popup)
            return;
        const int page = GetPager()->GetCurrentPage();
        if (!RunAlarmInfoWindow())
            return;
        ReSearch(false);
        GetPager()->SetCurrentPage(std::min(page, RTAlarmPageCount(m_displayedList.Size(), m_nRowsPerPage)));
        if (m_displayedList.IndexOf(m_strSelectedId) >= 0) {
            m_nSelectedRow = FindSelectedRow(true);
            TreeView()->SetCurrentRow(m_nSelectedRow);
        } else {
            m_strSelectedId.clear();
            m_nSelectedRow = 0;
        }
        RefreshPage();
        HighlightRow(m_strSelectedId);
    } else if (popup) {
        // The open window turns to the newest selected alarm; its status line stays.
        RefreshInfoWindow(m_strSelectedId, true);
        ShowAlarmInfoWindow();
    }
}

void CRTAlarmWidget::DealEndAlarm(const std::shared_ptr<CParkingLotAlarm>& alarm, int kind,
                                  const std::string& picturePath)
{
    if (!alarm || !alarm->GetAlarmData())
        return;
    const ParkingLotAlarmData& data = *alarm->GetAlarmData();
    // An end notice of either kind ends the alarm: the record says "End".
    (void)kind;
    AlarmInfoStruct ended;
    BuildAlarmInfo(ended, alarm, 1);
    ended.picturePath = picturePath;

    AlarmInfoStruct held;
    // An end for an id not in the full list, e.g. one cleared or dropped as oldest, is ignored.
    if (!m_fullList.Find(held, ended.alarmId))
        return;

    // An end notice may carry a confirmation as well, taken the same way as on a repeat.
    if (data.struBase.struPlate.byFlag != 0)
        TakeConfirmation(ended, data.struBase.struPlate.strText1);

    // Ended in the full list first; the displayed list follows in both branches below.
    m_fullList.SetEnd(ended.alarmId, 1);

    if (m_pAlarmInfoWidget && m_pAlarmInfoWidget->isVisible()) {
        RefreshInfoWindow(m_strSelectedId, true);
        // The window's status line is rewritten only when it shows the ended alarm; the confirmed
        // part comes from the held record.
        if (ended.alarmId == m_strWindowAlarmId)
            m_pAlarmInfoWidget->SetAlarmStatusText(
                tr("End") + QStringLiteral(", ") + (held.confirmed ? tr("Confirmed") : tr("Unconfirmed")));
        m_displayedList.SetEnd(ended.alarmId, 1);
    } else {
        SelectCurrentRow();
        HighlightRow(m_strSelectedId);
        m_displayedList.SetEnd(ended.alarmId, 1);
    }

    SendBadge();
    // Flagged for the timer's rebuild, which redraws the page's rows from the lists.
    MarkPageDirty();
}

void CRTAlarmWidget::ReSearch(bool reportEmpty)
{
    // The full list's order, newest first.
    m_fullList.Filter(m_displayedList, m_filter);
    const int size = m_displayedList.Size();
    if (size > 0) {
        // With results, the pager gets the new totals and the rows wait for the timer's rebuild.
        GetPager()->OnPageReset(size, RTAlarmPageCount(size, m_nRowsPerPage));
        MarkPageDirty();
        return;
    }
    m_pModel->Clear();
    // Forgetting announced ids lets each alarm be announced again when it next appears on a built
    // page.
    m_notifiedIds.clear();
    GetPager()->OnPageReset(0, 1);
    // In this file only the search button asks for the empty-result notice; refilters after
    // arrivals, resets and gateway changes stay silent.
    if (reportEmpty)
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("There is no available results."), this,
                                                                       true);
}

void CRTAlarmWidget::OnSearchBtnClicked()
{
    // Every search starts again on page 1, showing the newest matches first.
    GetPager()->SetCurrentPage(1);
    m_pFilterForm->GetFilterCondition(m_filter);
    m_nCurrentPage = 1;
    ReSearch(true);
}

void CRTAlarmWidget::ApplyFilterQuietly()
{
    // Does nothing until both a car park and a pair entrance are known, which OnGateWayChanged
    // sets.
    if (m_strCurParkingLotId.empty() || m_strCurPairEntraceId.empty())
        return;
    GetPager()->SetCurrentPage(1);
    m_pFilterForm->GetFilterCondition(m_filter);
    m_nCurrentPage = 1;
    ReSearch(false);
}

void CRTAlarmWidget::ResetFilterForm()
{
    m_pFilterForm->InitFilterItems();
}

void CRTAlarmWidget::OnResetBtnClicked()
{
    if (m_strCurParkingLotId.empty() || m_strCurPairEntraceId.empty())
        return;
    ResetFilterForm();
    ApplyFilterQuietly();
    m_strSelectedId.clear();
    m_nSelectedRow = -1;
}

void CRTAlarmWidget::OnGateWayChanged(QString gatewayId)
{
    if (gatewayId.isEmpty())
        return;
    // With no pair entrance its id is cleared, which keeps Reset, Clear and the quiet refilter off
    // until a gateway with one is chosen.
    m_strCurParkingLotId = CParkingMgr::Instance().GetCurParkingLotId();
    const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace();
    if (!pair) {
        m_strCurPairEntraceId.clear();
        return;
    }
    m_strCurPairEntraceId = pair->GetId();
    SendBadge();
    ApplyFilterQuietly();
}

void CRTAlarmWidget::OnClearClicked()
{
    if (m_strCurParkingLotId.empty() || m_strCurPairEntraceId.empty())
        return;
    const int answer = CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(
        tr("Warning"), tr("This Operation will clear all the real-time alarms of current GateWay, would you like to continue?"),
        this);
    if (answer != 1)
        return;
    // Only this gateway's alarms leave the full list; the displayed list is emptied whole and page
    // 1 rebuilt empty.
    m_fullList.RemoveByGateway(m_strCurParkingLotId, m_strCurPairEntraceId);
    m_displayedList.Clear();
    GetPager()->SetCurrentPage(1);
    OnPageChanged();
    emit SignalSendAlarmNum(0);
}

// ---- Badge, user switch, clearing, painting ----

void CRTAlarmWidget::SendBadge()
{
    // While the alarm page is shown the badge is not sent, staying at the 0 OnChangeToAlarmUI
    // sent.
    if (!m_bOnAlarmPage)
        emit SignalSendAlarmNum(GetBadgeCount());
}

void CRTAlarmWidget::OnAlarmNumEventSender(int count)
{
    // Emits of SignalSendAlarmNum reach here through the constructor's connection and become a
    // user event posted with the count.
    CPublicClientController::PostEvent(new CUserEvent<AlarmDataStruct>(new AlarmDataStruct{count}));
}

void CRTAlarmWidget::OnChangeToAlarmUI(bool shown)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Leaving the page stores the current count as baseline, so the badge then counts only later
    // arrivals; entering sends 0.
    m_bOnAlarmPage = shown;
    if (shown)
        emit SignalSendAlarmNum(0);
    else
        m_nBadgeBaseline = m_fullList.GetBadgeCount();
}

void CRTAlarmWidget::OnUpdateAfterSwitchUser()
{
    // Resets lists, baseline, switches, filter form, pager and announced ids, and announces both
    // switches as off.
    m_bPageDirty = false;
    m_fullList.Clear();
    m_displayedList.Clear();
    m_nBadgeBaseline = 0;
    emit SignalSendAlarmNum(0);
    m_bAudioOn = false;
    m_bPopupOn = false;
    emit SignalAudioAndPopupChanged(false, false);
    ResetFilterForm();
    GetPager()->ResetPageInfo();
    m_notifiedIds.clear();
}

void CRTAlarmWidget::OnClearData()
{
    m_fullList.Clear();
    m_displayedList.Clear();
    GetPager()->Clear();
    if (m_pModel) {
        m_pModel->Clear();
        m_notifiedIds.clear();
    }
    emit SignalSendAlarmNum(0);
    // Reaches the filter form's OnClearData through the constructor's connection.
    emit SignalClearData();
}

void CRTAlarmWidget::paintEvent(QPaintEvent*)
{
    // Lets the style sheet paint the page's background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// ---- Rows and paging ----

void CRTAlarmWidget::BuildPage()
{
    const int page = m_nCurrentPage;
    const int rows = m_nRowsPerPage;
    m_pModel->Clear();
    CRTAlarmInfoList shown;
    // Page 3 at 10 rows copies the range from 20 to min(30, size), so a last page can hold fewer
    // rows.
    const int from = (page - 1) * rows;
    const int to = std::min(page * rows, m_displayedList.Size());
    m_displayedList.CopyRange(shown, from, to);

    QList<CorvelGUIToolkit::CTreeViewItem*> items;
    shown.ForEach([&](const AlarmInfoStruct& alarm) { items.append(MakeRTAlarmRow(alarm, m_detailsPicture)); });
    // All rows go in as one batch; ReSort below puts them back in the view's sort order.
    if (!items.isEmpty())
        m_pModel->insertRows(0, items);
    // Each alarm id is announced once, on the first rebuild that shows it, until the set of
    // announced ids is cleared.
    shown.ForEach([this](const AlarmInfoStruct& alarm) { AnnounceVehicleListAlarm(alarm); });

    // Kept for FindSelectedRow, which stops its scan at the last displayed entry.
    m_nDisplayedTotal = m_displayedList.Size();
    GetPager()->OnUpdatePageInfo(m_nDisplayedTotal, page);
    TreeView()->ReSort();
}

void CRTAlarmWidget::AnnounceVehicleListAlarm(const AlarmInfoStruct& alarm)
{
    // The id is recorded even when it yields no texts, so such an alarm is not checked again on
    // later rebuilds.
    if (!m_notifiedIds.insert(alarm.alarmId).second)
        return;
    QStringList texts = RTAlarmHighlightTexts(alarm);
    if (texts.isEmpty())
        return;
    if (alarm.sourceKind == kParkingLotSourceKind)
        emit SignalNotifyParkingLotAlarm(texts);
    else
        emit SignalNotifyLPRAlarm(texts);
}

void CRTAlarmWidget::MarkPageDirty()
{
    m_bPageDirty = true;
}

void CRTAlarmWidget::OnPageUpdateTimeOut()
{
    if (!m_bPageDirty)
        return;
    // Page and size are read at tick time, so changes made after the flag was set are honoured.
    m_nCurrentPage = GetPager()->GetCurrentPage();
    m_nRowsPerPage = GetPager()->GetItemsPerPage();
    BuildPage();
    m_bPageDirty = false;
}

void CRTAlarmWidget::RefreshPage()
{
    // Rebuilds at once rather than waiting for the timer; the dirty flag is left as it is.
    m_nCurrentPage = GetPager()->GetCurrentPage();
    m_nRowsPerPage = GetPager()->GetItemsPerPage();
    BuildPage();
}

void CRTAlarmWidget::OnPageChanged()
{
    // A new page drops the selection, as the selected alarm need not be on it.
    m_nSelectedRow = -1;
    m_strSelectedId.clear();
    RefreshPage();
}

void CRTAlarmWidget::OnSizePerPageChanged(int index)
{
    // The rows per page are the box's user data; m_nRowsPerPage then takes the figure back from
    // the view.
    const int rows = GetPager()->GetItemPerPageComboBox()->itemData(index, Qt::UserRole).toInt();
    TreeView()->SetItemsPerPage(rows);
    GetPager()->SetCurrentPage(1);
    m_nRowsPerPage = TreeView()->GetItemsPerPage();
    OnPageChanged();
}

void CRTAlarmWidget::OnSizeChangedReSearch()
{
    // Acts only while the box's data is 0; a fixed page size does not follow the height.
    if (GetPager()->GetItemPerPageComboBox()->currentData(Qt::UserRole).toInt() != 0)
        return;
    m_nCurrentPage = 1;
    m_nRowsPerPage = TreeView()->GetItemsPerPage();
    BuildPage();
}

int CRTAlarmWidget::FindSelectedRow(bool goToPage)
{
    // Gives the selected alarm's row on the current page, or -1 when nothing is selected, no rows
    // fit, or the alarm is not on the page.
    if (m_strSelectedId.empty() || TreeView()->GetItemsPerPage() <= 0)
        return -1;
    // With goToPage the pager first moves to the page holding the alarm and the page is flagged
    // for rebuild.
    if (goToPage)
        GoToPageOf(m_strSelectedId);
    const int page = GetPager()->GetCurrentPage();
    const int rows = GetPager()->GetItemsPerPage();
    // Stops at the page's end or the last displayed entry: with 23 entries at 10 a page, page 3
    // scans 3 rows.
    for (int i = 0; i < rows && (page - 1) * rows + i < m_nDisplayedTotal; ++i) {
        // View rows are mapped to model rows, as the view sorts them and the two orders can
        // differ.
        const int modelRow = GetPager()->GetSourceRow(i);
        if (modelRow >= 0 && IdOfRow(m_pModel, modelRow) == m_strSelectedId)
            return i;
    }
    return -1;
}

void CRTAlarmWidget::GoToPageOf(const std::string& alarmId)
{
    const int rows = TreeView()->GetItemsPerPage();
    if (rows <= 0)
        return;
    const int position = m_displayedList.IndexOf(alarmId);
    if (position < 0)
        return;
    const int page = RTAlarmPageOf(position, rows);
    if (page != GetPager()->GetCurrentPage()) {
        GetPager()->SetCurrentPage(page);
        MarkPageDirty();
    }
}

void CRTAlarmWidget::HighlightRow(const std::string& alarmId)
{
    if (alarmId.empty())
        return;
    AlarmInfoStruct alarm;
    if (!m_displayedList.Find(alarm, alarmId))
        return;
    // Only a row on the current page is recoloured; an alarm on another page gets its colour when
    // that page is built.
    const int row = FindSelectedRow(false);
    if (row < 0)
        return;
    const int modelRow = GetPager()->GetSourceRow(row);
    if (modelRow < 0)
        return;
    const QColor color = RTAlarmRowColor(alarm);
    int count = 0;
    const int* columns = RTAlarmColoredColumns(count);
    for (int i = 0; i < count; ++i)
        m_pModel->setData(m_pModel->index(modelRow, columns[i]), color, Qt::ForegroundRole);
}

bool CRTAlarmWidget::SetCellById(int column, const QVariant& text, const std::string& alarmId)
{
    if (!m_pModel || alarmId.empty())
        return false;
    // Scans only the model's rows, which hold the current page alone.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (IdOfRow(m_pModel, row) == alarmId) {
            m_pModel->setData(m_pModel->index(row, column), text, Qt::EditRole);
            return true;
        }
    }
    return false;
}

void CRTAlarmWidget::SelectCurrentRow()
{
    // Passes -1 as well when the selection is not on this page.
    TreeView()->SetCurrentRow(FindSelectedRow(false));
}

void CRTAlarmWidget::OnTreeViewClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role)
{
    if (!index.isValid())
        return;
    m_nSelectedRow = index.row();
    const int modelRow = GetPager()->GetSourceRow(index.row());
    if (modelRow < 0)
        return;
    m_strSelectedId = IdOfRow(m_pModel, modelRow);
    m_nSelectedPosition = (m_nCurrentPage - 1) * m_nRowsPerPage + modelRow;
    // The details picture opens the information window; the delete picture removes the alarm from
    // both lists and rebuilds the page, which clears the selection, so the HighlightRow below then
    // does nothing.
    if (role == CorvelGUIToolkit::ItemPixmapRole) {
        OnShowAlarmInfo(index);
    } else if (role == CorvelGUIToolkit::ItemDeletePixmapRole) {
        m_fullList.Remove(m_strSelectedId);
        m_displayedList.Remove(m_strSelectedId);
        SendBadge();
        OnPageChanged();
    }
    HighlightRow(m_strSelectedId);
}

void CRTAlarmWidget::OnTreeViewSelected(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_nSelectedRow = index.row();
    const int modelRow = GetPager()->GetSourceRow(index.row());
    if (modelRow < 0)
        return;
    m_strSelectedId = IdOfRow(m_pModel, modelRow);
    HighlightRow(m_strSelectedId);
}

// ---- Sound, speech and pictures ----

void CRTAlarmWidget::AudioPlayController(const std::shared_ptr<CParkingLotAlarm>& alarm)
{
    if (!m_bAudioOn)
        return;
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    if (!config)
        return;
    // Without the audio engine the configured sound file is played; with it the alarm's own sound
    // text is spoken, and an empty text stays silent.
    if (!config->GetUsingAudioEngine()) {
        const QString file = CorvelGUIToolkit::GetTargetPathFile(
            CorvelGUIToolkit::ConvertToUnicode(config->GetParkingLotAlarmSoundFile()));
        if (!file.isEmpty() && m_audio.sound)
            m_audio.sound->Play(file);
        return;
    }
    if (!m_audio.voice || !alarm || !alarm->GetAlarmData())
        return;
    const QString text = CorvelGUIToolkit::ConvertToUnicode(alarm->GetAlarmData()->struBase.strSoundText);
    if (text.isEmpty())
        return;
    const int result = m_audio.voice->Speak(text);
    // A failed Speak is only logged; the alarm is handled all the same.
    if (result != 0)
        PLINTH_LOG_DEBUG(kRTAlarmWidgetLogger, "Speak failed, errCode = %d", result);
}

void CRTAlarmWidget::StopAudioPlay()
{
    if (!m_audio.voice)
        return;
    // Purge drops queued speech; a failure is only logged.
    const int result = m_audio.voice->Purge();
    if (result != 0)
        PLINTH_LOG_DEBUG(kRTAlarmWidgetLogger, "Speak failed, errCode = %d", result);
}

void CRTAlarmWidget::CreateBaseAlarmPicFileDir()
{
    std::lock_guard<std::mutex> guard(PictureFolderMutex());
    // A new owner number is taken under the same lock as removal, so an older page's pending
    // removal sees a changed number and leaves this folder alone.
    m_pictureFolderOwner = ++g_pictureFolderOwner;
    m_pictureFolder.Create();
}

bool CRTAlarmWidget::WritePicDataToPicDir(const std::string& bytes, std::string& path)
{
    // The name is taken here; the disk work runs on the window's loop, ahead
    // of any read of the picture asked later.
    std::string name;
    std::string evicted;
    // Reserve gives the new name and, in evicted, one to clear; on failure nothing is posted and
    // path stays as it was.
    if (!m_pictureFolder.Reserve(bytes, name, evicted))
        return false;
    // The lambda copies name, bytes and evicted, so the caller's buffer may go as soon as this
    // returns.
    AlarmWindowLoop().PostTask(
        Plinth::NewTask([name, bytes, evicted] { (void)CAlarmPictureFolder::Store(name, bytes, evicted); }));
    path = name;
    return true;
}

} // namespace ParkingLot
