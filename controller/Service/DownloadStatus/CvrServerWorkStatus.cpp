#include "controller/Service/DownloadStatus/CvrServerWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/SPM/SPMManager.h"

#include "vuzi_interface.pb.h"

#include <utility>

namespace ParkingLot {

CCvrServerWorkStatus::CCvrServerWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nSiteId(siteId)
{
}

CCvrServerWorkStatus::~CCvrServerWorkStatus() = default;

void CCvrServerWorkStatus::DownloadEIT()
{
    static const details::WorkStatusTexts kTexts = {
        "Failed to download storage server work status, site id is invalid.",
        "Failed to QueryCvrStatus, site id: %d, error code: %d",
        "Cancel QueryCvrStatus, site id: %d",
        "finish Download CvrServerWorkStatus"};
    details::RunWorkStatus<rpc_protobuf::SPMCVRServerStatusList>(
        *this, m_nSiteId, kTexts,
        [](rpc_protobuf::SPMCVRServerStatusList& list) {
            QUILLON_VUZI_INTERFACE::QueryCvrStatusReq request;
            request.mutable_serverstatusreqparam()->set_search_type(0);
            return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().QueryCvrStatus(request, list) == 0;
        },
        [](const rpc_protobuf::SPMRecorderServerStatus& record) {
            if (!CSPMManager::Instance().GetCurrentSPM())
                return;
            std::shared_ptr<CCVRServer> server;
            if (!CCVRServerManager::Instance().Find(server, static_cast<unsigned>(record.m_nServerId)) || !server)
                return;
            details::ApplyOnlineState(*server, record.m_nServerStatus, record.m_nExceptionNo);
            tessel::CVRServerWorkState state;
            state.cameraRecordStatus = record.m_nCameraRecordStatus;
            state.recordStates = details::ToRecordStates(record.m_vecRecordStates);
            state.cpuUsage = record.m_nCpuUse;
            state.memoryUsage = record.m_nMemoryUse;
            server->SetWorkStatus(state);
        });
}

} // namespace ParkingLot
