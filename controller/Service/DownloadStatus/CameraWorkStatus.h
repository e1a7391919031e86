#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The work status of the cameras of an area (mode 0) or of every camera
// (mode 2).
class CCameraWorkStatus final : public CBaseDownloadStatus {
public:
    CCameraWorkStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock, int areaId, int mode);

    int GetAreaId() const { return m_nAreaId; }
    int GetMode() const { return m_nMode; }

private:
    ~CCameraWorkStatus() override;
    void DownloadEIT() override;

    const int m_nAreaId;
    const int m_nMode;
};

} // namespace ParkingLot
