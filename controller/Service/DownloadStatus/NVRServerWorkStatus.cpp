#include "controller/Service/DownloadStatus/NVRServerWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/SPM/SPMManager.h"

#include "vuzi_interface.pb.h"

#include <utility>

namespace ParkingLot {

CNVRServerWorkStatus::CNVRServerWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nSiteId(siteId)
{
}

CNVRServerWorkStatus::~CNVRServerWorkStatus() = default;

void CNVRServerWorkStatus::DownloadEIT()
{
    static const details::WorkStatusTexts kTexts = {
        "Failed to download storage server work status, site id is invalid.",
        "Failed to QueryNvrStatus, site id: %d, error code: %d",
        "Cancel QueryNvrStatus, site id: %d",
        "finish Download NVRServerWorkStatus"};
    details::RunWorkStatus<rpc_protobuf::SPMNVRServerStatusList>(
        *this, m_nSiteId, kTexts,
        [](rpc_protobuf::SPMNVRServerStatusList& list) {
            QUILLON_VUZI_INTERFACE::QueryNvrStatusReq request;
            request.mutable_serverstatusreqparam()->set_search_type(0);
            return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().QueryNvrStatus(request, list) == 0;
        },
        [](const rpc_protobuf::SPMRecorderServerStatus& record) {
            if (!CSPMManager::Instance().GetCurrentSPM())
                return;
            std::shared_ptr<CNVRServer> server;
            if (!CNVRServerManager::Instance().Find(server, static_cast<unsigned>(record.m_nServerId)) || !server)
                return;
            details::ApplyOnlineState(*server, record.m_nServerStatus, record.m_nExceptionNo);
            tessel::NVRServerWorkState state;
            state.cameraRecordStatus = record.m_nCameraRecordStatus;
            state.recordStates = details::ToRecordStates(record.m_vecRecordStates);
            state.cpuUsage = record.m_nCpuUse;
            state.memoryUsage = record.m_nMemoryUse;
            server->SetWorkStatus(state);
        });
}

} // namespace ParkingLot
