#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The work status of every NVR.
class CNVRServerWorkStatus final : public CBaseDownloadStatus {
public:
    CNVRServerWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId);

private:
    ~CNVRServerWorkStatus() override;
    void DownloadEIT() override;

    const int m_nSiteId; // -1 invalid; only checked
};

} // namespace ParkingLot
