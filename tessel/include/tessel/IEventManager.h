/*
 * Declares read access to the configured events. A caller can get one event by id, lists filtered
 * by a source or type value together with a second key, all events, or the parking events. Each
 * query fills a caller-owned record or vector and returns a bool.
 */
#pragma once

#include <tessel/Export.h>
#include <tessel/Types.h>

#include <vector>

namespace tessel {

// Configured events of the site.
class TESSEL_API IEventManager {
public:
    virtual ~IEventManager();
    virtual bool GetEventInfo(EventInfoStruct& event, int eventId) = 0;
    // The source value and the second key together select the events.
    virtual bool GetEventInfosBySource(std::vector<EventInfoStruct>& list, int sourceValue,
                                       int secondKey) = 0;
    virtual bool GetEventInfosByType(std::vector<EventInfoStruct>& list, int typeValue,
                                     int secondKey) = 0;
    virtual bool GetAllEventInfos(std::vector<EventInfoStruct>& list) = 0;
    virtual bool GetParkingEventInfos(std::vector<EventInfoStruct>& list) = 0;
};

} // namespace tessel
