#pragma once

#include <tessel/Export.h>

#include <string>
#include <vector>

namespace tessel {

// One preset of a camera's list: name (local 8-bit text) and number (1-based).
struct PTZPresetEntry {
    std::string name;
    int presetNo = 0;
};

// The full record of one preset; the three further ints belong to the
// state object alone.
struct PTZPresetInfo {
    std::string name;
    int presetNo = 0;
    int cameraId = -1;
    int reserved1 = 0;
    int reserved2 = 0;
    int reserved3 = 0;
};

// A camera's PTZ state shared by every panel of the camera: its presets and
// six switches. The preset calls leave the library's last error set when
// they answer false.
class TESSEL_API IPTZState {
public:
    virtual ~IPTZState();
    virtual void SetLightOn(bool on) = 0;
    virtual bool IsLightOn() = 0;
    virtual void SetWiperOn(bool on) = 0;
    virtual bool IsWiperOn() = 0;
    virtual void SetAutoPanOn(bool on) = 0;
    virtual bool IsAutoPanOn() = 0;
    virtual void SetRecordingPattern(bool on) = 0;
    virtual bool IsRecordingPattern() = 0;
    virtual void SetRunningPattern(bool on) = 0;
    virtual bool IsRunningPattern() = 0;
    virtual void SetRunningPatrol(bool on) = 0;
    virtual bool IsRunningPatrol() = 0;
    virtual bool GetAllPresets(std::vector<PTZPresetEntry>& presets) = 0;
    virtual bool GetPresetInfo(int presetNo, PTZPresetInfo& info) = 0;
    virtual bool SetPresetName(const PTZPresetInfo& info) = 0;
    virtual bool DeletePreset(int presetNo) = 0;
};

// What a camera offers for its PTZ state.
class TESSEL_API IPTZStateHolder {
public:
    virtual ~IPTZStateHolder();
    // Null when the camera has none.
    virtual IPTZState* GetPTZState() = 0;
};

} // namespace tessel
