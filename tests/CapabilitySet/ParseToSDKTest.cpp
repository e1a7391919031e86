// Option names of the documents converted to the device SDK's values.

#include "CapabilitySet/private/ParseToSDK.h"

#include "CapabilityTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace CapabilitySet;

// Marks the element supported only when names are given, so the empty-list rows feed the converter
// an unsupported element.
OptElement<std::string> Options(std::vector<std::string> names)
{
    OptElement<std::string> options;
    options.opt = std::move(names);
    options.supported = !options.opt.empty();
    return options;
}

// Runs a converter, answering its result and its output as plain numbers.
template <typename T>
std::function<bool(const OptElement<std::string>&, std::vector<long long>&)>
Converter(bool (*convert)(std::vector<T>&, const OptElement<std::string>&))
{
    // Wraps converters of different element types in one std::function signature, so a single row
    // table can hold handle, resolution, record and capture converters.
    return [convert](const OptElement<std::string>& options, std::vector<long long>& values) {
        // Seeding two values of 1 makes leftovers visible. For example, an empty-list row would
        // show {1, 1} instead of {} if the output were not cleared.
        std::vector<T> out(2, static_cast<T>(1)); // earlier contents are cleared
        const bool result = convert(out, options);
        // Widening to long long lets enum and unsigned outputs compare against one vector type in
        // the rows.
        values.assign(out.begin(), out.end());
        return result;
    };
}

// The rows expect false only for an empty list. Names are case-sensitive, duplicates are kept in
// order ("motion" twice gives 1 twice), and handling values are bit flags. Unknown handling,
// record and capture names are dropped, while an unknown resolution becomes 255 in its own
// position. Each unknown name logs one message naming its map.
TEST(ParseToSDK, EachMapConvertsInOrderAndLogsUnknownNames)
{
    const auto handle = Converter<AlarmHandleType::HandleType>(ConvertHandleTypeFromXmlStr);
    const auto resolution = Converter<unsigned int>(ConvertResolutionTypeFromXmlStr);
    const auto record = Converter<RecordType::Type>(ConvertRecordTypeFromXmlStr);
    const auto capture = Converter<CaptureType::Type>(ConvertCaptureTypeFromXmlStr);
    struct Row {
        const char* what;
        std::function<bool(const OptElement<std::string>&, std::vector<long long>&)> convert;
        std::vector<std::string> options;
        bool result;
        std::vector<long long> values;
        std::vector<std::string> errors;
    };
    const Row rows[] = {
        {"handling, every name", handle,
         {"monitor", "audio", "center", "alarmout", "picture", "wirelesslight", "uploadftp"}, true,
         {1, 2, 4, 8, 16, 32, 512}, {}},
        {"handling, capitalised name", handle, {"monitor", "uploadftp", "Monitor"}, true, {1, 512},
         {"[Monitor] is not exist in 'alarmHandleType'."}},
        {"handling, empty list", handle, {}, false, {}, {}},
        {"resolutions", resolution,
         {"DCIF", "CIF", "QCIF", "4CIF", "2CIF", "QVGA(320*240)", "384*288", "VGA", "UXGA", "SVGA", "HD720p", "XVGA",
          "HD900p", "SXGAp", "1920*1080", "2560*1920", "1600*304", "2048*1536", "2448*2048", "2448*1200", "2448*800",
          "XGA(1024*768)", "SXGA(1280*1024)", "WD1(960*576/960*480)", "1080i", "Auto"},
         true,
         {0, 1, 2, 3, 4, 6, 12, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 255},
         {}},
        {"resolution unknown", resolution, {"8K", "CIF", "cif"}, true, {255, 1, 255},
         {"[8K] is not exist in 'ResolutionType'.", "[cif] is not exist in 'ResolutionType'."}},
        {"record types with manual", record,
         {"timing", "motion", "alarm", "motionOrAlarm", "motionAndAlarm", "vca", "manual", "motion"}, true,
         {0, 1, 2, 3, 4, 5, 6, 1}, {}},
        {"capture types, manual is unknown", capture,
         {"timing", "motion", "alarm", "motionOrAlarm", "motionAndAlarm", "vca", "manual"}, true, {0, 1, 2, 3, 4, 5},
         {"[manual] is not exist in 'CaptureType'."}},
        {"record types, unknown only", record, {"later"}, true, {}, {"[later] is not exist in 'RecordType'."}},
        {"capture types, empty list", capture, {}, false, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh capture per row means each row's messages are compared alone and in order.
        lwtest::CRootLogCapture log;
        std::vector<long long> values;
        // The result is true even when every name is unknown, as in the "later" row; only an empty
        // list gives false.
        EXPECT_EQ(row.convert(Options(row.options), values), row.result);
        EXPECT_EQ(values, row.values);
        EXPECT_EQ(log.Messages(), row.errors);
    }
}

} // namespace
