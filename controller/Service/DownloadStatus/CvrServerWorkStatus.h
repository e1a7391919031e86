#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The work status of every CVR.
class CCvrServerWorkStatus final : public CBaseDownloadStatus {
public:
    CCvrServerWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId);

private:
    ~CCvrServerWorkStatus() override;
    void DownloadEIT() override;

    const int m_nSiteId; // -1 invalid; only checked
};

} // namespace ParkingLot
