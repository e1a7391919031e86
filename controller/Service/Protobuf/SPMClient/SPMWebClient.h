#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <Plinth/Noncopyable.h>
#include <Plinth/Singleton.h>

#include <functional>
#include <mutex>
#include <string>

namespace google {
namespace protobuf {
class RpcController;
class Closure;
} // namespace protobuf
} // namespace google

namespace QUILLON_VUZI_INTERFACE {
class ClientService_Stub;
class LoginReq;
class LoginWithVerifyCodeReq;
class LogoutReq;
class GetVerifyCodeReq;
class OnlineHeartbeatReq;
class ServerReq;
class GetUserPermissionReq;
class FetchChargingRuleReq;
class QueryParkingAlarmLogByPageReq;
class QueryAlarmLogByPageReq;
class QueryOperationLogByPageReq;
class GetVehicleRecordsByPageReq;
class QueryVehicleRecognitionDataReq;
class SaveModifyPlateLicenseReq;
class QueryCamerasStateReq;
class GetDeviceStatusReq;
class QueryAllDeviceConnectStatusReq;
class QueryCvrStatusReq;
class QueryNvrStatusReq;
class QuerySSStatusReq;
class QueryStreamServerStatusReq;
class GetDashBoardReq;
class QueryPESStatusReq;
class QueryRecordStatusBySTypeReq;
class GetProtocolVersionReq;
} // namespace QUILLON_VUZI_INTERFACE

namespace rpc_protobuf {

class CSPMRpcChannel;

// The console's one client of the central server: owns the RPC channel and
// the ClientService stub over it, keeps the service URL and the operator's
// session id, and has one wrapper per RPC the console uses. Every wrapper
// runs on its caller's thread, blocks for the whole exchange (every page of
// a walk), and returns 0 on success or -1 on failure with the error code in
// the caller's record: 10051 when no reply could be parsed, else the
// server's code. 30001 (nothing selected) counts as success unless a wrapper
// says otherwise; on a page after the first it ends any walk with success.
// A request nested in a reply's conversion that fails (30001 aside) fails
// its wrapper with its code. Serves every thread at once.
class CSPMWebClient : public Plinth::CNoncopyable {
    friend class Plinth::CSingleton<CSPMWebClient>;

public:
    static constexpr int kPageSize = 200; // records asked for per page of a walk
    static constexpr int kCommError = 10051; // no reply could be parsed
    static constexpr int kDefaultMaxPages = 5000;

    // Where the service URL comes from (the central-server manager, which
    // sits above this client): fills the text and answers true, or answers
    // false and leaves it as it was.
    using ServiceUrlProvider = std::function<bool(std::string& strUrl)>;
    void SetServiceUrlProvider(ServiceUrlProvider provider);

    // The most pages one walk takes; a server that sends full pages beyond it
    // fails the walk instead of filling memory.
    void SetMaxPages(int nMaxPages);

    // Makes the channel and the stub and hands the converters their nested
    // requests. -1 when either cannot be made (every wrapper then fails with
    // 10051).
    int Init();

    // Asks the provider for the service URL: keeps it when no URL is kept
    // yet, and points the channel at it (empty when the provider has none).
    void RefreshUrl();
    // A copy of the session id; empty before a log-in and after a log-out.
    std::string GetSessionId() const;
    // Points the channel at the kept URL again, when there is one.
    void ReapplyUrl();

    // Session. Login and LoginWithVerifyCode refresh the URL first; on
    // success they keep the session id (client and channel) and the service
    // URL; a server's refusal also leaves its remaining tries in the record.
    int Login(const QUILLON_VUZI_INTERFACE::LoginReq& request, SPMUserLogin& login);
    int LoginWithVerifyCode(const QUILLON_VUZI_INTERFACE::LoginWithVerifyCodeReq& request, SPMUserLogin& login);
    // pSwitchUser must point to the switching-user flag; unless it is set, a
    // successful log-out empties the session id. A failed exchange writes no
    // code.
    int Logout(const QUILLON_VUZI_INTERFACE::LogoutReq& request, SPMUserLogout& logout, bool* pSwitchUser);
    // A non-empty strUrl points the channel at that server first.
    int GetVerifyCode(const QUILLON_VUZI_INTERFACE::GetVerifyCodeReq& request, SPMVerifyCode& code,
                      const std::string& strUrl);
    int OnlineHeartbeat(const QUILLON_VUZI_INTERFACE::OnlineHeartbeatReq& request, int& nErrorCode);
    // Refreshes the URL first; the version text goes into the record's first text.
    int GetProtocolVersion(const QUILLON_VUZI_INTERFACE::GetProtocolVersionReq& request, SPMVerifyCode& version);

    // Resources. The ServerReq arguments are not read: the wrappers that walk
    // pages (200 records a page, until a page brings fewer) build their own
    // requests. A failure on a later page keeps the earlier pages' records.
    int GetUsersByPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMUserInfo>& users);
    // Appends one empty record first and fills it.
    int GetUserPermission(const QUILLON_VUZI_INTERFACE::GetUserPermissionReq& request,
                          SPMDataList<SPMPermission>& permissions);
    // 30001 on the first page fails this walk like any other code.
    int GetEncodeDevicesByPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMEncodeDevice>& devices);
    int GetCamerasByPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMCamera>& cameras);
    int GetAlarmInputsPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMIO>& alarmInputs);
    int GetGroupsByPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMGroup>& groups);
    // 30001 on the first page fails this walk like any other code.
    int FetchVehicleListByPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused,
                               SPMDataList<tessel::SPMLprVehicleList>& lists);
    // The conversion then fetches the charging rules of the car parks; when
    // that fails, so does this, with its code.
    int GetAllParkingLots(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMParkingLotInfo>& lots);
    // Each rule goes to the car parks of its index code in `lots`.
    int FetchChargingRule(const QUILLON_VUZI_INTERFACE::FetchChargingRuleReq& request,
                          SPMDataList<SPMParkingLotInfo>& lots);
    // Events, then parking events, into one list.
    int GetAllEventsByPage(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<SPMEvent>& events);
    int GetCMSCurrentTime(const QUILLON_VUZI_INTERFACE::ServerReq& unused, SPMDataList<tessel::SPMCurrentTime>& times);
    int GetSystemConfig(const QUILLON_VUZI_INTERFACE::ServerReq& unused,
                        SPMDataList<tessel::SPMSystemConfig>& configs);
    int GetAllCVRs(const QUILLON_VUZI_INTERFACE::ServerReq& request, SPMDataList<SPMCVRServer>& servers);
    int GetAllNVRs(const QUILLON_VUZI_INTERFACE::ServerReq& request, SPMDataList<SPMNVRServer>& servers);
    int GetAllSSs(const QUILLON_VUZI_INTERFACE::ServerReq& request, SPMDataList<SPMStorageServer>& servers);
    int GetEventServer(const QUILLON_VUZI_INTERFACE::ServerReq& request, SPMDataList<SPMEventServer>& servers);
    int GetAllStreamMediaServers(const QUILLON_VUZI_INTERFACE::ServerReq& request,
                                 SPMDataList<SPMStreamMediaServer>& servers);
    int GetAllParkingEventServer(const QUILLON_VUZI_INTERFACE::ServerReq& request,
                                 SPMDataList<SPMPESServer>& servers);

    // Log searches: the request goes out with the session id; the two alarm
    // searches store the asked page number in the result.
    int QueryParkingAlarmLogByPage(const QUILLON_VUZI_INTERFACE::QueryParkingAlarmLogByPageReq& request,
                                   SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>& result);
    int QueryAlarmLogByPage(const QUILLON_VUZI_INTERFACE::QueryAlarmLogByPageReq& request,
                            SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>& result);
    int QueryOperationLogByPage(const QUILLON_VUZI_INTERFACE::QueryOperationLogByPageReq& request,
                                SPMPageList<tessel::ParkingLotOperationStruct>& result);
    // 0 whenever a reply came, with the server's code as it came (30001 and
    // failures included); -1 without a code when no reply could be parsed.
    int SaveOperationLog(const tessel::ParkingLotOperationStruct& entry, int& nResultCode);

    // Record searches: the request's page size is the number of records
    // wanted; above 200 they come in several requests over the same range of
    // records. The recognition search fails on 30001 to its first request.
    int GetVehicleRecordsByPage(const QUILLON_VUZI_INTERFACE::GetVehicleRecordsByPageReq& request,
                                ParkingLot::VehicleRecordList& result);
    int QueryVehicleRecognitionData(const QUILLON_VUZI_INTERFACE::QueryVehicleRecognitionDataReq& request,
                                    SPMPageList<ParkingLot::VehicleRecognitionData>& result);
    int SaveModifyPlateLicense(const QUILLON_VUZI_INTERFACE::SaveModifyPlateLicenseReq& request, int& nErrorCode);

    // Status. The camera and device work status walk pages with the
    // caller's search type and resource id.
    int QueryCameraState(const QUILLON_VUZI_INTERFACE::QueryCamerasStateReq& request, SPMCameraStatusList& list);
    int GetDeviceStatus(const QUILLON_VUZI_INTERFACE::GetDeviceStatusReq& request, SPMEncodeDeviceStatusList& list);
    int QueryDeviceConnectStatus(const QUILLON_VUZI_INTERFACE::QueryAllDeviceConnectStatusReq& request,
                                 SPMEncodeDeviceNetworkStatusList& list);
    // The three recorder kinds ask for each server's record states in turn.
    int QueryCvrStatus(const QUILLON_VUZI_INTERFACE::QueryCvrStatusReq& request, SPMCVRServerStatusList& list);
    int QueryNvrStatus(const QUILLON_VUZI_INTERFACE::QueryNvrStatusReq& request, SPMNVRServerStatusList& list);
    int QuerySSStatus(const QUILLON_VUZI_INTERFACE::QuerySSStatusReq& request, SPMStorageServerStatusList& list);
    int QueryStreamServerStatus(const QUILLON_VUZI_INTERFACE::QueryStreamServerStatusReq& request,
                                SPMStreamServerStatusList& list);
    int GetDashBoard(const QUILLON_VUZI_INTERFACE::GetDashBoardReq& request, SPMDashBoardOverview& overview);
    int QueryPESStatus(const QUILLON_VUZI_INTERFACE::QueryPESStatusReq& request, SPMPESServerStatusList& list);
    // Writes no error code: -1 for a failed exchange or a code other than 0 and 30001.
    int QueryRecordStatusByStorageType(const QUILLON_VUZI_INTERFACE::QueryRecordStatusBySTypeReq& request,
                                       SPMRecordStatusList& states);

private:
    CSPMWebClient();
    ~CSPMWebClient();

    void SetSession(const std::string& strSession);
    int ReadMaxPages() const;

    // The building blocks of the wrappers, in the source.
    template <class TRequest, class TResponse, class TRecord>
    int CallAndConvert(void (QUILLON_VUZI_INTERFACE::ClientService_Stub::*method)(
                           google::protobuf::RpcController*, const TRequest*, TResponse*, google::protobuf::Closure*),
                       const TRequest& request, TRecord& record, int& nErrorCode, bool bSelectNoneFails);
    template <class TRequest, class TResponse, class TRecord>
    int WalkPages(const char* pszName,
                  void (QUILLON_VUZI_INTERFACE::ClientService_Stub::*method)(
                      google::protobuf::RpcController*, const TRequest*, TResponse*, google::protobuf::Closure*),
                  TRequest request, TRecord& record, int& nErrorCode, bool bSelectNoneFails);
    template <class TRequest, class TResponse, class TRecord, class TPaging>
    int CountedWalk(const char* pszName,
                    void (QUILLON_VUZI_INTERFACE::ClientService_Stub::*method)(
                        google::protobuf::RpcController*, const TRequest*, TResponse*, google::protobuf::Closure*),
                    const TRequest& request, TRecord& record, bool bSelectNoneFails, TPaging paging);
    template <class TRequest, class TResponse, class TList>
    int CallWithRecordStates(const char* pszName,
                             void (QUILLON_VUZI_INTERFACE::ClientService_Stub::*method)(
                                 google::protobuf::RpcController*, const TRequest*, TResponse*,
                                 google::protobuf::Closure*),
                             const TRequest& request, TList& list);
    template <class TRequest, class TResponse>
    int FinishLogin(void (QUILLON_VUZI_INTERFACE::ClientService_Stub::*method)(
                        google::protobuf::RpcController*, const TRequest*, TResponse*, google::protobuf::Closure*),
                    const TRequest& request, SPMUserLogin& login);

    CSPMRpcChannel* m_pChannel;
    std::string m_strSession; // guarded by m_mutex, as the three below
    std::string m_strUrl;
    QUILLON_VUZI_INTERFACE::ClientService_Stub* m_pStub;
    ServiceUrlProvider m_provider;
    int m_nMaxPages;
    mutable std::mutex m_mutex;
};

} // namespace rpc_protobuf
