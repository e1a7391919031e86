/*
 * On each run, asks for the work status of every storage server and stores each record in the
 * matching CStorageServer. It does this through the shared recorder-server run, using
 * QuerySSStatus as the request.
 */
#include "controller/Service/DownloadStatus/StorageServerWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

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
    // The order must follow WorkStatusTexts: invalid site, failure (site id and error code),
    // cancel (site id), trace.
    static const details::WorkStatusTexts kTexts = {
        "Failed to download storage server work status, site id is invalid.",
        "Failed to GetSPMStorageServerStatusListBySiteId, site id: %d, error code: %d",
        "Cancel GetSPMStorageServerStatusListBySiteId, site id: %d",
        "finish Download StorageServerWorkStatus"};
    // The manager finds servers by id and the entity receives the state type; List and Request
    // come from the signature of QuerySSStatus.
    details::RunRecorderServerStatus<CStorageServerManager, CStorageServer, tessel::StorageServerWorkState>(
        *this, m_nSiteId, kTexts, &rpc_protobuf::CSPMWebClient::QuerySSStatus);
}

} // namespace ParkingLot
