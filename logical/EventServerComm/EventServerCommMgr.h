#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <atomic>
#include <vector>

namespace ParkingLot {

// Initialises the network library's event-server link once, opens and
// closes the alarm module of a central server, and shuts the link down.
// The GUI thread's.
class CEventServerCommMgr : public CorvelGUIToolkit::CUiSingleton<CEventServerCommMgr> {
    friend class CorvelGUIToolkit::CUiSingleton<CEventServerCommMgr>;
    CEventServerCommMgr();

public:
    // Shuts the link down when still initialised.
    virtual ~CEventServerCommMgr();

    // Once after success; a failure is logged and the next call tries again.
    bool InitLib();
    void UninitLib();
    bool IsLibInitialised() const { return m_bInit; }

    // Opens the alarm module of the central server as the current user's
    // session at the site's event server; every failure is logged.
    bool InitAlarmComm(unsigned cmsId);
    bool UnitAlarmComm(unsigned cmsId);
    bool SetAlarmReceive(unsigned cmsId, bool on);
    void UninitAllAlarmComm();
    bool ReInitAlarmComm(unsigned cmsId);

private:
    std::atomic<bool> m_bInit{false};
    std::vector<unsigned> m_vecUnReceiveAlarm; // central servers whose alarms are switched off
};

} // namespace ParkingLot
