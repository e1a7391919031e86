/*
 * Turns option names listed in capability documents into the SDK's numeric values by looking each
 * one up in a fixed name table. One template, Convert, does the work for all four public
 * converters. They differ only in table, log message and whether an unknown name gets a fallback
 * value. Only the resolution converter has a fallback, so its output has one entry per option,
 * while the other converters drop unknown names.
 */
#include "CapabilitySet/private/ParseToSDK.h"

#include "CapabilitySet/private/CapabilityFetch.h"

#include <cstddef>
#include <cstring>

namespace CapabilitySet {
namespace {

// Pairs an option name with its SDK value; the tables are searched by exact, case-sensitive
// comparison.
template <typename T>
struct Name {
    const char* name;
    T value;
};

const Name<AlarmHandleType::HandleType> kHandleTypes[] = {
    {"monitor", AlarmHandleType::monitor},     {"audio", AlarmHandleType::audio},
    {"center", AlarmHandleType::center},       {"alarmout", AlarmHandleType::alarmout},
    {"picture", AlarmHandleType::picture},     {"wirelesslight", AlarmHandleType::wirelesslight},
    {"uploadftp", AlarmHandleType::uploadftp},
};

// Shared by the "Auto" entry and by the resolution converter's fallback, so both give the same
// value.
const unsigned int kAutoResolution = 255;
const Name<unsigned int> kResolutions[] = {
    {"DCIF", 0},
    {"CIF", 1},
    {"QCIF", 2},
    {"4CIF", 3},
    {"2CIF", 4},
    {"QVGA(320*240)", 6},
    {"384*288", 12},
    {"VGA", 16},
    {"UXGA", 17},
    {"SVGA", 18},
    {"HD720p", 19},
    {"XVGA", 20},
    {"HD900p", 21},
    {"SXGAp", 22},
    {"1920*1080", 27},
    {"2560*1920", 28},
    {"1600*304", 29},
    {"2048*1536", 30},
    {"2448*2048", 31},
    {"2448*1200", 32},
    {"2448*800", 33},
    {"XGA(1024*768)", 34},
    {"SXGA(1280*1024)", 35},
    {"WD1(960*576/960*480)", 36},
    {"1080i", 37},
    {"Auto", kAutoResolution},
};

const Name<RecordType::Type> kRecordTypes[] = {
    {"timing", RecordType::timing},
    {"motion", RecordType::motion},
    {"alarm", RecordType::alarm},
    {"motionOrAlarm", RecordType::motionOrAlarm},
    {"motionAndAlarm", RecordType::motionAndAlarm},
    {"vca", RecordType::vca},
    {"manual", RecordType::manual},
};

const Name<CaptureType::Type> kCaptureTypes[] = {
    {"timing", CaptureType::timing},
    {"motion", CaptureType::motion},
    {"alarm", CaptureType::alarm},
    {"motionOrAlarm", CaptureType::motionOrAlarm},
    {"motionAndAlarm", CaptureType::motionAndAlarm},
    {"vca", CaptureType::vca},
};

// Every option through the table, in order; an unknown one is logged with
// `message` and gets `unknown` when given.
template <typename T, std::size_t N>
bool Convert(std::vector<T>& out, const OptElement<std::string>& options, const Name<T> (&table)[N],
             const char* message, const T* unknown)
{
    // Cleared first, so an empty option list returns false with an empty output.
    out.clear();
    if (options.opt.empty())
        return false;
    for (const std::string& option : options.opt) {
        bool found = false;
        // Linear search; the names within each table are distinct, so entry order does not change
        // the result.
        for (const Name<T>& entry : table) {
            if (option == entry.name) {
                out.push_back(entry.value);
                found = true;
                break;
            }
        }
        if (found)
            continue;
        // `message` is the printf format and takes the option as its one %s.
        detail::LogError(message, option.c_str());
        // Example: resolutions "CIF" and "foo" give {1, 255} and one log line, while handle types
        // "audio" and "foo" give only {audio}.
        if (unknown)
            out.push_back(*unknown);
    }
    // True even when every option was unknown and `out` ended empty.
    return true;
}

} // namespace

bool ConvertHandleTypeFromXmlStr(std::vector<AlarmHandleType::HandleType>& out, const OptElement<std::string>& options)
{
    return Convert<AlarmHandleType::HandleType>(out, options, kHandleTypes, "[%s] is not exist in 'alarmHandleType'.",
                                                nullptr);
}

bool ConvertResolutionTypeFromXmlStr(std::vector<unsigned int>& out, const OptElement<std::string>& options)
{
    return Convert<unsigned int>(out, options, kResolutions, "[%s] is not exist in 'ResolutionType'.",
                                 &kAutoResolution);
}

bool ConvertRecordTypeFromXmlStr(std::vector<RecordType::Type>& out, const OptElement<std::string>& options)
{
    return Convert<RecordType::Type>(out, options, kRecordTypes, "[%s] is not exist in 'RecordType'.", nullptr);
}

bool ConvertCaptureTypeFromXmlStr(std::vector<CaptureType::Type>& out, const OptElement<std::string>& options)
{
    return Convert<CaptureType::Type>(out, options, kCaptureTypes, "[%s] is not exist in 'CaptureType'.", nullptr);
}

} // namespace CapabilitySet
