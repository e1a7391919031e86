// A composed playback address, whatever user, password, track id and server
// address go into it, reads back as the same parts with one host: nothing in
// them moves the host, the port or the path. A server address that is not a
// host text is refused; plain track texts are always read back.

#include "logical/PlayBack/PlaybackAddress.h"

#include <Mediafen/engine/Wire.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& text, std::size_t count)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (fields.size() + 1 < count) {
        const std::size_t split = text.find('\0', at);
        if (split == std::string::npos)
            break;
        fields.push_back(text.substr(at, split - at));
        at = split + 1;
    }
    fields.push_back(at <= text.size() ? text.substr(at) : std::string());
    fields.resize(count);
    return fields;
}

bool Plain(const std::string& text, const char* extra, bool noDots)
{
    if (text.empty() || text.size() > (noDots ? 100u : 253u) || (noDots && text.find("..") != std::string::npos))
        return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string(extra).find(c) == std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace engine = Mediafen::engine;
    namespace address = ParkingLot::PlaybackAddress;
    if (size > 600) // encoded three times over, still within an address's 2048 bytes
        return 0;
    const std::vector<std::string> f = Fields(std::string(reinterpret_cast<const char*>(data), size), 4);
    const std::string& user = f[0];
    const std::string& password = f[1];
    const std::string& track = f[2];
    const std::string& host = f[3];
    const bool plainHost = Plain(host, ".-_", false);
    const bool plainTrack = Plain(track, "-_.{}", true);

    std::string url;
    engine::PlaybackAddress parsed;
    if (address::ComposeRecorder(url, user, password, {host, 554}, {"10.0.0.61", 8000}, track, 1700000000,
                                 1700000010) != plainHost)
        __builtin_trap();
    if (!plainHost)
        return 0; // refused: no address names another host
    if (engine::ParsePlaybackAddress(url, parsed)) {
        if (parsed.userName != user || parsed.password != password || parsed.host != host || parsed.port != 554 ||
            parsed.recorderHost != "10.0.0.61" || parsed.recorderPort != 8000 || parsed.track != track ||
            parsed.kind != engine::PlaybackAddress::Kind::Recorder || parsed.begin != 1700000000)
            __builtin_trap();
    } else if (plainTrack) {
        __builtin_trap();
    }

    if (!address::ComposeStorage(url, {host, 8554}, track, 1700000000, 1700000010))
        __builtin_trap();
    if (engine::ParsePlaybackAddress(url, parsed)) {
        if (parsed.host != host || parsed.port != 8554 || parsed.track != track || !parsed.userName.empty() ||
            parsed.kind != engine::PlaybackAddress::Kind::Storage)
            __builtin_trap();
    } else if (plainTrack) {
        __builtin_trap();
    }
    return 0;
}
