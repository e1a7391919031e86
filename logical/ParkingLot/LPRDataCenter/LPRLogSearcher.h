#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcherObserver.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogStruct.h"

#include <Plinth/NonThreadSafe.h>
#include <Plinth/RunnableMethod.h>

#include <atomic>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace QUILLON_VUZI_INTERFACE {
class GetVehicleRecordsByPageReq;
class QueryVehicleRecognitionDataReq;
} // namespace QUILLON_VUZI_INTERFACE

namespace ParkingLot {

struct VehicleRecordData;
struct VehicleRecognitionData;

// Runs one paged plate-record search at a time against the central server,
// on a worker thread of its own, and keeps the rows of the last one.
// Observers hear of its start and end on the notification loop.
class CLPRLogSearcher : public CObserverableWrap<CLPRLogSearcher, CLPRLogSearcherObserver>,
                        public Plinth::CNonThreadSafe {
public:
    CLPRLogSearcher() = default;
    // Waits for a running search, then for notifications on their way.
    ~CLPRLogSearcher();
    CLPRLogSearcher(const CLPRLogSearcher&) = delete;
    CLPRLogSearcher& operator=(const CLPRLogSearcher&) = delete;

    // False (last error 0, 3) for a negative start or an end before it.
    // Waits for a running search and drops its rows.
    bool StartSearch(const PLLogQueryStruct& query);
    // A search is one exchange: the running one still ends with its notice.
    void StopSearch();
    bool GetSearchResult(std::vector<PLLogStruct>& rows, int* pTotal, int* pPage) const;
    void ClearSearchResult();

    static void BuildVehicleRecordsRequest(const PLLogQueryStruct& query,
                                           QUILLON_VUZI_INTERFACE::GetVehicleRecordsByPageReq& request);
    static void BuildRecognitionRequest(const PLLogQueryStruct& query,
                                        QUILLON_VUZI_INTERFACE::QueryVehicleRecognitionDataReq& request);
    // Append one row per record.
    static void SaveVehicleRecords(const std::vector<VehicleRecordData>& records, std::vector<PLLogStruct>& rows);
    static void SaveRecognitionRecords(const std::vector<VehicleRecognitionData>& records,
                                       std::vector<PLLogStruct>& rows);

private:
    void StartSearchEIT(PLLogQueryStruct query);
    void PostNotify(int nState, int nResult);
    void DoNotify(const CLPRLogSearcherObserver::Param& param);

    std::vector<PLLogStruct> m_vsLPRLogs;
    int m_nTotal = 0;
    int m_nPage = 0;
    mutable std::shared_mutex m_mutexLogs;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};

    // Last: revoked first.
    Plinth::CScopedRunnableMethodFactory<CLPRLogSearcher> m_notifyFactory{this};
};

} // namespace ParkingLot
