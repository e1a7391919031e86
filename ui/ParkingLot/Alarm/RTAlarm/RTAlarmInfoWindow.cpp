// The real-time alarm page's information window and acknowledgements: an
// alarm opened from the list, Previous and Next through the displayed list,
// the picture prepared for the window, and the acknowledgement to the park
// event server (car-park alarms) or the event server (all others).
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/TaskData.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/RunOnLoop.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Singleton.h>

#include <QFile>
#include <QImage>

#include <algorithm>
#include <charconv>
#include <ctime>

namespace ParkingLot {

namespace {

const char kRTAlarmInfoWindowLogger[] = "RTAlarmWidget";
const char kAlarmConfirmTaskId[] = "Alarm_Confirm_Task_ID";
// The sourceKind value that sends an acknowledgement to the car-park task instead of the event
// server.
constexpr int kCarParkSourceKind = 6;
// The alarm type that opens on the Search tab instead of the information window.
constexpr int kAfterClosingTimeAlarm = 60104;
// Alarm pictures kept on disk are read up to this size.
constexpr qint64 kMaxAlarmPictureBytes = 2 * 1024 * 1024;

// For these three types the acknowledgement goes out as a smart-alarm confirm carrying both
// confirm arguments; every other alarm that is not a car-park alarm uses the normal confirm, which
// carries only confirmArg2.
bool IsSmartAlarm(int alarmType)
{
    return alarmType == 10110 || alarmType == 10111 || alarmType == 10114;
}

} // namespace

// The window's picture reads and its requests to the servers may each take
// a transport time-out, and the alarm pictures are written here: they run
// one at a time in the order asked, on the process's loop for them.
Plinth::CMessageLoopWorkThread& AlarmWindowLoop()
{
    // Picture reads and acknowledgements share this one loop, so a slow server answer delays the
    // picture reads queued behind it.
    return Plinth::CMessageLoopForAlarmWindow::Instance();
}

namespace {

std::string RowAlarmId(const CRTAlarmResultModel* model, int modelRow)
{
    // The alarm id is read from the name column's RTAlarmIdRole data of the model row, not from
    // the view row.
    return model->index(modelRow, RTAlarmNameColumn).data(RTAlarmIdRole).toString().toStdString();
}

} // namespace

// Accepts the whole string only if it is one int in from_chars form: "42" gives 42, "-7" gives -7,
// while "42x", " 42", "" and values out of int range give false and leave value untouched.
bool CRTAlarmWidget::ReadDecimalId(const std::string& text, int& value)
{
    int read = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, read);
    if (text.empty() || error != std::errc() || end != last)
        return false;
    value = read;
    return true;
}

void CRTAlarmWidget::OnShowAlarmInfo(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_nSelectedRow = index.row();
    TreeView()->SetCurrentRow(m_nSelectedRow);
    // The pager maps the clicked view row to the model row; a negative result means the row has no
    // alarm behind it.
    const int modelRow = GetPager()->GetSourceRow(index.row());
    if (modelRow < 0)
        return;
    const int page = GetPager()->GetCurrentPage();
    const int rowsPerPage = GetPager()->GetItemsPerPage();
    m_strSelectedId = RowAlarmId(m_pModel, modelRow);
    m_strWindowAlarmId = m_strSelectedId;
    // For example, page 3 with 20 rows per page and model row 5 gives position 45.
    m_nSelectedPosition = (page - 1) * rowsPerPage + modelRow;
    const int position = m_displayedList.IndexOf(m_strSelectedId);
    m_strPreviousId.clear();
    m_strNextId.clear();
    // At the first position GetIdAt(-1) fails and leaves Previous empty; at the last one Next
    // stays empty. StepToAlarm treats an empty id as nothing to do.
    if (position >= 0) {
        m_displayedList.GetIdAt(m_strPreviousId, position - 1);
        m_displayedList.GetIdAt(m_strNextId, position + 1);
    }

    // A car park's after-closing-time alarm is looked into on the Search
    // tab: the alarm page makes it current before the form takes the alarm.
    AlarmInfoStruct opened;
    if (m_displayedList.Find(opened, m_strSelectedId) && opened.alarmType == kAfterClosingTimeAlarm) {
        emit SignalChangeToAlarmSearchUI(1);
        emit SignalShowStopingOverResult(CorvelGUIToolkit::ConvertToUnicode(opened.parkingLotId), opened.alarmTime,
                                         opened.alarmType, CorvelGUIToolkit::ConvertToUnicode(opened.eventId),
                                         opened.alarmName);
    } else {
        // exec is modal, so the code below runs only after the window closes. Previous, Next and
        // Confirm inside the window may have changed m_strSelectedId by then.
        ShowAlarmInfoWindow();
        m_pAlarmInfoWidget->exec();
    }

    // The list may have changed while the window was open. The page is clamped to the new page
    // count, so removed alarms cannot leave the pager past its last page.
    ReSearch(false);
    GetPager()->SetCurrentPage(std::min(page, RTAlarmPageCount(m_displayedList.Size(), rowsPerPage)));
    // The selection follows the alarm's id rather than its old row. If the alarm is gone, the
    // selection is cleared.
    if (m_displayedList.IndexOf(m_strSelectedId) >= 0) {
        m_nSelectedRow = FindSelectedRow(true);
        TreeView()->SetCurrentRow(m_nSelectedRow);
    } else {
        m_strSelectedId.clear();
        m_nSelectedRow = -1;
    }
    RefreshPage();
    HighlightRow(m_strSelectedId);
}

bool CRTAlarmWidget::RunAlarmInfoWindow()
{
    // Always true; this is the same modal path as a click, without the Search-tab case.
    ShowAlarmInfoWindow();
    m_pAlarmInfoWidget->exec();
    return true;
}

void CRTAlarmWidget::ShowAlarmInfoWindow()
{
    AlarmInfoStruct record;
    // The return value is ignored: an id found in neither list shows a default-constructed record.
    m_displayedList.Find(record, m_strSelectedId);

    // The window is created and connected only once, so its signals never reach these slots twice.
    if (!m_pAlarmInfoWidget) {
        m_pAlarmInfoWidget = new CALarmInfoWidget(this);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalPreview, this, &CRTAlarmWidget::OnPreviewAlarm);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalNext, this, &CRTAlarmWidget::OnNextAlarm);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalConfirm, this, &CRTAlarmWidget::OnConfirmAlarm);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalEditingRemarkInfo, this,
                &CRTAlarmWidget::OnEditingRemarkInfo);
        connect(m_pAlarmInfoWidget, &CALarmInfoWidget::SignalEditedRemarkInfo, this,
                &CRTAlarmWidget::OnEditedRemarkInfo);
    }
    m_pAlarmInfoWidget->SetRemark(record.remark);
    m_pAlarmInfoWidget->ShowAlarmInfo(record);
    UpdatePrevNextButtons();
    TreeView()->SetCurrentRow(m_nSelectedRow);
    HighlightRow(m_strSelectedId);
    RequestAlarmPicture(record);
}

void CRTAlarmWidget::RequestAlarmPicture(const AlarmInfoStruct& record)
{
    // The window fetches a picture that has an address itself.
    if (!record.pictureUrl.empty() || record.alarmId.empty())
        return;
    PictureQuery query;
    query.alarmId = record.alarmId;
    query.picturePath = record.picturePath;
    query.sourceId = record.sourceId;
    query.alarmType = record.alarmType;
    query.alarmTimeSeconds = record.alarmTimeSeconds;
    query.alarmLevel = record.alarmLevel;
    // A file of up to 2 MiB or the central server's alarm log.
    CorvelGUIToolkit::RunOnLoop(
        AlarmWindowLoop(), "reading an alarm's picture", this, [query] { return FindAlarmPicture(query); },
        [alarmId = query.alarmId](CRTAlarmWidget* page, const FoundPicture& found) {
            if (page->m_pAlarmInfoWidget)
                page->m_pAlarmInfoWidget->ShowAlarmPicture(alarmId, found.url, QPixmap::fromImage(found.image));
        },
        CorvelGUIToolkit::EAtQuit::Dropped);
}

void CRTAlarmWidget::UpdatePrevNextButtons()
{
    if (!m_pAlarmInfoWidget)
        return;
    // The neighbours' positions are looked up again on each call, because the displayed list can
    // change while the window is open.
    const auto [previous, next] = RTAlarmWindowButtons(
        m_displayedList.IndexOf(m_strPreviousId), m_displayedList.IndexOf(m_strNextId), m_nDisplayedTotal);
    m_pAlarmInfoWidget->SetPageButtonsEnabled(previous, next);
}

void CRTAlarmWidget::RefreshInfoWindow(const std::string& alarmId, bool keepStatus)
{
    if (!m_pAlarmInfoWidget)
        return;
    // With no alarm the window shows a blank record, with type and end state -1, and its buttons
    // are set to state (1, 0).
    if (alarmId.empty()) {
        AlarmInfoStruct empty;
        empty.alarmType = -1;
        empty.isEnd = -1;
        m_pAlarmInfoWidget->ShowAlarmInfo(empty);
        m_pAlarmInfoWidget->SetPageButtonsState(1, 0);
        return;
    }
    AlarmInfoStruct entry;
    const bool displayed = m_displayedList.Find(entry, alarmId);
    // An alarm no longer displayed is shown from the full list, and the selected row is reset
    // first.
    if (!displayed) {
        m_nSelectedRow = -1;
        m_fullList.Find(entry, alarmId);
    }
    // With keepStatus the window's end and confirmation state stay as they are.
    if (!keepStatus)
        m_pAlarmInfoWidget->SetAlarmStatus(entry.isEnd, entry.confirmed);
    m_nSelectedRow = FindSelectedRow(true);
    TreeView()->SetCurrentRow(m_nSelectedRow);
    HighlightRow(m_strSelectedId);
    if (displayed)
        UpdatePrevNextButtons();
    else
        m_pAlarmInfoWidget->SetPageButtonsState(1, 0);
}

void CRTAlarmWidget::OnPreviewAlarm()
{
    StepToAlarm(m_strPreviousId);
}

void CRTAlarmWidget::OnNextAlarm()
{
    StepToAlarm(m_strNextId);
}

void CRTAlarmWidget::StepToAlarm(std::string target)
{
    // An empty target, as at either end of the list, does nothing.
    if (target.empty())
        return;
    const int position = m_displayedList.IndexOf(target);
    const int rowsPerPage = TreeView()->GetItemsPerPage();
    // Only alarms of the displayed list, so no page below 1 or past the last.
    if (position < 0 || position >= m_nDisplayedTotal || rowsPerPage <= 0)
        return;
    // For example, position 45 with 20 rows per page gives page 3 and row 5. The page is refreshed
    // only when it changes.
    const int page = position / rowsPerPage + 1;
    if (page != GetPager()->GetCurrentPage()) {
        GetPager()->SetCurrentPage(page);
        RefreshPage();
    }
    m_nSelectedRow = position % rowsPerPage;
    // The source row of the visible row is offset by the rows of the earlier pages: 20 * 2 in the
    // example.
    m_nSelectedPosition = GetPager()->GetSourceRow(m_nSelectedRow) + rowsPerPage * (position / rowsPerPage);
    m_strSelectedId = target;
    m_strWindowAlarmId = target;
    m_strPreviousId.clear();
    m_strNextId.clear();
    // The neighbours are recomputed here so that the next step moves on from the new alarm.
    m_displayedList.GetIdAt(m_strPreviousId, position - 1);
    m_displayedList.GetIdAt(m_strNextId, position + 1);
    ShowAlarmInfoWindow();
}

CRTAlarmWidget::FoundPicture CRTAlarmWidget::FindAlarmPicture(const PictureQuery& query)
{
    FoundPicture found;
    // A readable file wins; the server is asked only when there is no path, the file cannot be
    // opened, or its bytes do not decode.
    if (ReadPictureFile(query.picturePath, found.image))
        return found;

    int sourceId = 0;
    // A source id that is not a decimal int, or a negative alarm time, sends no query; the result
    // has no image and no address.
    if (!ReadDecimalId(query.sourceId, sourceId) || query.alarmTimeSeconds < 0) {
        PLINTH_LOG_INFO(kRTAlarmInfoWindowLogger, "[%s] no picture query for alarm %s: source id \"%s\"", __func__,
                        query.alarmId.c_str(), query.sourceId.c_str());
        return found;
    }
    QUILLON_VUZI_INTERFACE::QueryAlarmLogByPageReq request;
    // One page of one entry, with start and end both at the alarm's second, so only the first
    // matching log entry is used.
    request.set_page(1);
    request.set_page_size(1);
    request.set_sessionid("-1"); // the client puts its session in
    QUILLON_VUZI_INTERFACE::LogParam* logParam = request.mutable_logparam();
    logParam->set_main_type(QUILLON_VUZI_INTERFACE::LogParam::CameraSource);
    logParam->add_minor_type(static_cast<std::uint32_t>(query.alarmType));
    logParam->set_start_time(static_cast<std::uint64_t>(query.alarmTimeSeconds));
    logParam->set_end_time(static_cast<std::uint64_t>(query.alarmTimeSeconds));
    request.set_alarmname(std::string());
    request.set_searchtype(0);
    request.add_sourceid(sourceId);
    request.set_alarmlevel(query.alarmLevel);

    rpc_protobuf::SPMPageList<ParkingLotAlarmLogStruct> result;
    // A return of 0 is success. Only the address is filled in; found.image stays null when the
    // picture comes from the server.
    if (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().QueryAlarmLogByPage(request, result) == 0
        && !result.m_vecData.empty())
        found.url = result.m_vecData.front().m_strVehicleImageUrl;
    return found;
}

// Unlike RequestAlarmPicture, this runs the file read and the server query on the caller's thread
// and waits for them. It sets pictureUrl even when the found address is empty, but replaces
// picture only when an image was decoded.
void CRTAlarmWidget::LoadAlarmPicture(AlarmInfoStruct& info)
{
    // The window fetches a picture that has an address itself.
    if (!info.pictureUrl.empty())
        return;
    PictureQuery query;
    query.alarmId = info.alarmId;
    query.picturePath = info.picturePath;
    query.sourceId = info.sourceId;
    query.alarmType = info.alarmType;
    query.alarmTimeSeconds = info.alarmTimeSeconds;
    query.alarmLevel = info.alarmLevel;
    const FoundPicture found = FindAlarmPicture(query);
    if (!found.image.isNull())
        info.picture = QPixmap::fromImage(found.image);
    info.pictureUrl = found.url;
}

bool CRTAlarmWidget::ReadPictureFile(const std::string& path, QImage& picture)
{
    if (path.empty())
        return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file larger than 2 MiB is cut at that size before decoding.
    const QByteArray bytes = file.read(kMaxAlarmPictureBytes);
    if (bytes.isEmpty())
        return false;
    // QImage guesses the format from the bytes; false when they do not decode.
    return picture.loadFromData(bytes);
}

bool CRTAlarmWidget::LoadPictureFile(const std::string& path, QPixmap& picture)
{
    QImage image;
    if (!ReadPictureFile(path, image))
        return false;
    picture = QPixmap::fromImage(image);
    return true;
}

void CRTAlarmWidget::OnEditingRemarkInfo()
{
    // Set and cleared by the window's remark-editing signals; an acknowledgement's answer clears
    // it as well.
    m_bEditingRemark = true;
}

void CRTAlarmWidget::OnEditedRemarkInfo()
{
    m_bEditingRemark = false;
}

void CRTAlarmWidget::OnConfirmAlarm(QString alarmGuid)
{
    const std::string alarmId = alarmGuid.toStdString();
    AlarmInfoStruct record;
    // The displayed list is searched first, then the full list; falling back also clears the
    // selected row.
    bool held = m_displayedList.Find(record, alarmId);
    if (!held) {
        m_nSelectedRow = -1;
        held = m_fullList.Find(record, alarmId);
    }
    // The remark is taken at the click and carried with the request, so edits made while waiting
    // do not change what is recorded.
    const QString remark = m_pAlarmInfoWidget ? m_pAlarmInfoWidget->GetRemark() : QString();

    UserInfoStruct user;
    // Without a current user nothing is sent and no message is shown.
    if (!CUserManager::Instance().GetCurrentUser(user)) {
        PLINTH_LOG_ERROR(kRTAlarmInfoWindowLogger, "get current user info fail");
        return;
    }
    // One acknowledgement of an alarm on its way at a time.
    if (held && m_confirming.count(alarmId) != 0)
        return;

    // An alarm gone from both lists is not acknowledged with empty ids.
    std::function<bool()> send = held ? PrepareAcknowledgement(record, remark, user) : nullptr;
    // An empty send covers both an alarm found in neither list and a record with no readable event
    // number; either is reported at once as a failed acknowledgement.
    if (!send) {
        OnAcknowledgementAnswered(alarmId, remark, false);
        return;
    }
    // The id is added before the request is posted and removed in OnAcknowledgementAnswered, so
    // Confirm clicked again while waiting is ignored.
    m_confirming.insert(alarmId);
    // The server's answer may take its transport's time-out.
    CorvelGUIToolkit::RunOnLoop(AlarmWindowLoop(), "an alarm's acknowledgement", this, [send] { return send(); },
                                [alarmId, remark](CRTAlarmWidget* page, bool confirmed) {
                                    page->OnAcknowledgementAnswered(alarmId, remark, confirmed);
                                });
}

void CRTAlarmWidget::OnAcknowledgementAnswered(const std::string& alarmId, const QString& remark, bool confirmed)
{
    // Removed first, on success and on failure alike, so a failed acknowledgement can be tried
    // again.
    m_confirming.erase(alarmId);
    AlarmInfoStruct record;
    if (!m_displayedList.Find(record, alarmId))
        m_fullList.Find(record, alarmId);
    if (confirmed) {
        TakeConfirmation(record, remark.toStdString());
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Confirm alarm success!"), this, false);
    } else {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Confirm alarm failed!"), this, false);
    }
    HighlightRow(m_strSelectedId);
    // The answer ends any remark editing that the window's signals left open.
    m_bEditingRemark = false;
}

std::function<bool()> CRTAlarmWidget::PrepareAcknowledgement(const AlarmInfoStruct& record, const QString& remark,
                                                             const UserInfoStruct& user)
{
    // The remark is converted to UTF-8 once for all three kinds of acknowledgement.
    const std::string utf8Remark = remark.toUtf8().toStdString();
    // Car-park alarms are acknowledged through the car-park task by car park and alarm id; they
    // need no event number.
    if (record.sourceKind == kCarParkSourceKind) {
        AlarmAckData ack;
        ack.strTaskId = kAlarmConfirmTaskId;
        ack.strParkingLotId = record.parkingLotId;
        ack.strAlarmId = record.alarmId;
        ack.strRemark = utf8Remark;
        // Each returned function captures its data by value, so it can run on the alarm loop after
        // record, remark and user are gone.
        return [ack] {
            TaskReturnData out;
            return CCarParkingTask::Instance().Execute(out, ack);
        };
    }

    int eventId = 0;
    // Event-server acknowledgements carry the event number as an int, so a non-decimal eventId
    // sends nothing.
    if (!ReadDecimalId(record.eventId, eventId)) {
        PLINTH_LOG_ERROR(kRTAlarmInfoWindowLogger, "[%s] alarm %s has no event number: \"%s\"", __func__,
                         record.alarmId.c_str(), record.eventId.c_str());
        return nullptr;
    }
    // Confirm time and server id are taken here on the GUI thread, when the user clicks, not when
    // the message is sent.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const int cmsId = CSPMManager::Instance().GetCurrentSPMId();
    if (IsSmartAlarm(record.alarmType)) {
        linkmoor::EsSmartAlarmConfirmParam param;
        param.alarmTime = record.alarmTimeSeconds;
        param.userId = user.userId;
        param.userName = user.userName;
        param.remark = utf8Remark;
        param.confirmTime = now;
        param.alarmId = eventId;
        param.nValue1 = record.confirmArg1;
        param.nValue2 = record.confirmArg2;
        return [cmsId, param] { return CAlarmListenerManager::Instance()->SendSmartAlarmConfirmMsg(cmsId, param); };
    }
    linkmoor::EsNormalAlarmConfirmParam param;
    param.alarmTime = record.alarmTimeSeconds;
    param.userId = user.userId;
    param.userName = user.userName;
    param.remark = utf8Remark;
    param.confirmTime = now;
    param.alarmId = eventId;
    // The normal confirm carries only confirmArg2, and the server id goes out as unsigned.
    param.nValue = record.confirmArg2;
    return [cmsId, param] {
        return CAlarmListenerManager::Instance()->SendNormalAlarmConfirmMsg(static_cast<unsigned>(cmsId), param);
    };
}

} // namespace ParkingLot
