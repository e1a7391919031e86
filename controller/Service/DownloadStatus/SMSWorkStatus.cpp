/*
 * Downloads the work status of every stream media server through the shared work-status run. The
 * fetch lambda queries the web client, and the apply lambda updates each matching server's online
 * state and its CPU, memory, client and session counts.
 */
#include "controller/Service/DownloadStatus/SMSWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/SPM/SPMManager.h"

#include "vuzi_interface.pb.h"

#include <utility>

namespace ParkingLot {

CSMSWorkStatus::CSMSWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nSiteId(siteId)
{
}

CSMSWorkStatus::~CSMSWorkStatus() = default;

void CSMSWorkStatus::DownloadEIT()
{
    static const details::WorkStatusTexts kTexts = {
        "Failed to download SMS server work status, site id is invalid.",
        "Failed to QueryStreamServerStatus, site id: %d, error code: %d",
        "Cancel QueryStreamServerStatus, site id: %d",
        "finish Download SMSWorkStatus"};
    details::RunWorkStatus<rpc_protobuf::SPMStreamServerStatusList>(
        *this, m_nSiteId, kTexts,
        [](rpc_protobuf::SPMStreamServerStatusList& list) {
            QUILLON_VUZI_INTERFACE::QueryStreamServerStatusReq request;
            // Search type 0, and a success only when the client returns 0.
            request.mutable_serverstatusreqparam()->set_search_type(0);
            return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().QueryStreamServerStatus(request, list) == 0;
        },
        [](const rpc_protobuf::SPMStreamServerStatus& record) {
            // Checked per record, so once no SPM is current the rest of the list is skipped.
            if (!CSPMManager::Instance().GetCurrentSPM())
                return;
            std::shared_ptr<CStreamMediaServer> server;
            // Either a failed Find or a null server skips the record.
            if (!CSMSManager::Instance().Find(server, static_cast<unsigned>(record.m_nServerId)) || !server)
                return;
            details::ApplyOnlineState(*server, record.m_nServerStatus, record.m_nExceptionNo);
            // The work state is built fresh, so only these four fields come from the record.
            tessel::StreamMediaServerWorkState state;
            state.cpuUsage = record.m_nCpuUse;
            state.memoryUsage = record.m_nMemoryUse;
            state.clientCount = record.m_nClientCount;
            state.sessionCount = record.m_nSessionCount;
            server->SetWorkStatus(state);
        });
}

} // namespace ParkingLot
