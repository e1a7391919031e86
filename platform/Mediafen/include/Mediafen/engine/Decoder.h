#pragma once

#include <Mediafen/engine/Frame.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Mediafen {
namespace engine {

// H.264 access units to pictures, one thread, no delay. Corrupt data is
// skipped: the picture is dropped and decoding resumes at the next key
// unit, so the last good picture stays the one shown.
class MEDIAFEN_API CH264Decoder {
public:
    enum class Result {
        Picture,   // `picture` holds the new picture
        NoPicture, // taken, nothing to show yet
        Skipped,   // waiting for a key unit after an error (or at the start)
        Corrupt,   // the unit was bad; waiting for a key unit now
    };

    CH264Decoder();
    ~CH264Decoder();

    CH264Decoder(const CH264Decoder&) = delete;
    CH264Decoder& operator=(const CH264Decoder&) = delete;

    Result Decode(const std::string& unit, bool key, std::int64_t pts, FramePtr& picture);
    // Back to waiting for a key unit (a new stream position).
    void Reset();
    std::uint64_t CorruptUnits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
} // namespace Mediafen
