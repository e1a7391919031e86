#include "ui/ParkingLot/ResourceMgr/DownloadStatusOverview.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"

namespace ParkingLot {

CDownloadStatusOverview::CDownloadStatusOverview(QObject* parent) : QObject(parent)
{
    CStatusOverviewEvent registered; // the queued signal's argument type
    Q_UNUSED(registered);
    CDownloadStatusManager::Instance().AddObserver(this);
    // Emitted on the notification thread: queued to this object's GUI thread.
    connect(this, &CDownloadStatusOverview::SignalStatusOverviewEvent, this,
            &CDownloadStatusOverview::OnStatusOverviewEvent);
}

CDownloadStatusOverview::~CDownloadStatusOverview()
{
    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    status.StopDashBoardStatus();
    // After this no notice reaches the listener: one in progress is waited for.
    status.RemoveObserverAndWait(this);
}

void CDownloadStatusOverview::UpdateStatusOverview(const Param& param)
{
    emit SignalStatusOverviewEvent(CStatusOverviewEvent(param));
}

void CDownloadStatusOverview::OnStatusOverviewEvent(CStatusOverviewEvent eventStatusOverview)
{
    if (eventStatusOverview.m_iType == 1)
        emit SignalUpdateOverview();
}

} // namespace ParkingLot
