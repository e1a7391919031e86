#pragma once

// Option names of the capability documents turned into the device SDK's
// values. Each converter clears its output, returns false for an empty
// option list and true otherwise; unknown names are logged at Error level.

#include "CapabilitySet/CapabilityElement.h"

#include <string>
#include <vector>

namespace CapabilitySet {

namespace AlarmHandleType {
// Bit values of alarm handling.
enum HandleType {
    monitor = 1,
    audio = 2,
    center = 4,
    alarmout = 8,
    picture = 16,
    wirelesslight = 32,
    uploadftp = 512,
};
} // namespace AlarmHandleType

namespace RecordType {
enum Type { timing = 0, motion = 1, alarm = 2, motionOrAlarm = 3, motionAndAlarm = 4, vca = 5, manual = 6 };
} // namespace RecordType

namespace CaptureType {
enum Type { timing = 0, motion = 1, alarm = 2, motionOrAlarm = 3, motionAndAlarm = 4, vca = 5 };
} // namespace CaptureType

bool ConvertHandleTypeFromXmlStr(std::vector<AlarmHandleType::HandleType>& out, const OptElement<std::string>& options);
// An unknown resolution gives 255, the value of "Auto".
bool ConvertResolutionTypeFromXmlStr(std::vector<unsigned int>& out, const OptElement<std::string>& options);
bool ConvertRecordTypeFromXmlStr(std::vector<RecordType::Type>& out, const OptElement<std::string>& options);
bool ConvertCaptureTypeFromXmlStr(std::vector<CaptureType::Type>& out, const OptElement<std::string>& options);

} // namespace CapabilitySet
