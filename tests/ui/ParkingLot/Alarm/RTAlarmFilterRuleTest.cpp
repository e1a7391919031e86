// The real-time alarm filter's matching rule, for the page's two uses: the
// re-filter of the whole list and the test of a new arrival.
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterCondition.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ParkingLot::AlarmInfoStruct;
using ParkingLot::CRTAlarmFilterMatcher;
using ParkingLot::RTAlarmFilterCondition;
using ParkingLot::RTAlarmFilterUse;

// One table row: a label for the failure trace, a function that edits a default condition, a
// function that edits BaseAlarm(), and the expected answer for the whole-list use and for the
// arrival use. The two answers differ only in the unknown-kind rows: Kind(3) and Kind(0) pass on
// arrival but not in the whole-list re-filter.
struct Case {
    const char* name;
    std::function<void(RTAlarmFilterCondition&)> condition;
    std::function<void(AlarmInfoStruct&)> alarm;
    bool wholeList;
    bool arrival;
};

// A generic lambda that takes any reference and does nothing, so one value fits both the condition
// slot and the alarm slot and leaves the default condition or the base alarm as it is.
const auto kAny = [](auto&) {};

// Every row starts from this alarm, and each "equal" row matches a field set here. For example,
// "level equal" sets the condition's level to 2 against alarmLevel 2, and "camera with its id"
// lists "7", the sourceId.
AlarmInfoStruct BaseAlarm()
{
    AlarmInfoStruct alarm;
    alarm.sourceKind = 1;
    alarm.sourceId = "7";
    alarm.parkingLotId = "PL1";
    alarm.alarmName = QStringLiteral("North Gate barrier");
    alarm.alarmType = 10110;
    alarm.alarmLevel = 2;
    return alarm;
}

// Captures the ids by value because the returned lambda runs after this call has ended; it sets
// the type and the id list together.
auto Source(int type, QVector<std::string> ids)
{
    return [type, ids](RTAlarmFilterCondition& c) {
        c.sourceType = type;
        c.sourceIds = ids;
    };
}

auto Kind(int kind)
{
    return [kind](AlarmInfoStruct& a) { a.sourceKind = kind; };
}

// The captured pointer refers to string literals, which last for the whole run. One row passes
// UTF-8 bytes, and the expected match against "Tor Süd" shows they are read as UTF-8.
auto Name(const char* fragment)
{
    return [fragment](RTAlarmFilterCondition& c) { c.nameFragment = fragment; };
}

TEST(RTAlarmFilterRule, EveryClauseOfTheRule)
{
    // The rows show how matching works. Ids compare exactly ("70", "07" and "pl1" fail). A
    // car-park condition compares parkingLotId, not sourceId. The name fragment is a
    // case-insensitive pattern: "." matches any character, even "\n", and an unparsable pattern
    // such as "(" passes nothing, even against the identical name.
    const Case cases[] = {
        {"all passes a camera alarm", kAny, kAny, true, true},
        {"all: each known source kind", kAny, Kind(10), true, true},
        {"all: an unknown source kind only on arrival", kAny, Kind(3), false, true},
        {"all: source kind 0 only on arrival", kAny, Kind(0), false, true},
        {"camera with its id", Source(1, {"3", "7"}), kAny, true, true},
        {"camera with other ids", Source(1, {"70", "07"}), kAny, false, false},
        {"camera without ids", Source(1, {}), kAny, false, false},
        {"camera: another kind with the id", Source(1, {"7"}), Kind(8), false, false},
        {"car park by its car-park id", Source(0, {"PL1"}), Kind(6), true, true},
        {"car park: ids compare exactly", Source(0, {"pl1"}), Kind(6), false, false},
        {"car park: the source id does not count", Source(0, {"7"}), Kind(6), false, false},
        {"server", Source(2, {"7"}), Kind(8), true, true},
        {"alarm input", Source(3, {"7"}), Kind(2), true, true},
        {"device", Source(4, {"7"}), Kind(7), true, true},
        {"device: a server alarm", Source(4, {"7"}), Kind(8), false, false},
        {"linkage: any module alarm, no ids", Source(5, {}), Kind(10), true, true},
        {"linkage: not a camera alarm", Source(5, {"7"}), kAny, false, false},
        {"an unknown source type", Source(6, {"7"}), kAny, false, false},
        {"alarm type equal", [](auto& c) { c.alarmType = 10110; }, kAny, true, true},
        {"alarm type other", [](auto& c) { c.alarmType = 10111; }, kAny, false, false},
        {"level equal", [](auto& c) { c.alarmLevel = 2; }, kAny, true, true},
        {"level other", [](auto& c) { c.alarmLevel = 1; }, kAny, false, false},
        {"confirmed only, unconfirmed alarm", [](auto& c) { c.confirmState = 1; }, kAny, false, false},
        {"confirmed only, confirmed alarm", [](auto& c) { c.confirmState = 1; }, [](auto& a) { a.confirmed = true; },
         true, true},
        {"unconfirmed only, confirmed alarm", [](auto& c) { c.confirmState = 2; }, [](auto& a) { a.confirmed = true; },
         false, false},
        {"unconfirmed only, unconfirmed alarm", [](auto& c) { c.confirmState = 2; }, kAny, true, true},
        {"name: case ignored", Name("gate"), kAny, true, true},
        {"name: anywhere in the name", Name("barrier"), kAny, true, true},
        {"name: absent", Name("gates"), kAny, false, false},
        {"name: the dot is pattern syntax", Name("a.c"), [](auto& a) { a.alarmName = QStringLiteral("abc"); }, true,
         true},
        {"name: an invalid pattern lets nothing pass", Name("("), [](auto& a) { a.alarmName = QStringLiteral("("); },
         false, false},
        {"name: anchoring does not mend a broken pattern", Name(")("), [](auto& a) { a.alarmName = QStringLiteral(")("); },
         false, false},
        {"name: UTF-8 fragment", Name("s\xC3\xBC" "d"), [](auto& a) { a.alarmName = QStringLiteral("Tor S\u00FCd"); },
         true, true},
        {"name: over a line break", Name("gate.barrier"),
         [](auto& a) { a.alarmName = QStringLiteral("Gate\nbarrier"); }, true, true},
    };
    // Each row builds a fresh condition, alarm and matcher, so nothing carries over from one row
    // to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RTAlarmFilterCondition condition;
        c.condition(condition);
        AlarmInfoStruct alarm = BaseAlarm();
        c.alarm(alarm);
        const CRTAlarmFilterMatcher matcher(condition);
        EXPECT_EQ(c.wholeList, matcher.Passes(alarm, RTAlarmFilterUse::WholeList));
        EXPECT_EQ(c.arrival, matcher.Passes(alarm, RTAlarmFilterUse::Arrival));
        // The free function must give the same answer as the matcher's Arrival use on every row.
        EXPECT_EQ(c.arrival, ParkingLot::RTAlarmPassesOnArrival(condition, alarm));
    }
}

} // namespace
