#pragma once

#include <Plinth/Noncopyable.h>
#include <Plinth/Task.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace linkmoor {
struct VUZIAlarmMsg;
struct PESAlarmMsg;
struct EsNonManualAlarmMsg;
} // namespace linkmoor

namespace ParkingLot {

struct ParkEventStruct;

// Turns the alarm messages of the network library's alarm listeners into
// the console's alarms. Each listener owns one. ProduceAlarm only copies the
// message into a task for the alarm worker thread; there the factory looks
// the message's parking event up and hands the alarm centre a new alarm or
// an end notice.
class CAlarmFactory : private Plinth::CNoncopyable {
public:
    // Replaces production for every factory (tests watch the messages with
    // it); empty restores it.
    using Consumer = std::function<void(CAlarmFactory& factory, const linkmoor::VUZIAlarmMsg& msg)>;
    // Copies the parking event of an event id; false when it is unknown.
    using EventLookup = std::function<bool(const std::string& strEventId, ParkEventStruct& event)>;

    static void SetConsumer(Consumer consumer);
    // Empty: the console's parking-event registry.
    static void SetEventLookup(EventLookup lookup);

    // Carries one message to the alarm worker thread.
    class CCommonAlarmTask : public Plinth::CTask {
    public:
        using Produce = std::function<void(const linkmoor::VUZIAlarmMsg& msg)>;
        CCommonAlarmTask(const linkmoor::VUZIAlarmMsg& msg, Produce produce);
        ~CCommonAlarmTask() override;
        void Run() override;

    private:
        std::unique_ptr<linkmoor::VUZIAlarmMsg> m_pMsg;
        Produce m_produce;
    };

    CAlarmFactory();
    ~CAlarmFactory(); // clears; tasks already posted run without it

    // Any thread; returns at once.
    void ProduceAlarm(const linkmoor::VUZIAlarmMsg& msg);
    // On the alarm worker thread (tests call it directly).
    void ProduceEITAlarm(const linkmoor::VUZIAlarmMsg& msg);
    // Empties the repeat state and the alarm centre's active alarms. Any thread.
    void Clear();

    // The trigger time last seen per event, for suppressing repeats.
    bool GetEventTime(std::int64_t& tmTrigger, const std::string& strEventId) const;
    void SetEventTime(const std::string& strEventId, std::int64_t tmTrigger);

private:
    void ProduceEITPESAlarm(const linkmoor::PESAlarmMsg& msg);
    void ProduceEITESAlarm(const linkmoor::EsNonManualAlarmMsg& msg);
    // True when a "parking after closing time" alarm repeats within 10 s.
    bool IsRepeat(const std::string& strEventId, std::int64_t tmTrigger);

    // The GUI thread clears while the alarm worker produces.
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
