/*
 * Cancels a stopping status's queued runs from the status thread, where the task's reference is
 * then released.
 */
#include "controller/Service/DownloadStatus/DestroyDownloadStatusTask.h"

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

CDestroyDownloadStatusTask::CDestroyDownloadStatusTask(CBaseDownloadStatus* pStatus) : m_spStatus(pStatus) {}

CDestroyDownloadStatusTask::~CDestroyDownloadStatusTask() = default;

void CDestroyDownloadStatusTask::Run()
{
    // A null status leaves nothing to cancel.
    if (m_spStatus)
        m_spStatus->CancelRuns();
}

} // namespace ParkingLot
