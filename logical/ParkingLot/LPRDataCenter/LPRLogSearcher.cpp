/*
 * Runs one page of a search on the central server, either pass records or plate recognitions, on a
 * worker thread of its own. It keeps the page's rows, total and page number under a shared lock
 * and reports the start, success or failure to observers on the notification loop. StartSearch
 * joins the previous worker, then clears the rows and starts the next one. StartSearchEIT builds
 * the request, calls the web client, converts the answer into rows and swaps them in. Notices are
 * posted through m_notifyFactory, which the destructor waits on and then revokes.
 */
#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcher.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "vuzi_interface.pb.h"
#include "vuzi_message.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>

#include <chrono>
#include <mutex>

namespace ParkingLot {
namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
namespace pm = QUILLON_VUZI_MESSAGE;

const char kLPRLogSearcherLogger[] = "CLPRLogSearcher";
// The nModule of every notice this searcher posts.
constexpr int kModuleCentralServer = 100;

// Sets an enumeration field when the number is one of its values; a number
// the protocol does not know is reported and the field left out.
template <class Enum, class Setter>
void SetEnum(int value, bool (*isValid)(int), Setter setter)
{
    // The cast happens only after the protocol's own validity check accepts the number.
    if (PLINTH_ASSERT(isValid(value)))
        setter(static_cast<Enum>(value));
}

// Both kinds of search go through this single process-wide web client.
rpc_protobuf::CSPMWebClient& WebClient()
{
    return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
}

} // namespace

CLPRLogSearcher::~CLPRLogSearcher()
{
    // Joined first, so no worker can write rows or post a notice once teardown continues.
    if (m_thread.joinable())
        m_thread.join();
    ClearSearchResult();
    // Waiting for posted notices, polling every 15 ms, is only done off the notification loop: on
    // that loop the pending tasks could never run while this thread sleeps.
    if (!Plinth::CMessageLoopForNotify::Instance().IsCurrentThread()) {
        while (m_notifyFactory.HasPendingTasks())
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    m_notifyFactory.RevokeAll();
}

bool CLPRLogSearcher::StartSearch(const PLLogQueryStruct& query)
{
    // Bad ranges fail with last error (0, 3) and post no notice; e.g. tmStart 100 with tmEnd 50 is
    // refused.
    if (query.tmStart < 0 || query.tmEnd < query.tmStart) {
        Plinth::Error::SetLastError(0, 3);
        return false;
    }
    // The flag is raised before joining and cleared before the new thread starts, so the new
    // worker always begins with it clear.
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_bStop = false;
    // The old rows go before the new search starts, so GetSearchResult yields no rows until the
    // new page lands; total and page keep their previous values meanwhile.
    ClearSearchResult();
    // The query is copied into the worker, so the caller's struct may change or die at once.
    m_thread = std::thread(&CLPRLogSearcher::StartSearchEIT, this, query);
    return true;
}

void CLPRLogSearcher::StopSearch()
{
    m_bStop = true;
}

bool CLPRLogSearcher::GetSearchResult(std::vector<PLLogStruct>& rows, int* pTotal, int* pPage) const
{
    // Rows, total and page are read in one section, so they always belong to the same page.
    std::shared_lock<std::shared_mutex> lock(m_mutexLogs);
    rows = m_vsLPRLogs;
    if (pTotal)
        *pTotal = m_nTotal;
    if (pPage)
        *pPage = m_nPage;
    return true;
}

void CLPRLogSearcher::ClearSearchResult()
{
    std::vector<PLLogStruct> old;
    std::unique_lock<std::shared_mutex> lock(m_mutexLogs);
    // The old rows are freed after the lock is released, because the lock is destroyed before
    // `old`.
    old.swap(m_vsLPRLogs);
}

void CLPRLogSearcher::BuildVehicleRecordsRequest(const PLLogQueryStruct& query, pi::GetVehicleRecordsByPageReq& request)
{
    request.set_page(query.nPage);
    request.set_page_size(query.nPageSize);
    pm::ParkingVehicleRecordParam* param = request.mutable_vehicle_record();
    for (const std::string& id : query.vecVehicleListIds)
        param->add_vehiclelistid(id);
    if (!query.strPlateNo.empty())
        param->set_plate_license(query.strPlateNo);
    if (!query.strOwnerName.empty())
        param->set_owner_name(query.strOwnerName);
    SetEnum<pm::VehicleColor>(query.nVehicleColor, &pm::VehicleColor_IsValid,
                              [&](pm::VehicleColor v) { param->set_vehicle_color(v); });
    // The country is shifted by one on the wire: nCountry 0 goes out as 1 and 2 as 3, while -1
    // stays -1 rather than becoming 0.
    SetEnum<pm::CountryType>(query.nCountry == -1 ? -1 : query.nCountry + 1, &pm::CountryType_IsValid,
                             [&](pm::CountryType v) { param->set_country(v); });
    param->set_start_time(query.tmStart);
    param->set_end_time(query.tmEnd);
    SetEnum<pm::ReleaseRule>(query.nReleaseRule, &pm::ReleaseRule_IsValid,
                             [&](pm::ReleaseRule v) { param->set_release_rule(v); });
    SetEnum<pm::VehicleType>(query.nVehicleType, &pm::VehicleType_IsValid,
                             [&](pm::VehicleType v) { param->set_vehicle_type(v); });
    SetEnum<pm::PassageType>(query.nPassageType, &pm::PassageType_IsValid,
                             [&](pm::PassageType v) { param->set_passage_type(v); });
    // The entrance pair travels beside its car park: the operator picks a
    // pair only after a car park.
    if (!query.strParkingLotGUID.empty())
        param->add_parking_lot_id(query.strParkingLotGUID);
    if (!query.strGatewayGUID.empty())
        param->set_gateway_id(query.strGatewayGUID);
}

// Unlike the pass-record request, every filter here is sent even when empty, and the
// enumeration-like numbers go out unchecked.
void CLPRLogSearcher::BuildRecognitionRequest(const PLLogQueryStruct& query,
                                              pi::QueryVehicleRecognitionDataReq& request)
{
    request.set_page(query.nPage);
    request.set_pagesize(query.nPageSize);
    pm::VehicleRecognitionParam* param = request.mutable_vehiclerecognitionparam();
    for (const std::string& id : query.vecVehicleListIds)
        param->add_vehiclelistid(id);
    param->set_starttime(query.tmStart);
    param->set_endtime(query.tmEnd);
    // Camera ids are widened to the 64-bit field the protocol uses.
    for (int id : query.vecCameraIds)
        param->add_listcameraid(static_cast<std::int64_t>(id));
    param->set_vehicletype(query.nRecogVehicleType);
    param->set_vehiclecolor(query.nVehicleColor);
    param->set_vehiclelogo(query.nVehicleLogo);
    param->set_platecolor(query.nPlateColor);
    param->set_platelicense(query.strPlateNo);
}

void CLPRLogSearcher::SaveVehicleRecords(const std::vector<VehicleRecordData>& records,
                                         std::vector<PLLogStruct>& rows)
{
    // Rows are appended to `rows` rather than replacing it; the capacity is reserved once for all
    // of them.
    rows.reserve(rows.size() + records.size());
    for (const VehicleRecordData& record : records) {
        PLLogStruct row;
        row.strGuid = record.m_strRecordId;
        row.strParkingLotGUID = record.m_strParkingLotId;
        row.strGatewayGUID = record.m_strGatewayId;
        row.strPlateNo = record.m_strPlate;
        row.strVehicleListName = record.m_strVehicleListName;
        row.strVehicleImageUrl = record.m_strVehicleImageUrl;
        row.strPlateImageUrl = record.m_strPlateImageUrl;
        row.struOwnerInfo.strOwnerName = record.m_strOwnerName;
        row.struOwnerInfo.strContact = record.m_strContact;
        row.struOwnerInfo.nGender = record.m_nGender;
        row.struOwnerInfo.strDepartment = record.m_strDepartment;
        row.struPassInfo.nVehicleColor = record.m_nColor;
        row.struPassInfo.nCountry = record.m_nCountry;
        row.struPassInfo.nPassageType = record.m_nPassageType;
        row.struPassInfo.nVehicleType = record.m_nVehicleType;
        row.struPassInfo.nReleaseRule = record.m_nReleaseRule;
        row.struPassInfo.tmPassTime = record.m_llPassTime;
        row.struPassInfo.strCharge = record.m_strCharge;
        row.struPassInfo.tmStayTime = record.m_llStayTime;
        // Source kind 0 marks a pass-record row, while recognition rows use 1.
        row.nSourceKind = 0;
        rows.push_back(std::move(row));
    }
}

void CLPRLogSearcher::SaveRecognitionRecords(const std::vector<VehicleRecognitionData>& records,
                                             std::vector<PLLogStruct>& rows)
{
    rows.reserve(rows.size() + records.size());
    for (const VehicleRecognitionData& record : records) {
        PLLogStruct row;
        row.strGuid = record.m_strVehicleId;
        row.strPlateNo = record.m_strPlate;
        row.nCameraId = record.m_nCameraId;
        row.strCameraName = record.m_strCameraName;
        row.strVehicleListName = record.m_strVehicleListName;
        row.strVehicleImageUrl = record.m_strVehicleImageUrl;
        // Recognition rows carry no owner, so the gender is set to 0 and the other owner fields
        // stay default.
        row.struOwnerInfo.nGender = 0;
        row.struRecogInfo.nRecogVehicleColor = record.m_nVehicleColor;
        row.struRecogInfo.nRecogVehicleType = record.m_nVehicleType;
        row.struRecogInfo.nVehicleLogo = record.m_nVehicleLogo;
        row.struRecogInfo.nPlateColor = record.m_nPlateColor;
        row.struRecogInfo.nRecogExtra = 0;
        row.struRecogInfo.tmTriggerTime = record.m_llTriggerTime;
        row.nSourceKind = 1;
        rows.push_back(std::move(row));
    }
}

void CLPRLogSearcher::StartSearchEIT(PLLogQueryStruct query)
{
    // Search type 0 selects pass records; any other value selects recognitions. The start notice's
    // state differs with it: 3 here, 0 for recognitions.
    const bool passRecords = query.nSearchType == 0;
    PostNotify(passRecords ? 3 : 0, 0);

    std::vector<PLLogStruct> rows;
    int result = -1;
    int errorCode = 0;
    int total = 0;
    if (passRecords) {
        pi::GetVehicleRecordsByPageReq request;
        BuildVehicleRecordsRequest(query, request);
        VehicleRecordList list;
        result = WebClient().GetVehicleRecordsByPage(request, list);
        errorCode = list.m_nErrorCode;
        total = list.m_nTotal;
        if (result == 0)
            SaveVehicleRecords(list.m_vecData, rows);
        else
            PLINTH_LOG_INFO(kLPRLogSearcherLogger, "GetVehicleRecordsByPage return false.The error code = %d.",
                            errorCode);
    } else {
        pi::QueryVehicleRecognitionDataReq request;
        BuildRecognitionRequest(query, request);
        rpc_protobuf::SPMPageList<VehicleRecognitionData> list;
        result = WebClient().QueryVehicleRecognitionData(request, list);
        errorCode = list.m_nErrorCode;
        total = list.m_nTotal;
        if (result == 0)
            SaveRecognitionRecords(list.m_vecData, rows);
        else
            PLINTH_LOG_INFO(kLPRLogSearcherLogger,
                            "SpmPlateRecognitionQueryPage::GetSpmPlateRecognitionInfoPage return false.The error code "
                            "= %d.",
                            errorCode);
    }

    // On failure the rows stay as cleared by StartSearch, and the notice carries the server's
    // error code.
    if (result != 0) {
        PostNotify(2, errorCode);
        return;
    }
    {
        std::unique_lock<std::shared_mutex> lock(m_mutexLogs);
        // The new rows, total and page appear together; the replaced rows die with `rows` after
        // the lock is released.
        m_vsLPRLogs.swap(rows);
        m_nTotal = total;
        m_nPage = query.nPage;
    }
    // Posted after the lock is released, so an observer that calls GetSearchResult sees the new
    // page.
    PostNotify(1, errorCode);
}

void CLPRLogSearcher::PostNotify(int nState, int nResult)
{
    CLPRLogSearcherObserver::Param param;
    param.nState = nState;
    param.nModule = kModuleCentralServer;
    param.nResult = nResult;
    // The notice runs later on the notification loop through the factory, which lets the
    // destructor wait for it or revoke it.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CLPRLogSearcher::DoNotify, param));
}

void CLPRLogSearcher::DoNotify(const CLPRLogSearcherObserver::Param& param)
{
    // Runs on the notification loop, so every observer hears on that thread.
    NotifyObservers(&CLPRLogSearcherObserver::OnLPRLogSearcherState, param);
}

} // namespace ParkingLot
