#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace sitesim {

// One H.264 access unit as the encoder gave it: Annex B, parameter sets
// before each key unit.
struct EncodedUnit {
    std::string data;
    bool key = false;
    std::int64_t pts = 0; // in frames
};

// libx264 through libavcodec, tuned for zero latency: no B-frames, one
// thread, an IDR every `gop` frames or on request.
class CH264Encoder {
public:
    CH264Encoder();
    ~CH264Encoder();

    CH264Encoder(const CH264Encoder&) = delete;
    CH264Encoder& operator=(const CH264Encoder&) = delete;

    bool Open(int width, int height, int fps, int gop);
    bool IsOpen() const;
    // A frame of the encoder's size to draw into, reused between calls.
    AVFrame* Frame();
    // Encodes Frame(); the units that came out are appended.
    bool Encode(std::int64_t pts, bool forceKey, std::vector<EncodedUnit>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
