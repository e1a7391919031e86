/*
 * Downloads the work status of every CVR by handing the shared recorder-server run the CVR
 * manager, server and work-state types, this kind's site id, its log texts and the web client's
 * CVR query as a member pointer.
 */
#include "controller/Service/DownloadStatus/CvrServerWorkStatus.h"

#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"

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
    // Static, so the four texts are built once and shared by every run; the %d fields take the
    // site id and the error code.
    static const details::WorkStatusTexts kTexts = {
        "Failed to download storage server work status, site id is invalid.",
        "Failed to QueryCvrStatus, site id: %d, error code: %d",
        "Cancel QueryCvrStatus, site id: %d",
        "finish Download CvrServerWorkStatus"};
    details::RunRecorderServerStatus<CCVRServerManager, CCVRServer, tessel::CVRServerWorkState>(
        *this, m_nSiteId, kTexts, &rpc_protobuf::CSPMWebClient::QueryCvrStatus);
}

} // namespace ParkingLot
