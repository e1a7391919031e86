#pragma once

// The fish-eye ability document of one channel (ability type 1792): how a
// fish-eye camera corrects its picture. A supported record after a
// successful fetch marks the camera as a fish-eye camera.

#include "CapabilitySet/CapabilityElement.h"

#include <string>
#include <vector>

namespace CapabilitySet {

struct DisplayModeEntryOfFEA {
    bool supported = false;
    unsigned int id = 0;
    std::string mountMode;
    OptElement<int> mode;

    bool IsSupported() const { return supported; }
};

struct DisplayModeOfFEA {
    bool supported = false;
    std::vector<DisplayModeEntryOfFEA> DisplayModeEntry;

    bool IsSupported() const { return supported; }
};

struct ChipCorrectOfFEA {
    bool supported = false;
    DisplayModeOfFEA DisplayMode;

    bool IsSupported() const { return supported; }
};

struct MotionDetectTrackOfFEA {
    bool supported = false;
    OptElement<std::string> trackMode;

    bool IsSupported() const { return supported; }
};

struct FishEyeAbility {
    bool supported = false;
    unsigned int channelNO = 0;
    OptElement<std::string> correctMode;
    OptElement<std::string> mountType;
    ChipCorrectOfFEA ChipCorrect;
    MotionDetectTrackOfFEA MotionDetectTrack;

    FishEyeAbility() = default;
    // The default record, then Parse of the text.
    explicit FishEyeAbility(const std::string& text);

    // Asks the logged-in device (the device SDK's log-in handle) for the
    // document of `channel`; a non-empty `extra` adds an empty element of
    // that name to the request. True when the device delivered one
    // (errorCode 0), whatever it held; false with the reason in errorCode and
    // `out` in its default state.
    static bool GetFishEyeAbility(FishEyeAbility& out, unsigned int& errorCode, const int userID,
                                  const unsigned int channel, const std::string& extra);

    // Reads the document into this record; faults are logged and leave the
    // record as it was.
    void Parse(const std::string& text);
    bool IsSupported() const { return supported; }
};

} // namespace CapabilitySet
