/*
 * Gathers alarms and end notices that other threads hand in through two lists, and on each round
 * of its own thread moves new alarms into an active list, tells the observers, and ends alarms
 * either on an end notice or after their event has stayed silent. Run is that round: it swaps the
 * incoming list out, skips duplicates and alarms refused by the gate, holds the active list near
 * its cap, expires silent entries on the monotonic clock, and then applies end notices. Observers
 * are called with the observer mutex held, taken after the active mutex wherever both are held.
 * The clock and the gate are replaceable hooks, copied out under their own mutex before use.
 */
#include "logical/Alarm/AlarmCenter.h"

#include "logical/Alarm/ParkLotAlarmListener.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <zrt/System.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <utility>

namespace ParkingLot {
namespace {

const char kAlarmCenterLogger[] = "AlarmCenter";

// The real clock: steady_clock seconds for silence, time() seconds for end times, and ZRT_Sleep(1)
// as the pause.
CAlarmCenter::Clock SystemClock()
{
    CAlarmCenter::Clock clock;
    clock.monotonicSeconds = [] {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
    clock.wallSeconds = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    clock.pause = [] { ZRT_Sleep(1); };
    return clock;
}

} // namespace

CAlarmCenter::CAlarmCenter() : m_clock(SystemClock())
{
    // Near the pauses' ceiling a round fills most of its 500 ms: one that a
    // busy machine made late must not leave the next round twice the alarms.
    SetStartLateRoundAtOnce(true);
}

// A centre destroyed while its thread still runs trips the assertion and then ends the thread, so
// no round runs against a destroyed object.
CAlarmCenter::~CAlarmCenter()
{
    if (!PLINTH_ASSERT(!IsThreadRunning()))
        EndThread();
}

void CAlarmCenter::Start()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // A second Start, or a Stop without a Start, does nothing; the assertion checks that both run
    // on the owner thread.
    if (m_bStarted)
        return;
    BeginThread(kPeriodMs);
    m_bStarted = true;
}

void CAlarmCenter::Stop()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    if (!m_bStarted)
        return;
    // The thread ends first, so no round can add alarms or call observers after the lists below
    // are emptied.
    EndThread();
    {
        std::lock_guard<std::mutex> guard(m_mutexObservers);
        m_vecObservers.clear();
    }
    {
        std::lock_guard<std::mutex> guard(m_mutexActive);
        m_listActive.clear();
    }
    m_bStarted = false;
}

bool CAlarmCenter::AddObserver(CParkLotAlarmListener* pObserver)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // Null is refused; duplicates are not checked, so an observer added twice is told twice.
    if (!pObserver)
        return false;
    std::lock_guard<std::mutex> guard(m_mutexObservers);
    m_vecObservers.push_back(pObserver);
    return true;
}

bool CAlarmCenter::RemoveObserver(CParkLotAlarmListener* pObserver)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    if (!pObserver)
        return false;
    std::lock_guard<std::mutex> guard(m_mutexObservers);
    // Only the first match is removed.
    const auto it = std::find(m_vecObservers.begin(), m_vecObservers.end(), pObserver);
    if (it == m_vecObservers.end())
        return false;
    m_vecObservers.erase(it);
    return true;
}

void CAlarmCenter::AddAlarm(tessel::IAlarm* pAlarm)
{
    // Any other alarm type is freed here because the caller has handed ownership over.
    auto* pParkingAlarm = dynamic_cast<CParkingLotAlarm*>(pAlarm);
    if (!pParkingAlarm) {
        (void)PLINTH_ASSERT(0);
        delete pAlarm; // handed over for good: not leaked
        return;
    }
    // From here the alarm lives as long as the centre or an observer keeps a shared pointer to it.
    std::shared_ptr<CParkingLotAlarm> alarm(pParkingAlarm);
    std::lock_guard<std::mutex> guard(m_mutexIncoming);
    m_listIncoming.push_back(std::move(alarm));
}

void CAlarmCenter::AddEndNotice(const AlarmEndNotice& notice)
{
    std::lock_guard<std::mutex> guard(m_mutexEndNotices);
    m_listEndNotices.push_back(notice);
}

void CAlarmCenter::Clear()
{
    std::lock_guard<std::mutex> guard(m_mutexActive);
    m_listActive.clear();
}

void CAlarmCenter::EndAllAlarms()
{
    // The clock is copied out, so m_mutexHooks is not held while its functions run.
    const Clock clock = GetClock();
    std::lock_guard<std::mutex> guard(m_mutexActive);
    // One end time, taken once, for every alarm ended here: the local wall clock plus the server
    // offset.
    const std::int64_t now = clock.wallSeconds() + GetServerTimeDifference();
    for (ActiveEntry& entry : m_listActive) {
        if (!entry.alarm)
            continue;
        entry.alarm->SetEndTime(now);
        {
            std::lock_guard<std::mutex> observers(m_mutexObservers);
            NotifyObservers(entry.alarm, kAbnormalEnd);
        }
        // This pause runs with m_mutexActive held, so a round that needs the active list waits for
        // the whole loop.
        clock.pause();
    }
    m_listActive.clear();
}

void CAlarmCenter::EndAlarm(const std::string& strAlarmID)
{
    (void)PLINTH_ASSERT(!strAlarmID.empty());
    std::lock_guard<std::mutex> guard(m_mutexActive);
    // Only the first active alarm with that id is ended; unlike the abnormal paths, its end time
    // is not set here.
    const auto it = std::find_if(m_listActive.begin(), m_listActive.end(), [&](const ActiveEntry& entry) {
        return entry.alarm && entry.alarm->GetAlarmData()->struBase.strAlarmId == strAlarmID;
    });
    if (it == m_listActive.end())
        return;
    {
        std::lock_guard<std::mutex> observers(m_mutexObservers);
        NotifyObservers(it->alarm, kEnded);
    }
    m_listActive.erase(it);
}

int CAlarmCenter::GetServerTimeDifference()
{
    // Without a log-in there is no central server: a normal state, not a
    // fault. Said once per spell, not once per alarm that times out.
    static std::atomic<bool> s_bToldNoServer{false};
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm) {
        if (!s_bToldNoServer.exchange(true))
            PLINTH_LOG_INFO(kAlarmCenterLogger, "No current central server: alarm end times follow the local clock.");
        return 0;
    }
    // Reset once a server is current, so the next spell without one is logged again.
    s_bToldNoServer = false;
    return spm->GetTimeDifference();
}

void CAlarmCenter::SetDispatchGate(DispatchGate gate)
{
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    m_gate = std::move(gate);
}

void CAlarmCenter::SetClock(Clock clock)
{
    // A missing function replaces the whole clock, so Run never calls an empty std::function.
    if (!clock.monotonicSeconds || !clock.wallSeconds || !clock.pause)
        clock = SystemClock();
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    m_clock = std::move(clock);
}

bool CAlarmCenter::IsGateOpen() const
{
    DispatchGate gate;
    {
        std::lock_guard<std::mutex> guard(m_mutexHooks);
        // The gate is copied and then called outside the lock, so a slow gate never holds
        // m_mutexHooks; an empty gate counts as closed.
        gate = m_gate;
    }
    return gate && gate();
}

CAlarmCenter::Clock CAlarmCenter::GetClock() const
{
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    return m_clock;
}

std::size_t CAlarmCenter::ActiveCount() const
{
    std::lock_guard<std::mutex> guard(m_mutexActive);
    return m_listActive.size();
}

bool CAlarmCenter::Run()
{
    // One copy for the whole round, so a SetClock that runs meanwhile cannot mix two clocks in one
    // round.
    const Clock clock = GetClock();

    // 1-2: take the new alarms over.
    std::list<std::shared_ptr<CParkingLotAlarm>> moved;
    {
        std::lock_guard<std::mutex> guard(m_mutexIncoming);
        // The swap holds the incoming lock only for an instant, so AddAlarm on the worker thread
        // waits at most that long.
        moved.swap(m_listIncoming);
    }
    std::list<ActiveEntry> fresh;
    for (std::shared_ptr<CParkingLotAlarm>& alarm : moved) {
        if (!alarm) {
            (void)PLINTH_ASSERT(0);
            continue;
        }
        // The arrival stamp that the silence check below measures from.
        fresh.push_back(ActiveEntry{std::move(alarm), clock.monotonicSeconds()});
    }
    moved.clear();

    // 3-4: over the cap, this round's new alarms are dropped unheard.
    bool bOverCap = false;
    {
        std::lock_guard<std::mutex> guard(m_mutexActive);
        // While the list holds more than 3000, the whole batch is dropped and the refreshes below
        // are skipped too, so silent alarms keep expiring and bring the count back down.
        bOverCap = m_listActive.size() > kMaxActive;
    }
    if (!bOverCap) {
        for (ActiveEntry& entry : fresh) {
            const AlarmDataBase& base = entry.alarm->GetAlarmData()->struBase;
            bool bDuplicate = false;
            {
                std::lock_guard<std::mutex> guard(m_mutexActive);
                for (ActiveEntry& active : m_listActive) {
                    const AlarmDataBase& other = active.alarm->GetAlarmData()->struBase;
                    // Every active alarm of the same event takes the new stamp and so lives
                    // another 20 seconds, even when the new alarm is a duplicate or the gate is
                    // closed.
                    if (other.strEventId == base.strEventId)
                        active.stamp = entry.stamp; // its event still reports
                    // The same alarm id with a different flag is not a duplicate: a confirmed
                    // alarm of an id arriving after its unconfirmed one is admitted as a second
                    // entry.
                    if (other.strAlarmId == base.strAlarmId && other.struPlate.byFlag == base.struPlate.byFlag)
                        bDuplicate = true;
                }
            }
            if (!bDuplicate && IsGateOpen()) {
                bool bAdmitted = false;
                {
                    // The cap holds for each alarm: checked once a round, a
                    // round's whole batch went past it.
                    std::lock_guard<std::mutex> guard(m_mutexActive);
                    // A list holding exactly 3000 still admits one more, so it can reach 3001, and
                    // the next round then drops its batch.
                    if (m_listActive.size() <= kMaxActive) {
                        m_listActive.push_back(entry);
                        bAdmitted = true;
                    }
                }
                if (bAdmitted) {
                    // The only notification made after m_mutexActive is released.
                    std::lock_guard<std::mutex> guard(m_mutexObservers);
                    NotifyObservers(entry.alarm, kNew);
                }
            }
            // One pause for each fresh alarm, whether or not it was admitted.
            clock.pause();
        }
    }
    fresh.clear();

    // 6: alarms whose event stayed silent end abnormally.
    const std::int64_t now = clock.monotonicSeconds();
    {
        std::lock_guard<std::mutex> guard(m_mutexActive);
        for (auto it = m_listActive.begin(); it != m_listActive.end();) {
            // An alarm ends once 20 seconds pass without a refresh. Example: stamped at 100, at
            // now 119 it stays because 120 > 119; at now 120 it ends.
            if (it->stamp + kSilenceSeconds > now) {
                ++it;
                continue;
            }
            if (!it->alarm) {
                (void)PLINTH_ASSERT(0);
                ++it;
                continue;
            }
            // The end time is wall-clock seconds plus the server offset, not the monotonic stamp.
            it->alarm->SetEndTime(clock.wallSeconds() + GetServerTimeDifference());
            {
                std::lock_guard<std::mutex> observers(m_mutexObservers);
                const AlarmDataBase& base = it->alarm->GetAlarmData()->struBase;
                PLINTH_LOG_INFO(kAlarmCenterLogger, "[%s] , guid is %s. eventid is %s. alarmstatus is AbnormalEnd",
                                __PRETTY_FUNCTION__, base.strAlarmId.c_str(), base.strEventId.c_str());
                NotifyObservers(it->alarm, kAbnormalEnd);
            }
            clock.pause();
            it = m_listActive.erase(it);
        }
    }

    // 7: end notices, after the silence check.
    std::list<AlarmEndNotice> notices;
    {
        // Notices are applied after the silence check, so an alarm that ended abnormally this
        // round has already left the list and is not also reported as ended.
        std::lock_guard<std::mutex> guard(m_mutexEndNotices);
        notices.swap(m_listEndNotices);
    }
    for (const AlarmEndNotice& notice : notices)
        EndAlarmsOfEvent(notice);
    return true;
}

void CAlarmCenter::EndAlarmsOfEvent(const AlarmEndNotice& notice)
{
    std::lock_guard<std::mutex> guard(m_mutexActive);
    for (auto it = m_listActive.begin(); it != m_listActive.end();) {
        // Every active alarm with the notice's event id ends, taking the notice's second time as
        // its end time.
        if (!it->alarm || it->alarm->GetAlarmData()->struBase.strEventId != notice.strEventId) {
            ++it;
            continue;
        }
        it->alarm->SetEndTime(notice.tmSecondTime);
        {
            std::lock_guard<std::mutex> observers(m_mutexObservers);
            NotifyObservers(it->alarm, kEnded);
        }
        it = m_listActive.erase(it);
    }
}

void CAlarmCenter::NotifyObservers(const std::shared_ptr<CParkingLotAlarm>& alarm, int status)
{
    (void)PLINTH_ASSERT(alarm != nullptr);
    // Every caller holds m_mutexObservers, so the vector cannot change mid-loop; an observer that
    // calls AddObserver or RemoveObserver from inside this loop waits on that same mutex.
    for (CParkLotAlarmListener* pObserver : m_vecObservers) {
        switch (status) {
        case kNew:
            pObserver->OnNewAlarm(alarm);
            break;
        case kEnded:
            pObserver->OnAlarmEnd(alarm);
            break;
        case kAbnormalEnd:
            pObserver->OnAlarmAbnormalEnd(alarm);
            break;
        // An unknown status trips the assertion, and no observer is called for it.
        default:
            (void)PLINTH_ASSERT(0);
            break;
        }
    }
}

} // namespace ParkingLot
