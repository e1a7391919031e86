// The alarm search form's decisions without a widget: the type codes a
// search sends, and when a search still asks what a preset asked.
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ParkingLot;
using Codes = std::vector<std::uint32_t>;

// Car parks and cameras send every type of theirs for "All" and the chosen
// one otherwise; the other kinds send their fixed code whatever is chosen;
// an unknown kind is a car park.
TEST(AlarmSearchRulesTest, TypeCodesByKindAndChoice)
{
    const struct {
        const char* name;
        int kind;
        int chosen;
        Codes codes;
    } cases[] = {
        {"car parks, all", 0, -1, {60106, 60107, 60108, 60103, 60105, 60104}},
        {"car parks, one", 0, 60103, {60103}},
        {"cameras, all", 1, -1, {10000, 10110, 10111, 10114}},
        {"cameras, one", 1, 10111, {10111}},
        {"servers", 2, -1, {50001}},
        {"servers, a stale choice", 2, 60104, {50001}},
        {"alarm inputs", 3, 10000, {20000}},
        {"devices", 4, -1, {50101}},
        {"linkage alarms", 5, 60106, {9100}},
        {"unknown kind", 9, -1, {60106, 60107, 60108, 60103, 60105, 60104}},
        {"negative kind", -1, 60105, {60105}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.codes, AlarmSearchRules::TypeCodes(c.kind, c.chosen));
    }
}

// Any asked-for field that differs ends the preset; the event id, paging
// and the event-search flag do not.
TEST(AlarmSearchRulesTest, ALinkedSearchMatchesOnItsConditionsOnly)
{
    ParkingLotAlarmLogSearchParamStruct preset;
    preset.sourceKind = 0;
    preset.startTime = 1767571200;
    preset.endTime = 1767657599;
    preset.sourceIds = {"PL1"};
    preset.minorTypes = {60104};
    preset.alarmName = "Parked after closing";
    preset.confirmStatus = 0;
    preset.alarmLevel = 0;
    preset.eventId = "EV1";

    using Change = std::function<void(ParkingLotAlarmLogSearchParamStruct&)>;
    const struct {
        const char* name;
        Change change;
        bool same;
    } cases[] = {
        {"unchanged", [](auto&) {}, true},
        {"event id", [](auto& p) { p.eventId.clear(); }, true},
        {"page", [](auto& p) { p.page = 3; }, true},
        {"page size", [](auto& p) { p.pageSize = 50; }, true},
        {"event flag", [](auto& p) { p.eventFlag = 1; }, true},
        {"source kind", [](auto& p) { p.sourceKind = 1; }, false},
        {"one more id", [](auto& p) { p.sourceIds.push_back("PL2"); }, false},
        {"another id", [](auto& p) { p.sourceIds = {"PL2"}; }, false},
        {"name", [](auto& p) { p.alarmName = "Parked"; }, false},
        {"level", [](auto& p) { p.alarmLevel = 1; }, false},
        {"one more type", [](auto& p) { p.minorTypes.push_back(60106); }, false},
        {"another type", [](auto& p) { p.minorTypes = {60106}; }, false},
        {"confirm status", [](auto& p) { p.confirmStatus = 2; }, false},
        {"start", [](auto& p) { p.startTime -= 1; }, false},
        {"end", [](auto& p) { p.endTime += 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParkingLotAlarmLogSearchParamStruct search = preset;
        c.change(search);
        EXPECT_EQ(c.same, AlarmSearchRules::SameLinkedCondition(search, preset));
    }
}

} // namespace
