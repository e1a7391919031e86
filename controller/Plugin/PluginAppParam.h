#pragma once

namespace tessel {

// What the plug-in list says of one application plug-in besides its file.
struct PluginAppParam {
    bool drag = false;
};

} // namespace tessel
