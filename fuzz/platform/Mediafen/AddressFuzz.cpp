// Playback addresses as the console's files and the peers hand them over.
#include <Mediafen/engine/Wire.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace engine = Mediafen::engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlaybackAddress address;
    if (engine::ParsePlaybackAddress(text, address)) {
        // What was read back is a path the peer side reads the same way.
        engine::PlaybackAddress located;
        if (!engine::ParsePlaybackPath(address.path, located) || located.kind != address.kind)
            __builtin_trap();
    }
    engine::ParsePlaybackPath(text, address);
    engine::ParseRangeTime(text);
    return 0;
}
