// The request of each downloaded kind.
#include "controller/Service/DownloadResource/DownloadObjectTemplate.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "vuzi_interface.pb.h"

namespace ParkingLot {
namespace {

// The same value as kCommunicationFailure in DownloadResource.cpp, so both paths report one code
// for a failure the server did not explain.
constexpr int kRequestCommunicationFailure = 10051;

using Client = rpc_protobuf::CSPMWebClient;

// A pointer to a CSPMWebClient member that takes a request and fills a list of T; each method
// named below must have exactly this signature.
template <class T>
using Wrapper = int (Client::*)(const QUILLON_VUZI_INTERFACE::ServerReq&, rpc_protobuf::SPMDataList<T>&);

// The wrapper's return value matters only when it left no code: then the
// kind failed without the server saying why.
template <class T>
void Fetch(Wrapper<T> wrapper, rpc_protobuf::SPMDataList<T>& list)
{
    // Default-constructed: every kind is requested with no request fields set.
    const QUILLON_VUZI_INTERFACE::ServerReq request;
    // Called on the process-wide client singleton, on the calling thread, which for a download
    // task is the worker.
    const int result = (Plinth::CSingleton<Client>::Instance().*wrapper)(request, list);
    // A nonzero return with code 0 becomes 10051; a code the wrapper already set is kept; a zero
    // return leaves the list's code as it is.
    if (result != 0 && list.m_nErrorCode == 0)
        list.m_nErrorCode = kRequestCommunicationFailure;
}

} // namespace

// Defines the explicit specialization of FetchDownloadKind for one record type; a record type used
// by CDownloadObjectTemplate without a line here has no definition and fails to link.
#define LW_DOWNLOAD_KIND(Record, Method)                                           \
    template <>                                                                    \
    void FetchDownloadKind<Record>(rpc_protobuf::SPMDataList<Record> & list)       \
    {                                                                              \
        Fetch<Record>(&Client::Method, list);                                      \
    }

LW_DOWNLOAD_KIND(rpc_protobuf::SPMPESServer, GetAllParkingEventServer)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMParkingLotInfo, GetAllParkingLots)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMGroup, GetGroupsByPage)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMEncodeDevice, GetEncodeDevicesByPage)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMCamera, GetCamerasByPage)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMStreamMediaServer, GetAllStreamMediaServers)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMStorageServer, GetAllSSs)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMCVRServer, GetAllCVRs)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMNVRServer, GetAllNVRs)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMIO, GetAlarmInputsPage)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMEvent, GetAllEventsByPage)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMEventServer, GetEventServer)
LW_DOWNLOAD_KIND(rpc_protobuf::SPMUserInfo, GetUsersByPage)
LW_DOWNLOAD_KIND(tessel::SPMCurrentTime, GetCMSCurrentTime)
LW_DOWNLOAD_KIND(tessel::SPMSystemConfig, GetSystemConfig)
LW_DOWNLOAD_KIND(tessel::SPMLprVehicleList, FetchVehicleListByPage)

#undef LW_DOWNLOAD_KIND

} // namespace ParkingLot
