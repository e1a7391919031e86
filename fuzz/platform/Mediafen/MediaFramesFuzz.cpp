// A peer's byte stream as the rendering engine reads it: frames, then media
// messages, then H.264 units into the decoder and the compositor.
#include <Mediafen/engine/Compositor.h>
#include <Mediafen/engine/Decoder.h>

#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameDecoder.h>

#include "lwmedia.pb.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace engine = Mediafen::engine;
    StandinNet::CFrameDecoder frames(engine::kMaxMediaFrame);
    frames.Feed(data, size);
    engine::CH264Decoder decoder;
    engine::CCompositor compositor;
    std::string frame;
    int pictures = 0;
    while (frames.PopFrame(frame)) {
        lwmedia::ServerMessage message;
        if (!message.ParseFromString(frame) || !message.has_unit())
            continue;
        engine::FramePtr picture;
        if (decoder.Decode(message.unit().data(), message.unit().key(), message.unit().pts(), picture) ==
                engine::CH264Decoder::Result::Picture &&
            pictures++ < 4) {
            engine::DisplayRegion region{0.25f, 0.25f, 0.75f, 0.75f};
            compositor.Compose(picture.get(), QSize(40, 24), region);
        }
    }
    return 0;
}
