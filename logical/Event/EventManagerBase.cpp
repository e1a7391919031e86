/*
 * Keeps the event registry as a map from event id to entry, under one reader-writer lock. Queries
 * take the lock shared and copy entries out; additions, removals and window changes take it
 * exclusively. Windows are stored as absolute start and end seconds, and activity is judged
 * against the wall clock. Uninitialising the manager empties the map.
 */
#include "logical/Event/EventManagerBase.h"

#include <ctime>
#include <mutex>

namespace tessel {

namespace {

// The kind value that GetParkingEvents filters on.
constexpr int kParkingEventKind = 60001;
constexpr std::int64_t kSecondsPerHour = 3600;

// Widens hours before multiplying, so a large hour count cannot overflow int: hours=2 gives end =
// start + 7200.
void SetWindow(EventItemStruct& entry, std::int64_t start, int hours)
{
    entry.windowStart = start;
    entry.windowEnd = start + static_cast<std::int64_t>(hours) * kSecondsPerHour;
}

void ResetWindow(EventItemStruct& entry)
{
    // With -1 at both ends, IsEventActive is false, since no current time lies below -1.
    entry.windowStart = -1;
    entry.windowEnd = -1;
}

} // namespace

CEventManagerBase::CEventManagerBase() = default;
CEventManagerBase::~CEventManagerBase() = default;

bool CEventManagerBase::DoInit()
{
    return true;
}

bool CEventManagerBase::DoUninit()
{
    ClearEvents();
    return true;
}

template <class Match>
void CEventManagerBase::Collect(std::vector<EventItemStruct>& list, Match match) const
{
    // Cleared before the lock is taken, so the list comes back empty when nothing matches.
    list.clear();
    std::shared_lock<std::shared_mutex> guard(m_lock);
    // Reserves room for every entry, the most that can match.
    list.reserve(m_mapEvents.size());
    for (const auto& entry : m_mapEvents) {
        if (match(entry.second))
            list.push_back(entry.second);
    }
}

bool CEventManagerBase::FindEvent(int eventId, EventItemStruct& entry) const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    const auto it = m_mapEvents.find(eventId);
    if (it == m_mapEvents.end())
        return false;
    entry = it->second;
    return true;
}

bool CEventManagerBase::GetEventsBySource(std::vector<EventItemStruct>& list, int sourceValue, int secondKey) const
{
    // Both keys must match: an entry with the right source but a different secondKey is left out.
    Collect(list, [&](const EventItemStruct& e) { return e.sourceValue == sourceValue && e.secondKey == secondKey; });
    return true;
}

bool CEventManagerBase::GetEventsByType(std::vector<EventItemStruct>& list, int typeValue, int secondKey) const
{
    Collect(list, [&](const EventItemStruct& e) { return e.typeValue == typeValue && e.secondKey == secondKey; });
    return true;
}

bool CEventManagerBase::GetEventsByLevel(std::vector<EventItemStruct>& list, int levelValue, int secondKey) const
{
    Collect(list, [&](const EventItemStruct& e) { return e.levelValue == levelValue && e.secondKey == secondKey; });
    return true;
}

bool CEventManagerBase::GetAllEvents(EventMap& events) const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    // Replaces the caller's map with a full copy taken under the lock.
    events = m_mapEvents;
    return true;
}

bool CEventManagerBase::GetParkingEvents(std::vector<EventItemStruct>& list) const
{
    Collect(list, [](const EventItemStruct& e) { return e.kindValue == kParkingEventKind; });
    return true;
}

bool CEventManagerBase::IsEventActive(int eventId) const
{
    // The time is read before locking, so a long wait for the lock judges against a slightly
    // earlier instant.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    std::shared_lock<std::shared_mutex> guard(m_lock);
    const auto it = m_mapEvents.find(eventId);
    // Strict at both ends: with start 100 and end 200, both now=100 and now=200 count as inactive.
    return it != m_mapEvents.end() && it->second.windowStart < now && now < it->second.windowEnd;
}

bool CEventManagerBase::AddEvent(std::unique_ptr<EventItemStruct> entry)
{
    if (!entry)
        return false;
    std::unique_lock<std::shared_mutex> guard(m_lock);
    // The heap object behind `entry` is freed when the function returns; the map keeps its own
    // entry built from it.
    m_mapEvents.emplace(entry->eventId, std::move(*entry));
    return true;
}

void CEventManagerBase::RemoveEvent(int eventId)
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    // Erasing an unknown id does nothing.
    m_mapEvents.erase(eventId);
}

void CEventManagerBase::ClearEvents()
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    m_mapEvents.clear();
}

void CEventManagerBase::SetEventWindow(int eventId, std::int64_t start, int hours)
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    const auto it = m_mapEvents.find(eventId);
    // Unknown ids are ignored without error.
    if (it != m_mapEvents.end())
        SetWindow(it->second, start, hours);
}

void CEventManagerBase::SetAllEventWindows(std::int64_t start, int hours)
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    // Every entry gets the same window, overwriting any window set one by one.
    for (auto& entry : m_mapEvents)
        SetWindow(entry.second, start, hours);
}

void CEventManagerBase::ResetEventWindow(int eventId)
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    const auto it = m_mapEvents.find(eventId);
    // An unknown id is ignored, as in SetEventWindow.
    if (it != m_mapEvents.end())
        ResetWindow(it->second);
}

void CEventManagerBase::ResetAllEventWindows()
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    for (auto& entry : m_mapEvents)
        ResetWindow(entry.second);
}

} // namespace tessel
