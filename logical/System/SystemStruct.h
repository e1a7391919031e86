#pragma once

#include <string>

namespace tessel {

// The client settings: one row of the local table System.
struct SystemStruct {
    // Longest accepted text of the three path settings, in characters.
    static constexpr std::size_t kMaxPathLength = 260;

    SystemStruct(); // the defaults

    bool EnableAutoLogin;
    bool UsingAudioEngine;
    std::string ParkingLotAlarmSoundFile;
    std::string VideoSavedPath;
    std::string PictureSavedPath;
    int ScreenDivision;
    bool EnableEnterKey;
    bool EnableExitKey;
    bool EnableHighlight;

    bool operator==(const SystemStruct& other) const;
    bool operator!=(const SystemStruct& other) const { return !(*this == other); }

    // True when the UTF-8 text has at most kMaxPathLength characters.
    static bool FitsPathLimit(const std::string& text);
};

} // namespace tessel
