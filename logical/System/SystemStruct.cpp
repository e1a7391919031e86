/*
 * Builds the default settings, compares two records field by field, and counts UTF-8 characters
 * for the path limit. The default video and picture folders are built under the home folder, which
 * comes from HOME or else from the password database.
 */
#include "logical/System/SystemStruct.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace tessel {

namespace {

// HOME wins when it is set and not empty. Otherwise the user's password-database entry gives the
// folder. When both fail, the result is an empty string.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

// The saved-media folders live under the user's home folder.
std::string DefaultFolder(const char* leaf)
{
    std::string home = HomeFolder();
    // For example, home "/home/op/" loses its trailing slash and gives
    // "/home/op/Quillon/VUZI/Video/". An empty home gives "/Quillon/VUZI/Video/".
    if (!home.empty() && home.back() == '/')
        home.pop_back();
    return home + "/Quillon/VUZI/" + leaf + "/";
}

} // namespace

SystemStruct::SystemStruct()
    : EnableAutoLogin(false),
      UsingAudioEngine(false),
      ParkingLotAlarmSoundFile("parking_alarm.wav"),
      VideoSavedPath(DefaultFolder("Video")),
      PictureSavedPath(DefaultFolder("Picture")),
      ScreenDivision(0),
      EnableEnterKey(true),
      EnableExitKey(true),
      EnableHighlight(false)
{
}

bool SystemStruct::operator==(const SystemStruct& other) const
{
    return EnableAutoLogin == other.EnableAutoLogin && UsingAudioEngine == other.UsingAudioEngine &&
           ParkingLotAlarmSoundFile == other.ParkingLotAlarmSoundFile && VideoSavedPath == other.VideoSavedPath &&
           PictureSavedPath == other.PictureSavedPath && ScreenDivision == other.ScreenDivision &&
           EnableEnterKey == other.EnableEnterKey && EnableExitKey == other.EnableExitKey &&
           EnableHighlight == other.EnableHighlight;
}

bool SystemStruct::FitsPathLimit(const std::string& text)
{
    std::size_t characters = 0;
    // Counts every byte that is not of the form 10xxxxxx, so the two-byte "é" counts once. The
    // bytes are not otherwise checked as UTF-8.
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) // not a continuation byte
            ++characters;
    }
    return characters <= kMaxPathLength;
}

} // namespace tessel
