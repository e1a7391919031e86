#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The dashboard overview, kept by the manager under a central server's id.
class CDownloadDashBoardStatusOverview final : public CBaseDownloadStatus {
public:
    CDownloadDashBoardStatusOverview(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int cmsId);

    int GetCmsId() const { return m_nCmsId; }

private:
    ~CDownloadDashBoardStatusOverview() override;
    void DownloadEIT() override;

    const int m_nCmsId;
};

} // namespace ParkingLot
