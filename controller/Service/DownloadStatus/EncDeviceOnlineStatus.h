#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

namespace ParkingLot {

// The online status of every encoding device.
class CEncDeviceOnlineStatus final : public CBaseDownloadStatus {
public:
    CEncDeviceOnlineStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock);

private:
    ~CEncDeviceOnlineStatus() override;
    void DownloadEIT() override;
};

} // namespace ParkingLot
