#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The work status of every stream media server.
class CSMSWorkStatus final : public CBaseDownloadStatus {
public:
    CSMSWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId);

private:
    ~CSMSWorkStatus() override;
    void DownloadEIT() override;

    const int m_nSiteId; // -1 invalid; only checked
};

} // namespace ParkingLot
