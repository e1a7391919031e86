// A capability document as a device may send it, read into its record
// (which document: LW_FUZZ_DOCUMENT). A record that says it holds nothing
// must be the default one, and records must copy.
#include "CapabilitySet/BasicCapability.h"
#include "CapabilitySet/FishEyeAbility.h"
#include "CapabilitySet/RecordAbility.h"

#include <libxml/parser.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct XmlInit {
    XmlInit() { xmlInitParser(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static XmlInit init;
    const std::string text(reinterpret_cast<const char*>(data), size);
#if LW_FUZZ_DOCUMENT == 1
    const CapabilitySet::BasicCapability record(text);
    if (!record.supported && (record.HardwareCapability.supported || record.SoftwareCapability.supported))
        std::abort();
#elif LW_FUZZ_DOCUMENT == 2
    const CapabilitySet::RecordAbility record(text);
    if (!record.supported && record.PlayBack.supported)
        std::abort();
    for (const auto& entry : record.PlayBack.PlayConvert.VideoResolutionList) {
        if (entry.VideoBitrate.supported && !entry.supported)
            std::abort();
    }
#else
    const CapabilitySet::FishEyeAbility record(text);
    if (!record.supported && (record.ChipCorrect.supported || record.MotionDetectTrack.supported))
        std::abort();
#endif
    const auto copy = record;
    if (copy.supported != record.supported)
        std::abort();
    return 0;
}
