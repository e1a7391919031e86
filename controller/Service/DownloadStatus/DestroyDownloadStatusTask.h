#pragma once

#include <Plinth/RefCounted.h>
#include <Plinth/Task.h>

namespace ParkingLot {

class CBaseDownloadStatus;

// Posted ahead of everything when a status stops: cancels its queued run and
// drops the last reference on the status thread.
class CDestroyDownloadStatusTask : public Plinth::CTask {
public:
    explicit CDestroyDownloadStatusTask(CBaseDownloadStatus* pStatus);
    ~CDestroyDownloadStatusTask() override;
    void Run() override;

private:
    Plinth::scoped_refptr<CBaseDownloadStatus> m_spStatus;
};

} // namespace ParkingLot
