/*
 * Carries out car-park task records by turning each one into a request for the car park's park
 * event server, or for the web client, and reports whether the request went out. Most DoExecute
 * overloads find the server through the parking manager and the server manager (FindPES), take its
 * login handle and hand the filled request to the link singleton. Vehicle updates are stamped with
 * the logged-in operator first. The vehicle query alone is synchronous: it resets the shared
 * VehicleResult, sends, and blocks until OnGetReqVehicle stores an answer and signals, or the wait
 * times out. m_mutexQuery lets one query wait at a time, and the waiting and answered flags drop
 * answers that arrive with no query waiting.
 */
#include "logical/ParkingLot/CarParkingTaskImpl.h"

#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"

#include "vuzi_interface.pb.h"

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace ParkingLot {
namespace {

const char* const kLogger = "ParkingLot.CarParkingTask";

// Every send and every listener registration goes through this one link instance.
linkmoor::CParkEventServerCommWrapper& Link()
{
    return linkmoor::CParkEventServerCommWrapper::Instance();
}

// The current operator; the assertion and false when nobody is logged in.
bool GetOperator(UserInfoStruct& user)
{
    if (CUserManager::Instance().GetCurrentUser(user))
        return true;
    (void)PLINTH_ASSERT(0);
    return false;
}

// The fee with two decimals whatever the user's locale: the server reads it so.
std::string FeeText(double dCharge)
{
    std::ostringstream out;
    // The classic locale forces '.' as the decimal separator and no digit grouping, so 12.5
    // becomes "12.50" even where the user's locale would write "12,50".
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2) << dCharge;
    return out.str();
}

// The car park's park event server, or none (logged with `signature`).
std::shared_ptr<CPESServer> FindPES(const std::string& strParkingLotId, const char* signature)
{
    std::shared_ptr<CParking> pParking;
    // A failed lookup and a null entry both count as not found; signature tags the log line with
    // the caller's function name.
    if (!CParkingMgr::Instance().Find(pParking, strParkingLotId) || !pParking) {
        PLINTH_LOG_INFO(kLogger, "[%s][find park faild, the parkguid is %s.]", signature, strParkingLotId.c_str());
        return nullptr;
    }
    const ParkingLotData* pData = pParking->GetParkingLotInfo();
    // A car park without data is treated like one whose server id is empty.
    const std::string strPESId = pData ? pData->strPESId : std::string();
    if (strPESId.empty()) {
        PLINTH_LOG_INFO(kLogger, "[%s][find park suc, but the pesid is empty]", signature);
        return nullptr;
    }
    std::shared_ptr<CPESServer> pServer;
    if (!CPESServerManager::Instance().Find(pServer, strPESId) || !pServer) {
        PLINTH_LOG_INFO(kLogger, "[%s][find park suc, but find the pes faild. the pesid is is %s]", signature,
                        strPESId.c_str());
        return nullptr;
    }
    return pServer;
}

// A vehicle update of a record as the current operator; the assertion and
// false when nobody is logged in.
bool OperatorUpdate(linkmoor::PESGetUpdateVechileRequest& request, const std::string& strRecordId, int nDirection)
{
    UserInfoStruct user;
    if (!GetOperator(user))
        return false;
    request.strRecordId = strRecordId;
    request.nDirection = nDirection;
    // Each vehicle update carries the operator's id and name; callers fill in the changed field
    // afterwards.
    request.nOperatorId = user.userId;
    request.strOperatorName = user.userName;
    return true;
}

} // namespace

// The answer to the vehicle query being waited for. Each query opens a new
// generation; an answer is taken only while a query waits and has none yet.
struct CCarParkingTaskImpl::VehicleResult {
    // Guards every field below; the querying thread and the link's thread both take it.
    std::mutex mutex;
    std::condition_variable cond;
    std::vector<ChargeInfoData> result;
    std::uint64_t generation = 0;
    // True from the reset before the send until the query returns, whether it was answered or
    // timed out.
    bool waiting = false;
    // Set once by OnGetReqVehicle; further answers during the same query are ignored.
    bool answered = false;
};

// Members are initialized before the constructor body runs, so the holder exists before
// registration and an early answer can find it.
CCarParkingTaskImpl::CCarParkingTaskImpl() : m_pVehicleResult(std::make_unique<VehicleResult>())
{
    Link().RegisterCommListener(this);
}

CCarParkingTaskImpl::~CCarParkingTaskImpl()
{
    Link().UnregisterCommListener(this);
}

int CCarParkingTaskImpl::GetPESHandle(const std::string& strParkingLotId)
{
    const std::shared_ptr<CPESServer> pServer = FindPES(strParkingLotId, __PRETTY_FUNCTION__);
    // -1 stands for every lookup failure; callers treat only negative handles as none.
    return pServer ? pServer->GetLoginHandle() : -1;
}

template <class Request>
bool CCarParkingTaskImpl::SendToPES(const std::string& strParkingLotId, const Request& request)
{
    const int handle = GetPESHandle(strParkingLotId);
    // The handle is checked first, so nothing is sent when the car park has no server.
    return handle >= 0 && Link().SendTMsg(handle, request);
}

// The generic record has no work to do: reaching it fires the assertion and fails the task.
bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const TaskData&)
{
    (void)PLINTH_ASSERT(0);
    return false;
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData& out, const QueryLastPassVehicleData& record)
{
    // The server is resolved before the query lock is taken, so a car park without one fails at
    // once instead of waiting behind another query.
    const int handle = GetPESHandle(record.strParkingLotId);
    if (handle < 0)
        return false;

    // Held through both the send and the wait, so an answer always lands with the query that is
    // waiting; a second query blocks here for up to kVehicleWaitMs behind the first.
    std::lock_guard<std::mutex> query(m_mutexQuery);
    VehicleResult& holder = *m_pVehicleResult;
    {
        std::lock_guard<std::mutex> guard(holder.mutex);
        // The reset happens under the holder's lock before sending, so an answer that arrives
        // before the wait starts is still kept and no earlier result survives.
        ++holder.generation;
        holder.result.clear();
        holder.waiting = true;
        holder.answered = false;
    }
    linkmoor::PESGetReqVehicle request;
    request.strParkingLotId = record.strParkingLotId;
    request.strPlateNo = record.strPlateNo;
    request.nValue = 0;
    const bool sent = Link().SendTMsg(handle, request);

    // The lock is taken only after the send; if the answer came in between, answered is already
    // true and the predicate returns at once.
    std::unique_lock<std::mutex> guard(holder.mutex);
    if (sent) {
        // Waits at most kVehicleWaitMs (5000 ms); the predicate also absorbs spurious wakeups.
        holder.cond.wait_for(guard, std::chrono::milliseconds(kVehicleWaitMs), [&] { return holder.answered; });
        // Unanswered in time: an empty result, never an earlier query's.
        if (holder.answered)
            out.vecChargeInfo = holder.result;
    }
    // Cleared under the lock, so an answer that arrives after a timeout is dropped instead of
    // being stored.
    holder.waiting = false;
    // The return value says only whether the query went out; a timeout still returns true, with an
    // empty vecChargeInfo.
    return sent;
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const QueryParkingSpaceData& record)
{
    linkmoor::PESGetRemainParkCount request;
    request.strParkingLotId = record.strParkingLotId;
    // out is left untouched; true means only that the request was sent.
    return SendToPES(record.strParkingLotId, request);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const UpdatePlateNoToCMSData& record)
{
    // bUpdateToCMS picks the path: the plate change goes to the web client over protobuf, or else
    // to the car park's server as a vehicle update.
    if (record.bUpdateToCMS) {
        QUILLON_VUZI_INTERFACE::SaveModifyPlateLicenseReq request;
        request.mutable_modified_vehicle_info_4_lpr()->set_vehicle_string_id(record.strVehicleId);
        request.mutable_modified_vehicle_info_4_lpr()->set_vehicle_plate_license(record.strPlateNo);
        int nErrorCode = 0;
        // Success is a zero return value; nErrorCode is not read afterwards.
        return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().SaveModifyPlateLicense(request,
                                                                                                  nErrorCode) == 0;
    }
    linkmoor::PESGetUpdateVechileRequest request;
    // strVehicleId is sent as the record id.
    if (!OperatorUpdate(request, record.strVehicleId, record.nDirection))
        return false;
    request.strPlateNo = record.strPlateNo;
    return SendToPES(record.strParkingLotId, request);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const UpdatePassTypeToCMSData& record)
{
    linkmoor::PESGetUpdateVechileRequest request;
    if (!OperatorUpdate(request, record.strVehicleId, record.nDirection))
        return false;
    request.nPassType = record.nPassType;
    return SendToPES(record.strParkingLotId, request);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const UpdateChargeToCMSData& record)
{
    linkmoor::PESGetUpdateVechileRequest request;
    if (!OperatorUpdate(request, record.strVehicleId, record.nDirection))
        return false;
    // The handle is looked up here rather than through SendToPES, so that a failed send can be
    // logged.
    const int handle = GetPESHandle(record.strParkingLotId);
    if (handle < 0)
        return false;
    request.strCharge = FeeText(record.dCharge);
    request.strEntryRecordId = record.strEntryVehicleId;
    request.strChargeRuleId = record.strChargeRuleId;
    request.tmEntryTime = record.tmEntryTime;
    if (!Link().SendTMsg(handle, request)) {
        PLINTH_LOG_INFO("ToPES", "UpdateChargeToPES FAIL");
        return false;
    }
    return true;
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const AlarmAckData& record)
{
    UserInfoStruct user;
    if (!GetOperator(user))
        return false;
    const std::shared_ptr<CSPM> pSPM = CSPMManager::Instance().GetCurrentSPM();
    // Without a current SPM there is no time difference to apply, so the acknowledgement is not
    // sent.
    if (!PLINTH_ASSERT(pSPM))
        return false;
    // The confirm time is the local clock shifted by the SPM's time difference: for example, now
    // 1000 with a difference of -30 gives 970.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t confirmTime = now + static_cast<std::int64_t>(pSPM->GetTimeDifference());
    linkmoor::PESGetReqConfirmAlarm request;
    request.strAlarmId = record.strAlarmId;
    request.nOperatorId = user.userId;
    request.strOperatorName = user.userName;
    request.strRemark = record.strRemark;
    request.tmConfirmTime = confirmTime;
    return SendToPES(record.strParkingLotId, request);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const BarrierCtrlData& record)
{
    linkmoor::PESGetReqBarrierCtrl request;
    request.strParkingLotId = record.strParkingLotId;
    request.strGatewayId = record.strGatewayId;
    request.nDirection = record.nDirection;
    request.nCommand = record.nCommand;
    return SendToPES(record.strParkingLotId, request);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const LoginPESData& record)
{
    const std::shared_ptr<CPESServer> pServer = FindPES(record.strParkingLotId, __PRETTY_FUNCTION__);
    // Logs in synchronously; only -1 counts as a failure.
    return pServer && pServer->SynchLogin() != -1;
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const GuardPESData& record)
{
    const std::shared_ptr<CPESServer> pServer = FindPES(record.strParkingLotId, __PRETTY_FUNCTION__);
    if (!pServer)
        return false;
    linkmoor::PESGuardData data;
    data.strParkingLotId = record.strParkingLotId;
    data.strGatewayId = record.strGatewayId;
    data.nMode = record.nGuardMode;
    data.bArm = record.bArm;
    // Guarding goes through the server object and not the link, so no handle is needed.
    return pServer->Guard(data);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const ManualSnapCtrlData& record)
{
    linkmoor::PESManualSnapCtrl request;
    request.strParkingLotId = record.strParkingLotId;
    request.strGatewayId = record.strGatewayId;
    request.nDirection = record.nDirection;
    request.strExtra = record.strSnapParam;
    return SendToPES(record.strParkingLotId, request);
}

bool CCarParkingTaskImpl::DoExecute(TaskReturnData&, const ManualSnapConfirm& record)
{
    linkmoor::PESManualSnapConfirm request;
    // The vehicle id is sent as the record id.
    request.strRecordId = record.strVehicleId;
    request.nConfirm = record.nConfirm;
    request.strPlateNo = record.strPlateNo;
    return SendToPES(record.strParkingLotId, request);
}

// The handle argument is ignored: an answer is matched only to whichever query is waiting.
void CCarParkingTaskImpl::OnGetReqVehicle(int, const std::vector<linkmoor::PESVehicleInfo>& vehicles)
{
    // The conversion runs before the lock is taken, so the waiting thread is held up only for the
    // move.
    std::vector<ChargeInfoData> result;
    result.reserve(vehicles.size());
    for (const linkmoor::PESVehicleInfo& v : vehicles) {
        ChargeInfoData info;
        info.strRecordId = v.strRecordId;
        info.strParkingLotId = v.strParkingLotId;
        info.strGateWayId = v.strLaneId;
        info.strPhone = v.strExtra2;
        info.strDepartment = v.strExtra3;
        info.nCountry = v.nExtra2;
        info.strOwnerName = v.strExtra1;
        info.nVehicleListType = v.nParkingType;
        info.tmPassTime = v.tmPassTime;
        info.nDirection = v.nDirection;
        info.strPlateNo = v.strPlateNo;
        info.strVehiclePicUrl = v.strVehiclePictureUrl;
        info.strPlatePicUrl = v.strExtra4;
        info.nReleaseType = v.nExtra1;
        info.nGender = v.nExtra3;
        // Each row gets a fresh braced UUID as its key, so identical rows from the server stay
        // distinct.
        info.strKey = QUuid::createUuid().toString(QUuid::WithBraces).toStdString();
        result.push_back(std::move(info));
    }
    VehicleResult& holder = *m_pVehicleResult;
    {
        std::lock_guard<std::mutex> guard(holder.mutex);
        if (!holder.waiting || holder.answered)
            return; // nobody asked, or the query has its answer already
        holder.result = std::move(result);
        holder.answered = true;
    }
    // Notifies after unlocking, so the woken query can take the lock at once.
    holder.cond.notify_all();
}

} // namespace ParkingLot
