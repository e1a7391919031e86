#pragma once

#include <tessel/IEventManager.h>

namespace tessel {

// The registry of configured events offered through tessel::IEventManager;
// holds nothing. Never released: users may keep it until exit.
class CEventManagerDelegate final : public IEventManager {
public:
    CEventManagerDelegate() = default;
    ~CEventManagerDelegate() override;

    // False, with `event` untouched, for an unknown id.
    bool GetEventInfo(EventInfoStruct& event, int eventId) override;
    bool GetEventInfosBySource(std::vector<EventInfoStruct>& list, int sourceValue, int secondKey) override;
    bool GetEventInfosByType(std::vector<EventInfoStruct>& list, int typeValue, int secondKey) override;
    bool GetAllEventInfos(std::vector<EventInfoStruct>& list) override;
    bool GetParkingEventInfos(std::vector<EventInfoStruct>& list) override;
};

} // namespace tessel
