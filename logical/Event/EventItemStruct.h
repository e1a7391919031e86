#pragma once

#include <tessel/Types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

// One configured event of the registry behind tessel::IEventManager. The
// fields marked only by position carry what the interface's users give them.
struct EventItemStruct {
    EventItemStruct() = default;
    EventItemStruct(int eventId, int typeValue, int sourceValue, int kindValue, int value5, std::string text1,
                    int levelValue, int secondKey, std::string text2, int value10, int value11, std::string text3,
                    std::vector<std::int32_t> values, std::string text4, std::string text5, int value16);

    // The record handed out: fields 1 to 16, the window start and the
    // window's length in whole hours (0 while no window is set).
    EventInfoStruct ToEventInfo() const;

    int eventId = -1;
    int typeValue = 0;
    int sourceValue = 0;
    int kindValue = 0; // 60001 marks a parking event
    int value5 = 0;
    std::string text1;
    int levelValue = 0;
    int secondKey = 0;
    std::string text2;
    int value10 = 0;
    int value11 = 0;
    std::string text3;
    std::vector<std::int32_t> values;
    std::string text4;
    std::string text5;
    int value16 = 0;
    std::int64_t windowStart = -1;
    std::int64_t windowEnd = -1;
};

} // namespace tessel
