// A playback address the plug-in builds carries any user name and password
// percent-encoded: the playback library reads them back whole, and nothing
// in them moves the host, the port or the path.

#include "Platescope/logical/PlayBack/PlaybackFileHelp.h"

#include <Mediafen/engine/Wire.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace engine = Mediafen::engine;
    using Platescope::CPlayBackFileHelp;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\0');
    const std::string user = text.substr(0, split);
    const std::string password = split == std::string::npos ? std::string() : text.substr(split + 1);
    if (user.size() + password.size() > 600)
        return 0;
    const std::string url = "rtsp://" + CPlayBackFileHelp::EncodeUserInfo(user) + ":" +
                            CPlayBackFileHelp::EncodeUserInfo(password) +
                            "@10.0.0.5:554/file/cvr://10.0.0.61:8000/0/tracks/trk-4?range=" +
                            CPlayBackFileHelp::RangeTime(1700000000, false) + "-" +
                            CPlayBackFileHelp::RangeTime(1700000010, false);
    engine::PlaybackAddress address;
    if (!engine::ParsePlaybackAddress(url, address))
        __builtin_trap();
    if (address.userName != user || address.password != password || address.host != "10.0.0.5" ||
        address.port != 554 || address.recorderHost != "10.0.0.61" || address.recorderPort != 8000 ||
        address.track != "trk-4" || address.kind != engine::PlaybackAddress::Kind::Recorder)
        __builtin_trap();
    return 0;
}
