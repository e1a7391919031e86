// The status download's questions about encoding devices and cameras: each
// fills the request of one status RPC and asks the web client.
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

namespace vi = QUILLON_VUZI_INTERFACE;

namespace rpc_protobuf {

namespace {

const char kSPMDeviceStatusSessionLogger[] = "CommLayer";

// Every request here goes through this client, and each of its calls returns 0 on success.
CSPMWebClient& WebClient()
{
    return Plinth::CSingleton<CSPMWebClient>::Instance();
}

} // namespace

bool SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList(SPMEncodeDeviceStatusList& list,
                                                                const std::string&, const std::string&)
{
    // The two string parameters are ignored. Search type 0 with resource id 0 is the request that
    // asks for the status of every device.
    vi::GetDeviceStatusReq request;
    request.set_search_type(0);
    request.set_resource_id(0);
    // On a nonzero result the list's error code is logged and false is returned.
    if (WebClient().GetDeviceStatus(request, list) == 0)
        return true;
    PLINTH_LOG_INFO(kSPMDeviceStatusSessionLogger,
                    "[SPMEncodeDeviceStatusList::GetAllSPMEncodeDeviceStatusList] fail, [err: %d]", list.m_nErrorCode);
    return false;
}

bool SPMCameraStatusList::GetSPMCameraStatusListByAreaId(SPMCameraStatusList& list, int id, int kind,
                                                         const std::string&, const std::string&)
{
    vi::QueryCamerasStateReq request;
    // Maps kind to the request; for example, kind 0 with id 12 gives search type 1 and resource
    // 12, and kind 2 gives search type 0 and resource -1.
    switch (kind) {
    case 0: // the cameras of one area
        request.set_search_type(1);
        request.set_resource_id(id);
        break;
    case 2: // every camera
        request.set_search_type(0);
        request.set_resource_id(-1);
        break;
    // Any other kind asserts but still sends search type 0 with resource 0.
    default:
        (void)PLINTH_ASSERT(0);
        request.set_search_type(0);
        request.set_resource_id(0);
        break;
    }
    // The caller logs a failure.
    return WebClient().QueryCameraState(request, list) == 0;
}

bool SPMEncodeDeviceNetworkStatusList::GetSPMEncodeDeviceNetworkStatusList(SPMEncodeDeviceNetworkStatusList& list,
                                                                          const std::string&, const std::string&)
{
    // The request is default-constructed and sets no fields.
    if (WebClient().QueryDeviceConnectStatus(vi::QueryAllDeviceConnectStatusReq(), list) == 0)
        return true;
    PLINTH_LOG_INFO(kSPMDeviceStatusSessionLogger,
                    "[SPMEncodeDeviceNetworkStatusList::GetSPMEncodeDeviceNetworkStatusList] fail, [err: %d]",
                    list.m_nErrorCode);
    return false;
}

bool SPMDashBoardOverview::GetSPMDashBoardOverview(SPMDashBoardOverview& overview, const std::string&,
                                                   const std::string&)
{
    // Both outcomes are logged; on failure the error code comes from the overview that
    // GetDashBoard filled.
    if (WebClient().GetDashBoard(vi::GetDashBoardReq(), overview) != 0) {
        PLINTH_LOG_INFO(kSPMDeviceStatusSessionLogger,
                        "[SPMDashBoardOverview::GetSPMDashBoardOverview] fail, [err: %d]", overview.m_nErrorCode);
        return false;
    }
    PLINTH_LOG_INFO(kSPMDeviceStatusSessionLogger, "[SPMDashBoardOverview::GetSPMDashBoardOverview] success");
    return true;
}

} // namespace rpc_protobuf
