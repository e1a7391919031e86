#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <atomic>
#include <functional>
#include <string>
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
    // session at the site's event server; every failure is logged. Waits for
    // the event server's answer.
    bool InitAlarmComm(unsigned cmsId);
    bool UnitAlarmComm(unsigned cmsId);

    // The same off the GUI thread, on the alarm link's loop, each step in the
    // order asked (the inputs are read now, a failure is logged). A close
    // overtakes what was asked before it and has not reached the GUI thread
    // yet: the AfterAlarmComm steps asked before it are dropped.
    void InitAlarmCommLater(unsigned cmsId);
    void UnitAlarmCommLater(unsigned cmsId);
    // Runs `step` on the GUI thread once the alarm-link steps asked before it
    // are done, unless a close (or DropAlarmSteps) came between.
    void AfterAlarmComm(std::function<void()> step);
    // Drops the AfterAlarmComm steps still on their way: their module is
    // being closed.
    void DropAlarmSteps();
    bool SetAlarmReceive(unsigned cmsId, bool on);
    void UninitAllAlarmComm();
    bool ReInitAlarmComm(unsigned cmsId);

private:
    // What opening the alarm module sends, read on the GUI thread.
    struct AlarmOpening {
        unsigned cmsId = 0;
        std::string address;
        unsigned short port = 0;
        unsigned userId = 0;
        std::string sessionId;
    };
    bool PrepareAlarmComm(unsigned cmsId, AlarmOpening& opening) const;
    static bool OpenAlarmComm(const AlarmOpening& opening);
    static bool CloseAlarmComm(unsigned cmsId);

    std::atomic<bool> m_bInit{false};
    unsigned m_nAlarmSteps = 0; // GUI thread: bumped by every close
    std::vector<unsigned> m_vecUnReceiveAlarm; // central servers whose alarms are switched off
};

} // namespace ParkingLot
