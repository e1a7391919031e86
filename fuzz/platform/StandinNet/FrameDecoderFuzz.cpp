// Feeds arbitrary bytes to the frame decoder in varying chunks and checks it
// against the same bytes decoded in one piece.
//
// Input: [chunk seed][max frame size, 2 bytes big-endian][stream...]

#include "StandinNet/FrameDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using StandinNet::CFrameDecoder;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string> Drain(CFrameDecoder& decoder)
{
    std::vector<std::string> frames;
    std::string frame;
    while (decoder.PopFrame(frame))
        frames.push_back(frame);
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    std::uint32_t state = data[0] | 0x100u;
    const std::size_t maxFrameSize = (std::size_t(data[1]) << 8) | data[2];
    const std::uint8_t* stream = data + 3;
    const std::size_t streamSize = size - 3;

    CFrameDecoder whole(maxFrameSize);
    whole.Feed(stream, streamSize);
    const std::vector<std::string> expected = Drain(whole);

    CFrameDecoder chunked(maxFrameSize);
    std::vector<std::string> frames;
    std::size_t offset = 0;
    while (offset < streamSize) {
        // xorshift: chunk sizes from 1 to 64 bytes, now and then up to 4 KiB.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t limit = (state & 0x700u) == 0 ? 4096 : 64;
        const std::size_t chunk = std::min<std::size_t>(1 + state % limit, streamSize - offset);
        const bool accepted = chunked.Feed(stream + offset, chunk);
        Check(accepted == !chunked.Failed());
        offset += chunk;
        // Pop now and then, so popping between feeds is covered too.
        if (state & 1u) {
            for (std::string& frame : Drain(chunked))
                frames.push_back(std::move(frame));
        }
    }
    for (std::string& frame : Drain(chunked))
        frames.push_back(std::move(frame));

    Check(frames == expected);
    Check(chunked.Failed() == whole.Failed());
    Check(chunked.RejectedLength() == whole.RejectedLength());
    std::size_t framed = 0;
    for (const std::string& frame : frames) {
        Check(frame.size() <= maxFrameSize);
        framed += StandinNet::kFrameHeaderSize + frame.size();
    }
    Check(framed <= streamSize);
    if (chunked.Failed())
        Check(chunked.RejectedLength() > maxFrameSize);

    // What the decoder took back out encodes to the start of the stream.
    std::string reencoded;
    for (const std::string& frame : frames)
        reencoded += CFrameDecoder::Encode(frame);
    Check(reencoded == std::string(reinterpret_cast<const char*>(stream), framed));
    return 0;
}
