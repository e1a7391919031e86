#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/Event/EventItemStruct.h"

#include <Plinth/Singleton.h>

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

namespace tessel {

// The registry of configured events behind tessel::IEventManager, apart
// from the console's own parking-event registry. The console adds nothing
// to it, so every query answers empty; the changes are there for the
// interface's users. Any thread may query or change it. Not in the logical
// start-up's manager list: created on first use, destroyed at exit.
class CEventManagerBase final : public ParkingLot::CBaseManager, public Plinth::CSingleton<CEventManagerBase> {
    friend class Plinth::CSingleton<CEventManagerBase>;
    CEventManagerBase();

public:
    using Plinth::CSingleton<CEventManagerBase>::Instance;
    using EventMap = std::map<int, EventItemStruct>;

    ~CEventManagerBase();

    // Queries hand out copies: an entry may be removed by another thread as
    // soon as the lock is released. Each list is cleared first; true.
    // False, with `entry` untouched, for an unknown id.
    bool FindEvent(int eventId, EventItemStruct& entry) const;
    bool GetEventsBySource(std::vector<EventItemStruct>& list, int sourceValue, int secondKey) const;
    bool GetEventsByType(std::vector<EventItemStruct>& list, int typeValue, int secondKey) const;
    bool GetEventsByLevel(std::vector<EventItemStruct>& list, int levelValue, int secondKey) const;
    bool GetAllEvents(EventMap& events) const;
    // The entries of kind 60001.
    bool GetParkingEvents(std::vector<EventItemStruct>& list) const;
    // The current time lies strictly inside the entry's window.
    bool IsEventActive(int eventId) const;

    // False for null; an id already present keeps its entry (the new one is
    // dropped); true otherwise.
    bool AddEvent(std::unique_ptr<EventItemStruct> entry);
    void RemoveEvent(int eventId);
    void ClearEvents();
    // Window from `start` for `hours` hours; the reset forms set both ends to -1.
    void SetEventWindow(int eventId, std::int64_t start, int hours);
    void SetAllEventWindows(std::int64_t start, int hours);
    void ResetEventWindow(int eventId);
    void ResetAllEventWindows();

private:
    bool DoInit() override;
    bool DoUninit() override;

    template <class Match>
    void Collect(std::vector<EventItemStruct>& list, Match match) const;

    mutable std::shared_mutex m_lock;
    EventMap m_mapEvents; // guarded by m_lock
};

} // namespace tessel
