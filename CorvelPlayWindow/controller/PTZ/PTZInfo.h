#pragma once

// The records the PTZ command layer keeps and hands out: a camera's preset
// entries and full preset records (the camera's PTZ state object's own
// records), and the points of one patrol as the device's block.

#include <tessel/IPTZState.h>

#include <VexaNetSDK/VexaNetSDK.h>

#include <cstring>

namespace CorvelPlayWindow {

using PresetEntry = tessel::PTZPresetEntry;
using PresetInfo = tessel::PTZPresetInfo;

struct PatrolInfo {
    PatrolInfo() { std::memset(&points, 0, sizeof points); }
    int number = -1; // the patrol number; -1 none
    VNS_CRUISEPOINT points;
};

} // namespace CorvelPlayWindow
