#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The work status of every park event server.
class CPESWorkStatus final : public CBaseDownloadStatus {
public:
    CPESWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId);

private:
    ~CPESWorkStatus() override;
    void DownloadEIT() override;

    const int m_nSiteId; // -1 invalid; only checked
};

} // namespace ParkingLot
