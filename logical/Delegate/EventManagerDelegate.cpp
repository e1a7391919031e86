/*
 * Answers IEventManager queries from the event registry's singleton by turning its internal event
 * items into the interface's EventInfoStruct records. Each list query fills a scratch vector, and
 * Hand converts it only when the registry reported success.
 */
#include "logical/Delegate/EventManagerDelegate.h"

#include "logical/Event/EventManagerBase.h"

namespace tessel {

namespace {

CEventManagerBase& Registry()
{
    return CEventManagerBase::Instance();
}

// `found` is the registry's answer; on false `list` keeps its old contents, otherwise it is
// replaced in the order the registry returned.
bool Hand(bool found, const std::vector<EventItemStruct>& entries, std::vector<EventInfoStruct>& list)
{
    if (!found)
        return false;
    list.clear();
    list.reserve(entries.size());
    for (const EventItemStruct& entry : entries)
        list.push_back(entry.ToEventInfo());
    return true;
}

} // namespace

CEventManagerDelegate::~CEventManagerDelegate() = default;

bool CEventManagerDelegate::GetEventInfo(EventInfoStruct& event, int eventId)
{
    EventItemStruct entry;
    if (!Registry().FindEvent(eventId, entry))
        return false;
    event = entry.ToEventInfo();
    return true;
}

bool CEventManagerDelegate::GetEventInfosBySource(std::vector<EventInfoStruct>& list, int sourceValue, int secondKey)
{
    std::vector<EventItemStruct> entries;
    // The registry call is a function argument, so it has filled `entries` before Hand's body
    // reads it.
    return Hand(Registry().GetEventsBySource(entries, sourceValue, secondKey), entries, list);
}

bool CEventManagerDelegate::GetEventInfosByType(std::vector<EventInfoStruct>& list, int typeValue, int secondKey)
{
    std::vector<EventItemStruct> entries;
    return Hand(Registry().GetEventsByType(entries, typeValue, secondKey), entries, list);
}

bool CEventManagerDelegate::GetAllEventInfos(std::vector<EventInfoStruct>& list)
{
    // The full registry comes back as a map, and its values are converted in the map's iteration
    // order.
    CEventManagerBase::EventMap events;
    if (!Registry().GetAllEvents(events))
        return false;
    list.clear();
    list.reserve(events.size());
    for (const auto& entry : events)
        list.push_back(entry.second.ToEventInfo());
    return true;
}

bool CEventManagerDelegate::GetParkingEventInfos(std::vector<EventInfoStruct>& list)
{
    std::vector<EventItemStruct> entries;
    return Hand(Registry().GetParkingEvents(entries), entries, list);
}

} // namespace tessel
