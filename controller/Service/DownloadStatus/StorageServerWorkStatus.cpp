#include "controller/Service/DownloadStatus/StorageServerWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/SPMManager.h"

#include "vuzi_interface.pb.h"

#include <utility>

namespace ParkingLot {

CStorageServerWorkStatus::CStorageServerWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nSiteId(siteId)
{
}

CStorageServerWorkStatus::~CStorageServerWorkStatus() = default;

void CStorageServerWorkStatus::DownloadEIT()
{
    static const details::WorkStatusTexts kTexts = {
        "Failed to download storage server work status, site id is invalid.",
        "Failed to GetSPMStorageServerStatusListBySiteId, site id: %d, error code: %d",
        "Cancel GetSPMStorageServerStatusListBySiteId, site id: %d",
        "finish Download StorageServerWorkStatus"};
    details::RunWorkStatus<rpc_protobuf::SPMStorageServerStatusList>(
        *this, m_nSiteId, kTexts,
        [](rpc_protobuf::SPMStorageServerStatusList& list) {
            QUILLON_VUZI_INTERFACE::QuerySSStatusReq request;
            request.mutable_serverstatusreqparam()->set_search_type(0);
            return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().QuerySSStatus(request, list) == 0;
        },
        [](const rpc_protobuf::SPMRecorderServerStatus& record) {
            if (!CSPMManager::Instance().GetCurrentSPM())
                return;
            std::shared_ptr<CStorageServer> server;
            if (!CStorageServerManager::Instance().Find(server, static_cast<unsigned>(record.m_nServerId)) || !server)
                return;
            details::ApplyOnlineState(*server, record.m_nServerStatus, record.m_nExceptionNo);
            tessel::StorageServerWorkState state;
            state.cameraRecordStatus = record.m_nCameraRecordStatus;
            state.cpuUsage = record.m_nCpuUse;
            state.memoryUsage = record.m_nMemoryUse;
            state.recordStates = details::ToRecordStates(record.m_vecRecordStates);
            server->SetWorkStatus(state);
        });
}

} // namespace ParkingLot
