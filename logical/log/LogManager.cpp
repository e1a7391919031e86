/*
 * Runs each search or save on the log worker thread as a CLogTask, holding a copy of the caller's
 * record and a lambda that calls the matching EIT method. The GUI-side entry points queue the
 * task, and for searches they empty the stored result first. The worker builds the protobuf
 * request, calls the shared web client, turns the returned records into const shared entries,
 * swaps them in under the result lock and then queues a notification. Notifications run on the
 * notification loop through a revocable runnable factory, so the destructor can cancel those still
 * queued.
 */
#include "logical/log/LogManager.h"

#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/LogWorkThread.h"
#include "logical/log/LogSearchData.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>
#include <utility>

namespace ParkingLot {

namespace vi = QUILLON_VUZI_INTERFACE;

namespace details {

// A search or save queued on the log worker thread: a copy of the caller's
// record and the worker that takes it.
template <class Param>
class CLogTask : public Plinth::CTask {
public:
    // The record is copied, so the caller's record may go as soon as the start call returns.
    CLogTask(const Param& param, std::function<void(const Param&)> worker)
        : m_param(param), m_worker(std::move(worker))
    {
    }
    void Run() override { m_worker(m_param); }

private:
    Param m_param;
    std::function<void(const Param&)> m_worker;
};

// The three task types differ only in the record they carry.
class CSearchParkingLotAlarmLogTask final : public CLogTask<ParkingLotAlarmLogSearchParamStruct> {
    using CLogTask::CLogTask;
};

class CSearchParkingLotNonAlarmLogTask final : public CLogTask<ParkingLotLogSearchParamStruct> {
    using CLogTask::CLogTask;
};

class CAddParkingLotOperationLogTask final : public CLogTask<tessel::ParkingLotOperationStruct> {
    using CLogTask::CLogTask;
};

} // namespace details

namespace {

const char kLogger[] = "LogManager";

// The console's own code for an argument out of range.
constexpr int kInvalidArgument = 3;

// These are the kinds observers see; 9 is used only after a save.
enum NotifyKind { kSearchFinished = 0, kSearchFailed = 1, kLogSaved = 9 };

rpc_protobuf::CSPMWebClient& WebClient()
{
    return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
}

// Leading decimal digits after optional blanks and sign, as atoi reads them
// (0 when there are none), held to the int range instead of overflowing.
int SourceIdToInt(const std::string& text)
{
    // Examples: " 42x" gives 42, "abc" gives 0 and "99999999999" gives 2147483647; strtoll itself
    // first saturates at the long long range.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

template <class Entry, class Record>
CLogManager::LogSearchDataList MakeEntries(const std::vector<Record>& records)
{
    // Each record becomes one const entry of the requested type, in the server's order.
    CLogManager::LogSearchDataList entries;
    entries.reserve(records.size());
    for (const Record& record : records)
        entries.push_back(std::make_shared<const Entry>(record));
    return entries;
}

} // namespace

std::string IntToString(int value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

CLogManager::CLogManager() = default;

CLogManager::~CLogManager()
{
    // Revoking first keeps a queued DoNotify from running on a destroyed manager; the result must
    // already be empty from DoUninit.
    m_notifyFactory.RevokeAll();
    std::unique_lock<std::shared_mutex> lock(m_mutexResult);
    (void)PLINTH_ASSERT(m_vsLogSearchData.empty());
}

bool CLogManager::DoInit()
{
    return true;
}

bool CLogManager::DoUninit()
{
    ClearLogSearchData();
    return true;
}

bool CLogManager::StartSearchParkingLotAlarmLog(const ParkingLotAlarmLogSearchParamStruct& param)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // Emptied before queuing, so a reader between start and end sees no entries from the previous
    // search; total and page keep their old values.
    ClearLogSearchData();
    return PostTask(new details::CSearchParkingLotAlarmLogTask(
        param, [this](const ParkingLotAlarmLogSearchParamStruct& p) { StartSearchParkingLotAlarmLogEIT(p); }));
}

bool CLogManager::StartSearchParkingLotNonAlarmLog(const ParkingLotLogSearchParamStruct& param)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    ClearLogSearchData();
    return PostTask(new details::CSearchParkingLotNonAlarmLogTask(
        param, [this](const ParkingLotLogSearchParamStruct& p) { StartSearchParkingLotNonAlarmLogEIT(p); }));
}

bool CLogManager::StartAddParkingLotOperationLog(const tessel::ParkingLotOperationStruct& log)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // A save leaves the stored search result alone.
    return PostTask(new details::CAddParkingLotOperationLogTask(
        log, [this](const tessel::ParkingLotOperationStruct& r) { StartAddParkingLotOperationLogEIT(r); }));
}

bool CLogManager::PostTask(Plinth::CTask* task)
{
    // The loop deletes a task it refuses.
    if (CLogWorkThread::Instance().PostTask(task))
        return true;
    (void)PLINTH_ASSERT(0);
    return false;
}

bool CLogManager::GetLogSearchResult(LogSearchDataList& entries, int& total, int& page) const
{
    // With a shared lock, readers run together, and only a store or a clear excludes them.
    std::shared_lock<std::shared_mutex> lock(m_mutexResult);
    entries = m_vsLogSearchData;
    total = m_nLogTotal;
    page = m_nLogPage;
    return true;
}

void CLogManager::StartSearchParkingLotAlarmLogEIT(const ParkingLotAlarmLogSearchParamStruct& param)
{
    // Linkage alarms are searched as device alarms.
    const int mainType = param.sourceKind == 5 ? vi::LogParam::DeviceSource : param.sourceKind;
    // MainType_IsValid accepts only values the protocol's enum defines; anything else fails the
    // search with code 3 before any request is sent.
    if (!vi::LogParam::MainType_IsValid(mainType)) {
        PLINTH_LOG_INFO(kLogger, "[%s] unknown source kind %d.", __func__, param.sourceKind);
        PostNotify(kSearchFailed, kInvalidArgument);
        return;
    }
    auto logParam = std::make_unique<vi::LogParam>();
    logParam->set_main_type(static_cast<vi::LogParam::MainType>(mainType));
    for (std::uint32_t minorType : param.minorTypes)
        logParam->add_minor_type(minorType);
    logParam->set_start_time(static_cast<std::uint64_t>(param.startTime));
    logParam->set_end_time(static_cast<std::uint64_t>(param.endTime));

    // An eventFlag of 0 asks for search type 1; any other flag asks for 0.
    const int searchType = param.eventFlag == 0 ? 1 : 0;
    // Alarm level 0 is sent as -1; for example, 3 stays 3.
    const int alarmLevel = param.alarmLevel == 0 ? -1 : param.alarmLevel;

    rpc_protobuf::SPMPageList<ParkingLotAlarmLogStruct> list;
    // Source kind 0 uses the parking alarm query with text source ids; every other valid kind uses
    // the general alarm query with ids read as numbers.
    if (param.sourceKind == 0) {
        vi::QueryParkingAlarmLogByPageReq request;
        request.set_page(static_cast<std::uint32_t>(param.page));
        request.set_page_size(static_cast<std::uint32_t>(param.pageSize));
        request.set_sessionid("-1"); // the wrapper puts the session in
        request.set_searchtype(searchType);
        // The request takes ownership, and release keeps the unique_ptr from deleting it too; only
        // one branch runs, so it is released once.
        request.set_allocated_logparam(logParam.release());
        request.set_alarmname(param.alarmName);
        request.set_eventid(param.eventId);
        // The protocol's status is one less than the page's: 1 becomes 0, sent here as a number.
        request.set_confirmstatus(param.confirmStatus - 1);
        request.set_alarmlevel(alarmLevel);
        for (const std::string& sourceId : param.sourceIds)
            request.add_sourceid(sourceId);
        // Only -1 counts as failure; the failure notice carries the list's error code.
        if (WebClient().QueryParkingAlarmLogByPage(request, list) == -1) {
            PLINTH_LOG_INFO(kLogger, "[%s] QueryParkingAlarmLogByPage return false.The error code = %d.", __func__,
                            list.m_nErrorCode);
            PostNotify(kSearchFailed, list.m_nErrorCode);
            return;
        }
    } else {
        vi::QueryAlarmLogByPageReq request;
        request.set_page(static_cast<std::uint32_t>(param.page));
        request.set_page_size(static_cast<std::uint32_t>(param.pageSize));
        request.set_searchtype(searchType);
        request.set_allocated_logparam(logParam.release());
        request.set_alarmname(param.alarmName);
        request.set_alarmlevel(alarmLevel);
        for (const std::string& sourceId : param.sourceIds)
            request.add_sourceid(SourceIdToInt(sourceId));
        // The same shift, sent as text: 1 becomes "0".
        request.set_confirmstatus(IntToString(param.confirmStatus - 1));
        if (WebClient().QueryAlarmLogByPage(request, list) == -1) {
            PLINTH_LOG_INFO(kLogger, "[%s] QueryAlarmLogByPage return false.The error code = %d.", __func__,
                            list.m_nErrorCode);
            PostNotify(kSearchFailed, list.m_nErrorCode);
            return;
        }
    }
    // Stored before notifying, so an observer reacting to the finish reads the new result.
    SetAlarmLogSearchResult(list.m_vecData, list.m_nTotal, list.m_nPage);
    // A finish still passes the list's error code along.
    PostNotify(kSearchFinished, list.m_nErrorCode);
}

void CLogManager::StartSearchParkingLotNonAlarmLogEIT(const ParkingLotLogSearchParamStruct& param)
{
    vi::QueryOperationLogByPageReq request;
    request.set_page(static_cast<std::uint32_t>(param.page));
    request.set_page_size(static_cast<std::uint32_t>(param.pageSize));
    for (int userId : param.userIds)
        request.add_userid(userId);
    request.set_sessionid("-1"); // the wrapper puts the session in

    auto logParam = std::make_unique<vi::SystemLogParam>();
    // A minor type of -1 means no minor-type filter.
    if (param.minorType != -1)
        logParam->add_minor_type(static_cast<std::uint32_t>(param.minorType));
    logParam->set_start_time(static_cast<std::uint64_t>(param.startTime));
    logParam->set_end_time(static_cast<std::uint64_t>(param.endTime));

    // The wrapper leaves the page as it is.
    rpc_protobuf::SPMPageList<tessel::ParkingLotOperationStruct> list;
    list.m_nPage = param.page;

    // Kind 1 is the operation log, filtered by element ids; kind 2 is the system log, which sends
    // no element ids. Any other kind sends nothing and stores nothing, yet still reports finished.
    if (param.logKind == 1) {
        for (const std::string& elementId : param.elementIds)
            request.add_elementid(elementId);
        logParam->set_main_type(vi::SystemLogParam::OperationlogType);
        request.set_allocated_logparam(logParam.release());
        if (WebClient().QueryOperationLogByPage(request, list) == -1) {
            PLINTH_LOG_INFO(kLogger, "[%s] QueryOperationLogByPage OperationLog return false.The error code = %d.",
                            __func__, list.m_nErrorCode);
            PostNotify(kSearchFailed, list.m_nErrorCode);
            return;
        }
        SetOperationLogSearchResult(list.m_vecData, list.m_nTotal, list.m_nPage);
    } else if (param.logKind == 2) {
        logParam->set_main_type(vi::SystemLogParam::SystemType);
        request.set_allocated_logparam(logParam.release());
        if (WebClient().QueryOperationLogByPage(request, list) == -1) {
            PLINTH_LOG_INFO(kLogger, "[%s] QueryOperationLogByPage SystemLog return false.The error code = %d.",
                            __func__, list.m_nErrorCode);
            PostNotify(kSearchFailed, list.m_nErrorCode);
            return;
        }
        // System records get their own entry type, though the record struct is the operation
        // log's.
        SetSystemLogSearchResult(list.m_vecData, list.m_nTotal, list.m_nPage);
    }
    PostNotify(kSearchFinished, list.m_nErrorCode);
}

void CLogManager::StartAddParkingLotOperationLogEIT(const tessel::ParkingLotOperationStruct& log)
{
    int code = 0;
    // A failed save is only logged; observers hear nothing.
    if (WebClient().SaveOperationLog(log, code) == -1) {
        PLINTH_LOG_INFO(kLogger, "[%s] DoSaveData return false.The error code = %d.", __func__, code);
        return;
    }
    // A non-zero code is the server's answer, not a failure of the save.
    PostNotify(kLogSaved, code);
}

void CLogManager::ClearLogSearchData()
{
    // Declared before the lock, so the old entries are destroyed after it is released.
    LogSearchDataList dropped;
    std::unique_lock<std::shared_mutex> lock(m_mutexResult);
    dropped.swap(m_vsLogSearchData);
}

void CLogManager::SetAlarmLogSearchResult(const std::vector<ParkingLotAlarmLogStruct>& logs, int total, int page)
{
    StoreResult(MakeEntries<CParkingLotAlarmLogSearchData>(logs), total, page);
}

void CLogManager::SetOperationLogSearchResult(const std::vector<tessel::ParkingLotOperationStruct>& logs, int total,
                                              int page)
{
    StoreResult(MakeEntries<CParkingLotOperationLogSearchData>(logs), total, page);
}

void CLogManager::SetSystemLogSearchResult(const std::vector<tessel::ParkingLotOperationStruct>& logs, int total,
                                           int page)
{
    StoreResult(MakeEntries<CParkingLogSystemLogSearchData>(logs), total, page);
}

// Takes the list by value, so MakeEntries' result moves in and one swap publishes it together with
// total and page.
void CLogManager::StoreResult(LogSearchDataList entries, int total, int page)
{
    std::unique_lock<std::shared_mutex> lock(m_mutexResult);
    m_vsLogSearchData.swap(entries);
    m_nLogTotal = total;
    m_nLogPage = page;
    lock.unlock(); // the replaced entries go without the lock
}

void CLogManager::PostNotify(int kind, int code)
{
    tessel::ILogManagerObserver::Param param;
    param.kind = kind;
    param.code = code;
    // The task comes from the factory, so revoking the factory cancels notifications not yet run;
    // DoNotify then runs on the notification loop.
    Plinth::CMessageLoopForNotify::Instance().PostTask(m_notifyFactory.NewRunnableMethod(&CLogManager::DoNotify, param));
}

void CLogManager::DoNotify(const tessel::ILogManagerObserver::Param& param)
{
    // Calls OnLogManagerState on the registered observers with this param.
    NotifyObservers(&tessel::ILogManagerObserver::OnLogManagerState, param);
}

} // namespace ParkingLot
