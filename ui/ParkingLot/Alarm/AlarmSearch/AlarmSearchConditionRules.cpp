/*
 * Maps a search form's source kind and type choice to the type codes an alarm-log query carries,
 * and compares two search records for the linked-alarm check. Kind values outside the named range
 * fall back to car park, so TypeCodes treats an unknown kind as one.
 */
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionRules.h"

#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"

namespace ParkingLot {
namespace AlarmSearchRules {

namespace {

// In the order the central server's alarm-log query expects them.
const std::vector<std::uint32_t> kParkingLotTypes = {60106, 60107, 60108, 60103, 60105, 60104};
const std::vector<std::uint32_t> kCameraTypes = {10000, 10110, 10111, 10114};
constexpr std::uint32_t kServerException = 50001;
constexpr std::uint32_t kAlarmInputType = 20000;
constexpr std::uint32_t kDeviceOffline = 50101;
constexpr std::uint32_t kFunctionModuleAlarm = 9100;

} // namespace

int NormalizeKind(int kind)
{
    // Example: 3 stays 3, while 0, 7 or -1 all become kParkingLot.
    return kind >= kCamera && kind <= kLinkage ? kind : kParkingLot;
}

std::vector<std::uint32_t> TypeCodes(int kind, int chosenType)
{
    switch (NormalizeKind(kind)) {
    case kCamera:
        // A chosen code is sent as given, cast to unsigned. Only kAllTypes expands to the kind's
        // whole list.
        return chosenType == kAllTypes ? kCameraTypes : std::vector<std::uint32_t>{std::uint32_t(chosenType)};
    case kServer:
        return {kServerException};
    case kAlarmInput:
        return {kAlarmInputType};
    case kDevice:
        return {kDeviceOffline};
    case kLinkage:
        return {kFunctionModuleAlarm};
    default:
        return chosenType == kAllTypes ? kParkingLotTypes : std::vector<std::uint32_t>{std::uint32_t(chosenType)};
    }
}

bool SameLinkedCondition(const ParkingLotAlarmLogSearchParamStruct& a, const ParkingLotAlarmLogSearchParamStruct& b)
{
    // Compares field by field. The type-code and id vectors must match in order too, so the same
    // codes in another order count as a change.
    return a.sourceKind == b.sourceKind && a.sourceIds == b.sourceIds && a.alarmName == b.alarmName
           && a.alarmLevel == b.alarmLevel && a.minorTypes == b.minorTypes && a.confirmStatus == b.confirmStatus
           && a.startTime == b.startTime && a.endTime == b.endTime;
}

} // namespace AlarmSearchRules
} // namespace ParkingLot
