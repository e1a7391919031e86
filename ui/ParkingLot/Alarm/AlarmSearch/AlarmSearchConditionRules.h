#pragma once

#include "ui/ParkingLot/Alarm/AlarmSourceTrees.h"

#include <cstdint>
#include <vector>

namespace ParkingLot {

struct ParkingLotAlarmLogSearchParamStruct;

// The decisions of the alarm and event search form that need no widget: the
// source kinds, the type codes a search sends for a kind and a type choice,
// and when a search still matches the one a real-time alarm preset.
namespace AlarmSearchRules {

// The main types of the alarm-log query; linkage alarms are the form's own.
using namespace AlarmSourceKind;

// The type choice that stands for every type of a kind.
constexpr int kAllTypes = -1;
// The car-park alarm an operator opens to search for it.
constexpr int kParkingAfterClosingTime = 60104;
constexpr int kVehicleListExpired = 60106;

// Any value other than 1 to 5 is a car park.
int NormalizeKind(int kind);

// The type codes of a search by kind (normalised) and the chosen type:
// car parks and cameras send every type of theirs for "All" and the one
// chosen otherwise; the other kinds have one fixed code each.
std::vector<std::uint32_t> TypeCodes(int kind, int chosenType);

// Whether an alarm search asks what the preset search asked: source kind and
// ids, name, level, type codes, confirm status and both times. The event id,
// paging and the event-search flag play no part.
bool SameLinkedCondition(const ParkingLotAlarmLogSearchParamStruct& a, const ParkingLotAlarmLogSearchParamStruct& b);

} // namespace AlarmSearchRules
} // namespace ParkingLot
