/*
 * Downloads the work status of every park event server through the shared work-status run. The
 * fetch lambda sends a PES status query, and the apply lambda finds each record's server and sets
 * its online state and its CPU and memory use.
 */
#include "controller/Service/DownloadStatus/PESWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include "vuzi_interface.pb.h"

#include <map>
#include <string>
#include <utility>

namespace ParkingLot {

CPESWorkStatus::CPESWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nSiteId(siteId)
{
}

CPESWorkStatus::~CPESWorkStatus() = default;

void CPESWorkStatus::DownloadEIT()
{
    static const details::WorkStatusTexts kTexts = {
        "Failed to download PES server work status, site id is invalid.",
        "Failed to QueryPESStatus, site id: %d, error code: %d",
        "Cancel QueryPESStatus, site id: %d",
        "finish Download PESWorkStatus"};
    details::RunWorkStatus<rpc_protobuf::SPMPESServerStatusList>(
        *this, m_nSiteId, kTexts,
        [](rpc_protobuf::SPMPESServerStatusList& list) {
            QUILLON_VUZI_INTERFACE::QueryPESStatusReq request;
            // Search type 0 is set on every query, and the fetch counts as a success only when the
            // client returns 0.
            request.mutable_serverstatusreqparam()->set_search_type(0);
            return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().QueryPESStatus(request, list) == 0;
        },
        [](const rpc_protobuf::SPMPESServerStatus& record) {
            std::map<std::string, std::shared_ptr<CPESServer>> found;
            // GetIf collects the servers whose IsID accepts the record's id. A false return skips
            // the record; otherwise the first match in the map's key order is updated.
            if (!CPESServerManager::Instance().GetIf(found, record.m_nServerId, &CPESServer::IsID))
                return;
            CPESServer& server = *found.begin()->second;
            details::ApplyOnlineState(server, record.m_nServerStatus, record.m_nExceptionNo);
            tessel::ParkEventServerWorkState state;
            state.cpuUsage = record.m_nCpuUse;
            state.memoryUsage = record.m_nMemoryUse;
            server.SetStatus(state);
        });
}

} // namespace ParkingLot
