#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <Plinth/Noncopyable.h>
#include <Plinth/Singleton.h>

#include <functional>
#include <mutex>
#include <string>

namespace QUILLON_VUZI_INTERFACE {
class LoginRsp;
class GetVerifyCodeRsp;
class GetUsersRsp;
class GetUserPermissionRsp;
class GetEncodeDevicesRsp;
class GetCameraRsp;
class GetAlarmInputsRsp;
class GetGroupsByPageRsp;
class GetAllParkingLotsRsp;
class FetchChargingRuleReq;
class FetchChargingRuleRsp;
class QueryCamerasStateRsp;
class GetDeviceStatusRsp;
class QueryAllDeviceConnectStatusRsp;
class QueryCvrStatusRsp;
class QueryNvrStatusRsp;
class QuerySSStatusRsp;
class QueryRecordStatusBySTypeReq;
class QueryRecordStatusBySTypeRsp;
class QueryStreamServerStatusRsp;
class GetDashBoardRsp;
class QueryPESStatusRsp;
class CVRServerResp;
class NVRServerResp;
class SSServerResp;
class EventServerResp;
class StreamMediaServerResp;
class ParkingEventServerResp;
class GetEventsRsp;
class GetParkingEventsByPageRsp;
class GetProtocolVersionRsp;
class QueryAlarmLogByPageRsp;
class QueryParkingAlarmLogByPageRsp;
class QueryOperationLogByPageRsp;
class GetVehicleRecordsByPageRsp;
class QueryVehicleRecognitionDataRsp;
class GetCMSCurrentTimeRsp;
class GetSystemConfigRsp;
class FetchVehicleListRsp;
} // namespace QUILLON_VUZI_INTERFACE

namespace rpc_protobuf {

// Turns the central server's replies into the console's own records. Holds no
// state of its own beyond the hooks below; every conversion runs on the thread
// of the request wrapper that calls it.
class CProtoBuf2Local : public Plinth::CNoncopyable {
    friend class Plinth::CSingleton<CProtoBuf2Local>;

public:
    // Two conversions ask the server again on the same thread (car parks ->
    // their charging rules; recorder status -> its record states). The web
    // client owns those requests and sits above the converters, so it hands
    // them in here at start-up. Both answer 0 on success, -1 on failure.
    struct WebClientHooks {
        std::function<std::string()> getSessionId;
        std::function<int(const QUILLON_VUZI_INTERFACE::FetchChargingRuleReq& request,
                          SPMDataList<SPMParkingLotInfo>& lots)>
            fetchChargingRule;
        std::function<int(const QUILLON_VUZI_INTERFACE::QueryRecordStatusBySTypeReq& request,
                          SPMRecordStatusList& states)>
            queryRecordStatusByStorageType;
    };

    // Look-ups in the logical layer, which also sits above the converters.
    // Unset, the looked-up names stay empty.
    struct LookupHooks {
        // The name of passage passageId of the car park, among its entry lanes
        // (bEntry) or exit lanes; false when there is no such lane.
        std::function<bool(std::string& strName, const std::string& strParkingLotIndexCode,
                           const std::string& strPassageId, bool bEntry)>
            findPassageName;
        // The name of a known user; false when the user is not known.
        std::function<bool(int nUserId, std::string& strUserName)> findUserName;
    };

    void SetWebClientHooks(WebClientHooks hooks);
    void SetLookupHooks(LookupHooks hooks);
    WebClientHooks GetWebClientHooks() const;
    LookupHooks GetLookupHooks() const;

    // One specialisation per reply; appends to the record, never clears it.
    template <class TReply, class TRecord>
    void ProtobufData2SPMData(const TReply& reply, TRecord& record);

private:
    CProtoBuf2Local() = default;
    ~CProtoBuf2Local() = default;

    mutable std::mutex m_mutexHooks;
    WebClientHooks m_stWebClientHooks;
    LookupHooks m_stLookupHooks;
};

namespace details {
namespace vi = QUILLON_VUZI_INTERFACE;
namespace pl = ParkingLot;
} // namespace details

#define LW_DECLARE_PROTOBUF2LOCAL(Reply, Record) \
    template <>                                  \
    void CProtoBuf2Local::ProtobufData2SPMData<Reply, Record>(const Reply& reply, Record& record)

LW_DECLARE_PROTOBUF2LOCAL(details::vi::LoginRsp, SPMUserLogin);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetVerifyCodeRsp, SPMVerifyCode);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetUsersRsp, SPMDataList<SPMUserInfo>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetUserPermissionRsp, SPMDataList<SPMPermission>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetEncodeDevicesRsp, SPMDataList<SPMEncodeDevice>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetCameraRsp, SPMDataList<SPMCamera>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetAlarmInputsRsp, SPMDataList<SPMIO>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetGroupsByPageRsp, SPMDataList<SPMGroup>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetAllParkingLotsRsp, SPMDataList<SPMParkingLotInfo>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::FetchChargingRuleRsp, SPMDataList<SPMParkingLotInfo>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryCamerasStateRsp, SPMCameraStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetDeviceStatusRsp, SPMEncodeDeviceStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryAllDeviceConnectStatusRsp, SPMEncodeDeviceNetworkStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryCvrStatusRsp, SPMCVRServerStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryNvrStatusRsp, SPMNVRServerStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QuerySSStatusRsp, SPMStorageServerStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryRecordStatusBySTypeRsp, SPMRecordStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryStreamServerStatusRsp, SPMStreamServerStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetDashBoardRsp, SPMDashBoardOverview);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryPESStatusRsp, SPMPESServerStatusList);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::CVRServerResp, SPMDataList<SPMCVRServer>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::NVRServerResp, SPMDataList<SPMNVRServer>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::SSServerResp, SPMDataList<SPMStorageServer>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::EventServerResp, SPMDataList<SPMEventServer>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::StreamMediaServerResp, SPMDataList<SPMStreamMediaServer>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::ParkingEventServerResp, SPMDataList<SPMPESServer>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetEventsRsp, SPMDataList<SPMEvent>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetParkingEventsByPageRsp, SPMDataList<SPMEvent>);
// The protocol version text (the first text of the caller's SPMVerifyCode).
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetProtocolVersionRsp, std::string);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryAlarmLogByPageRsp, SPMPageList<details::pl::ParkingLotAlarmLogStruct>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryParkingAlarmLogByPageRsp,
                          SPMPageList<details::pl::ParkingLotAlarmLogStruct>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryOperationLogByPageRsp, SPMPageList<tessel::ParkingLotOperationStruct>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetVehicleRecordsByPageRsp, SPMPageList<details::pl::VehicleRecordData>);
LW_DECLARE_PROTOBUF2LOCAL(details::vi::QueryVehicleRecognitionDataRsp,
                          SPMPageList<details::pl::VehicleRecognitionData>);
// One record, only when the server sent the time text.
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetCMSCurrentTimeRsp, SPMDataList<tessel::SPMCurrentTime>);
// One record, only when the server sent the show-country flag.
LW_DECLARE_PROTOBUF2LOCAL(details::vi::GetSystemConfigRsp, SPMDataList<tessel::SPMSystemConfig>);
// Also takes the reply's result code as the list's error code (30001 as 0).
LW_DECLARE_PROTOBUF2LOCAL(details::vi::FetchVehicleListRsp, SPMDataList<tessel::SPMLprVehicleList>);

#undef LW_DECLARE_PROTOBUF2LOCAL

} // namespace rpc_protobuf
