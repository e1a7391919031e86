#pragma once

#include "logical/Alarm/AlarmData.h"

#include <Plinth/NonThreadSafe.h>
#include <Plinth/SingleBaseThread.h>
#include <Plinth/Singleton.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessel {
class IAlarm;
}

namespace ParkingLot {

class CParkingLotAlarm;
class CParkLotAlarmListener;

// Between alarm production and display: the alarm factory hands in new
// alarms and end notices (alarm worker thread); every 500 ms the alarm
// centre's own thread dispatches the new ones, ends those whose event sent
// an end notice, and ends abnormally those whose event stayed silent for 20
// seconds. New alarms are dispatched only while the dispatch gate is open
// (the real-time alarm page exists); one that finds more than 3000 active
// is dropped.
// Lock order: active list before observers; the hand-over lists alone.
class CAlarmCenter : public Plinth::CSingleBaseThread,
                     public Plinth::CNonThreadSafe,
                     public Plinth::CSingleton<CAlarmCenter> {
public:
    static constexpr std::int64_t kSilenceSeconds = 20;
    static constexpr std::size_t kMaxActive = 3000;
    static constexpr unsigned kPeriodMs = 500;

    // Time as the alarm centre sees it. Silence is measured on the monotonic
    // clock, so a change of the wall clock neither ends every alarm nor keeps
    // them for ever; end times are wall-clock seconds.
    struct Clock {
        std::function<std::int64_t()> monotonicSeconds;
        std::function<std::int64_t()> wallSeconds;
        std::function<void()> pause; // the 1 ms pause after each dispatch
    };
    // Answers whether new alarms may be dispatched now; any thread.
    using DispatchGate = std::function<bool()>;

    // The console uses Instance(); tests may build their own.
    CAlarmCenter();
    ~CAlarmCenter() override;

    using Plinth::CSingleton<CAlarmCenter>::Instance;

    // Owner thread. Start begins the 500 ms rounds; Stop ends them and drops
    // the observers and the active alarms.
    void Start();
    void Stop();
    bool AddObserver(CParkLotAlarmListener* pObserver);
    bool RemoveObserver(CParkLotAlarmListener* pObserver);

    // Takes ownership; anything but a CParkingLotAlarm is reported and freed.
    void AddAlarm(tessel::IAlarm* pAlarm);
    void AddEndNotice(const AlarmEndNotice& notice);
    // Empties the active list.
    void Clear();
    void EndAllAlarms();
    void EndAlarm(const std::string& strAlarmID);
    // Seconds to add to the local clock for the current central server's
    // time; 0 when none is current (logged once until one is).
    static int GetServerTimeDifference();

    // Until set, the gate is closed: no alarm is dispatched or kept.
    void SetDispatchGate(DispatchGate gate);
    // A clock with a part missing restores the system's.
    void SetClock(Clock clock);

    // One round; the thread calls it every 500 ms, tests call it directly.
    bool Run() override;

    std::size_t ActiveCount() const;

private:
    struct ActiveEntry {
        std::shared_ptr<CParkingLotAlarm> alarm;
        std::int64_t stamp = 0; // monotonic seconds of arrival or last refresh
    };
    enum Status { kNew = 0, kEnded = 1, kAbnormalEnd = 2 };

    bool IsGateOpen() const;
    Clock GetClock() const;
    void NotifyObservers(const std::shared_ptr<CParkingLotAlarm>& alarm, int status);
    void EndAlarmsOfEvent(const AlarmEndNotice& notice);

    bool m_bStarted = false; // owner thread only
    std::list<std::shared_ptr<CParkingLotAlarm>> m_listIncoming;
    std::mutex m_mutexIncoming;
    std::list<ActiveEntry> m_listActive;
    mutable std::mutex m_mutexActive;
    std::vector<CParkLotAlarmListener*> m_vecObservers;
    std::mutex m_mutexObservers;
    std::list<AlarmEndNotice> m_listEndNotices;
    std::mutex m_mutexEndNotices;

    mutable std::mutex m_mutexHooks;
    DispatchGate m_gate; // guarded by m_mutexHooks
    Clock m_clock;       // guarded by m_mutexHooks
};

} // namespace ParkingLot
