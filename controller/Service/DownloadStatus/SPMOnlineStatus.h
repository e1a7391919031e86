#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

#include <memory>

namespace ParkingLot {

class CSPM;

// The session keep-alive: a heartbeat each run; five failures in a row drop
// the session, and while it is lost each run logs in again as the current user.
class CSPMOnlineStatus final : public CBaseDownloadStatus {
public:
    CSPMOnlineStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock);

private:
    ~CSPMOnlineStatus() override;
    void DownloadEIT() override;

    // True when this failure drops the session.
    bool CountFailure(int nErrorCode);
    void DropSession(const std::shared_ptr<CSPM>& spSPM, int nErrorCode);
    void ReLogin(const std::shared_ptr<CSPM>& spSPM);

    int m_nFailureCount = 0; // heartbeats failed in a row
    std::shared_ptr<CSPM> m_spSPM; // the server of the last run
};

} // namespace ParkingLot
