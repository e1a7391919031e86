#pragma once

#include <Plinth/Noncopyable.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace linkmoor {
struct VUZIAlarmMsg;
}

namespace ParkingLot {

// Turns the alarm messages of the network library's alarm listeners into the
// console's alarms. Each listener owns one. ProduceAlarm only copies the
// message into a task for the alarm worker thread; what is made of it there
// is the alarm consumer's business.
class CAlarmFactory : private Plinth::CNoncopyable {
public:
    // Runs on the alarm worker thread with each message the factory was given.
    using Consumer = std::function<void(CAlarmFactory& factory, const linkmoor::VUZIAlarmMsg& msg)>;
    // Runs when a factory clears its alarms (the alarm centre's list goes with them).
    using ClearHook = std::function<void()>;

    // Replaces the consumer of every factory; empty drops the alarms.
    static void SetConsumer(Consumer consumer);
    static void SetClearHook(ClearHook hook);

    CAlarmFactory();
    ~CAlarmFactory(); // clears; tasks already posted run without it

    // Any thread; returns at once.
    void ProduceAlarm(const linkmoor::VUZIAlarmMsg& msg);
    // Empties the alarm state and the alarm centre's list.
    void Clear();

    // The trigger time last seen per event, for suppressing repeats.
    bool GetEventTime(std::int64_t& tmTrigger, const std::string& strEventId) const;
    void SetEventTime(const std::string& strEventId, std::int64_t tmTrigger);

private:
    // On the alarm worker thread.
    void ProduceEITAlarm(const linkmoor::VUZIAlarmMsg& msg);

    mutable std::mutex m_mutex;
    std::map<std::string, std::int64_t> m_mapEventTime;
    // Shared with the posted tasks: a task that outlives its factory does
    // nothing, and the factory is not destroyed while a task uses it.
    struct Life {
        std::recursive_mutex mutex;
        CAlarmFactory* pFactory = nullptr;
    };
    std::shared_ptr<Life> m_life;
};

} // namespace ParkingLot
