/*
 * Fetches the dashboard overview from the web client on the status thread, copies each count into
 * a StatusOverviewStruct and hands it to the manager, which keeps it under the central server id
 * given at construction and tells the observers. A failed request only logs its error code, so the
 * overview stored before stays as it was.
 */
#include "controller/Service/DownloadStatus/DownloadDashBoardStatusOverview.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "controller/Service/DownloadStatus/WorkStatusRun.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "vuzi_interface.pb.h"

#include <utility>

namespace ParkingLot {

CDownloadDashBoardStatusOverview::CDownloadDashBoardStatusOverview(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod,
                                                                   Clock clock, int cmsId)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock)), m_nCmsId(cmsId)
{
}

CDownloadDashBoardStatusOverview::~CDownloadDashBoardStatusOverview() = default;

void CDownloadDashBoardStatusOverview::DownloadEIT()
{
    rpc_protobuf::SPMDashBoardOverview board;
    // A nonzero result means failure; then nothing is stored and no observer is told, and the
    // error code is read from board for the log.
    if (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetDashBoard(QUILLON_VUZI_INTERFACE::GetDashBoardReq(),
                                                                                 board) != 0) {
        PLINTH_LOG_ERROR(details::kStatusLogger, "Failed to GetDashBoard, site id: 0, error code: %d", board.m_nErrorCode);
        return;
    }
    // The copy goes field by field by name, except that the channel counts with and without video
    // fill the program counts.
    StatusOverviewStruct overview;
    overview.nSpmStatus = board.m_nSpmStatus;
    overview.nPesNormal = board.m_nPesNormalCount;
    overview.nPesException = board.m_nPesExceptionCount;
    overview.nPesWarning = board.m_nPesWarningCount;
    overview.nSmsNormal = board.m_nSmsNormalCount;
    overview.nSmsException = board.m_nSmsExceptionCount;
    overview.nSmsWarning = board.m_nSmsWarningCount;
    overview.nSsNormal = board.m_nSsNormalCount;
    overview.nSsException = board.m_nSsExceptionCount;
    overview.nSsWarning = board.m_nSsWarningCount;
    overview.nCvrNormal = board.m_nCvrNormalCount;
    overview.nCvrException = board.m_nCvrExceptionCount;
    overview.nCvrWarning = board.m_nCvrWarningCount;
    overview.nNvrNormal = board.m_nNvrNormalCount;
    overview.nNvrException = board.m_nNvrExceptionCount;
    overview.nNvrWarning = board.m_nNvrWarningCount;
    overview.nOnlineEncodeDevices = board.m_nOnlineEncodeDevices;
    overview.nOfflineEncodeDevices = board.m_nOfflineEncodeDevices;
    overview.nNormalVideos = board.m_nNormalVideos;
    overview.nAbnormalVideos = board.m_nAbnormalVideos;
    overview.nNoVideoPrograms = board.m_nChannelsWithoutVideo;
    overview.nVideoPrograms = board.m_nChannelsWithVideo;
    overview.nOnlineCameras = board.m_nOnlineCameras;
    overview.nOfflineCameras = board.m_nOfflineCameras;
    // This runs on the status thread; SetStatusOverview takes its own lock and posts the
    // notification itself.
    CDownloadStatusManager::Instance().SetStatusOverview(overview, m_nCmsId);
}

} // namespace ParkingLot
