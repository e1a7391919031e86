#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The work status of every storage server: online state and record list.
class CStorageServerWorkStatus final : public CBaseDownloadStatus {
public:
    CStorageServerWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int siteId);

private:
    ~CStorageServerWorkStatus() override;
    void DownloadEIT() override;

    const int m_nSiteId; // -1 invalid; only checked
};

} // namespace ParkingLot
