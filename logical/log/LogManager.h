#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"

#include <Plinth/RunnableMethod.h>
#include <Plinth/Singleton.h>
#include <tessel/ILogManager.h>

#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace ParkingLot {

class CLogSearchData;
struct ParkingLotAlarmLogStruct;
struct ParkingLotAlarmLogSearchParamStruct;
struct ParkingLotLogSearchParamStruct;

// The decimal text of the number, as a string stream writes it.
std::string IntToString(int value);

// The console's gateway to the central server's logs: alarm and event log
// searches, operation and system log searches, and operation-log saves, each
// run as a task on the log worker thread. Keeps the result of the last
// successful search for every caller and tells its observers, on the
// notification loop, that a search finished (kind 0) or failed (1) or that a
// record was saved (9). The entry points belong to the GUI thread.
//
// There is one stored result: at most one search may be outstanding at a
// time across all callers.
class CLogManager final : public Plinth::CSingleton<CLogManager>,
                          public CObserverableWrap<CLogManager, tessel::ILogManagerObserver>,
                          public CBaseManager {
    friend class Plinth::CSingleton<CLogManager>;
    CLogManager();

public:
    // Entries stay alive for whoever holds them, also past the next search.
    using LogSearchDataList = std::vector<std::shared_ptr<const CLogSearchData>>;

    ~CLogManager();
    using Plinth::CSingleton<CLogManager>::Instance;

    // Each empties the stored result and queues the search; false (with the
    // assertion) when the log worker refuses the task: no notification follows.
    bool StartSearchParkingLotAlarmLog(const ParkingLotAlarmLogSearchParamStruct& param);
    bool StartSearchParkingLotNonAlarmLog(const ParkingLotLogSearchParamStruct& param);
    // Queues the saving of one record on the central server.
    bool StartAddParkingLotOperationLog(const tessel::ParkingLotOperationStruct& log);

    // The stored entries (replacing the vector's content), total and page;
    // total and page are -1 before the first successful search. Always true.
    bool GetLogSearchResult(LogSearchDataList& entries, int& total, int& page) const;

private:
    bool DoInit() override;
    bool DoUninit() override;

    // On the log worker thread.
    void StartSearchParkingLotAlarmLogEIT(const ParkingLotAlarmLogSearchParamStruct& param);
    void StartSearchParkingLotNonAlarmLogEIT(const ParkingLotLogSearchParamStruct& param);
    void StartAddParkingLotOperationLogEIT(const tessel::ParkingLotOperationStruct& log);

    void ClearLogSearchData();
    void SetAlarmLogSearchResult(const std::vector<ParkingLotAlarmLogStruct>& logs, int total, int page);
    void SetOperationLogSearchResult(const std::vector<tessel::ParkingLotOperationStruct>& logs, int total, int page);
    void SetSystemLogSearchResult(const std::vector<tessel::ParkingLotOperationStruct>& logs, int total, int page);
    void StoreResult(LogSearchDataList entries, int total, int page);

    bool PostTask(Plinth::CTask* task);
    void PostNotify(int kind, int code);
    void DoNotify(const tessel::ILogManagerObserver::Param& param);

    mutable std::shared_mutex m_mutexResult;
    LogSearchDataList m_vsLogSearchData; // guarded by m_mutexResult
    int m_nLogTotal = -1;                // guarded by m_mutexResult
    int m_nLogPage = -1;                 // guarded by m_mutexResult
    Plinth::CScopedRunnableMethodFactory<CLogManager> m_notifyFactory{this};
};

} // namespace ParkingLot
