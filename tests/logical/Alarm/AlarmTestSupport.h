/*
 * Helpers shared by the alarm tests. NewAlarm builds a heap alarm from two ids, and the caller
 * owns the raw pointer it returns. CAlarmRecorder is registered with the alarm centre and turns
 * each new, ended or abnormally ended alarm into a Dispatch entry, which Take hands back.
 * CFakeAlarmClock gives the centre lambdas that read its counters, so time stands still until a
 * test calls Advance.
 */
#pragma once

// What the alarm tests share: alarms built in one line, an observer that
// records what the alarm centre dispatches, and a clock the test moves.

#include "logical/Alarm/AlarmCenter.h"
#include "logical/Alarm/ParkLotAlarmListener.h"
#include "logical/Alarm/ParkingLotAlarm.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lwtest {

// Only the two ids, the plate flag and source kind 6 are set; every other field keeps the record's
// defaults.
inline ParkingLot::CParkingLotAlarm* NewAlarm(const std::string& alarmId, const std::string& eventId,
                                              std::uint8_t plateFlag = 0)
{
    ParkingLot::ParkingLotAlarmData data;
    data.struBase.strAlarmId = alarmId;
    data.struBase.strEventId = eventId;
    data.struBase.struPlate.byFlag = plateFlag;
    data.nSourceKind = 6;
    return new ParkingLot::CParkingLotAlarm(data);
}

struct Dispatch {
    int status; // 0 new, 1 ended, 2 ended abnormally
    std::string alarmId;
    // Copied when the dispatch is recorded, so a later SetEndTime on the shared alarm does not
    // change it.
    std::int64_t endTime;
    std::shared_ptr<ParkingLot::CParkingLotAlarm> alarm;
};

class CAlarmRecorder : public ParkingLot::CParkLotAlarmListener {
public:
    void OnNewAlarm(std::shared_ptr<ParkingLot::CParkingLotAlarm> alarm) override { Add(0, alarm); }
    void OnAlarmEnd(std::shared_ptr<ParkingLot::CParkingLotAlarm> alarm) override { Add(1, alarm); }
    void OnAlarmAbnormalEnd(std::shared_ptr<ParkingLot::CParkingLotAlarm> alarm) override { Add(2, alarm); }

    // Swaps the list out under the lock, so a dispatch added from another thread lands either in
    // this batch or in the next one and is never lost.
    std::vector<Dispatch> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Dispatch> out;
        out.swap(m_dispatched);
        return out;
    }

private:
    void Add(int status, const std::shared_ptr<ParkingLot::CParkingLotAlarm>& alarm)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_dispatched.push_back(
            {status, alarm->GetAlarmId(), alarm->GetAlarmData()->struBase.tmEndTime, alarm});
    }
    std::mutex m_lock;
    std::vector<Dispatch> m_dispatched;
};

// Monotonic and wall seconds that move only when told; pauses are counted.
class CFakeAlarmClock {
public:
    // The lambdas capture this, so this clock must outlive every use the centre makes of them.
    ParkingLot::CAlarmCenter::Clock Clock()
    {
        ParkingLot::CAlarmCenter::Clock clock;
        clock.monotonicSeconds = [this] { return m_monotonic.load(); };
        clock.wallSeconds = [this] { return m_wall.load(); };
        clock.pause = [this] { ++m_pauses; };
        return clock;
    }
    void Advance(std::int64_t seconds)
    {
        m_monotonic += seconds;
        m_wall += seconds;
    }
    std::atomic<std::int64_t> m_monotonic{1000};
    // The wall start equals the happen time most factory tests put in their messages.
    std::atomic<std::int64_t> m_wall{1767614400};
    std::atomic<int> m_pauses{0};
};

} // namespace lwtest
