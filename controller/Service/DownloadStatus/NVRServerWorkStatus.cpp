/*
 * Downloads the work status of every NVR by passing the shared recorder-server run the NVR
 * manager, server and work-state types, this kind's site id and log texts, and the web client's
 * NVR query as a member pointer.
 */
#include "controller/Service/DownloadStatus/NVRServerWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"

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
    // Built once on the first run and shared by later runs; the %d fields take the site id and the
    // error code.
    static const details::WorkStatusTexts kTexts = {
        "Failed to download storage server work status, site id is invalid.",
        "Failed to QueryNvrStatus, site id: %d, error code: %d",
        "Cancel QueryNvrStatus, site id: %d",
        "finish Download NVRServerWorkStatus"};
    details::RunRecorderServerStatus<CNVRServerManager, CNVRServer, tessel::NVRServerWorkState>(
        *this, m_nSiteId, kTexts, &rpc_protobuf::CSPMWebClient::QueryNvrStatus);
}

} // namespace ParkingLot
