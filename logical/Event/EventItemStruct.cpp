/*
 * Builds event entries field by field and converts one into the EventInfoStruct handed out. The
 * conversion derives the window's length in hours from its two ends.
 */
#include "logical/Event/EventItemStruct.h"

#include <utility>

namespace tessel {

EventItemStruct::EventItemStruct(int eventId_, int typeValue_, int sourceValue_, int kindValue_, int value5_,
                                 std::string text1_, int levelValue_, int secondKey_, std::string text2_,
                                 int value10_, int value11_, std::string text3_, std::vector<std::int32_t> values_,
                                 std::string text4_, std::string text5_, int value16_)
    : eventId(eventId_), typeValue(typeValue_), sourceValue(sourceValue_), kindValue(kindValue_), value5(value5_),
      text1(std::move(text1_)), levelValue(levelValue_), secondKey(secondKey_), text2(std::move(text2_)),
      value10(value10_), value11(value11_), text3(std::move(text3_)), values(std::move(values_)),
      text4(std::move(text4_)), text5(std::move(text5_)), value16(value16_)
{
}

EventInfoStruct EventItemStruct::ToEventInfo() const
{
    EventInfoStruct info;
    info.eventId = eventId;
    info.typeValue = typeValue;
    info.sourceValue = sourceValue;
    info.kindValue = kindValue;
    info.value5 = value5;
    info.text1 = text1;
    info.levelValue = levelValue;
    info.secondKey = secondKey;
    info.text2 = text2;
    info.value10 = value10;
    info.value11 = value11;
    info.text3 = text3;
    info.values = values;
    info.text4 = text4;
    info.text5 = text5;
    info.value16 = value16;
    // The start is copied whole; only the length is reduced to hours.
    info.windowStart = windowStart;
    // The low 32 bits of both times, as the record has always carried them.
    const std::uint32_t span = static_cast<std::uint32_t>(windowEnd) - static_cast<std::uint32_t>(windowStart);
    // Counts whole hours, truncated: a window ending 5400 seconds after its start gives 1. With
    // both ends at the -1 default, the span is 0 and so is the result.
    info.durationHours = static_cast<int>(span / 3600U);
    return info;
}

} // namespace tessel
