/*
 * Feeds CFrameDecoder byte streams of length-prefixed frames and checks what comes out. Feed
 * appends bytes and returns false once the decoder has failed, and PopFrame hands out completed
 * frames in order. An announced length above the decoder's maximum puts it in a failed state that
 * records that length and takes no further bytes, while frames completed before the failure can
 * still be popped.
 */
#include "StandinNet/FrameDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using StandinNet::CFrameDecoder;

namespace {

// Builds the header bytes CFrameDecoder writes for a given length.
std::string Header(std::uint32_t length)
{
    unsigned char header[StandinNet::kFrameHeaderSize];
    CFrameDecoder::EncodeHeader(length, header);
    return std::string(reinterpret_cast<const char*>(header), sizeof header);
}

// Pops frames until none is complete; a partial frame stays inside the decoder.
std::vector<std::string> Drain(CFrameDecoder& decoder)
{
    std::vector<std::string> frames;
    std::string frame;
    while (decoder.PopFrame(frame))
        frames.push_back(frame);
    return frames;
}

} // namespace

TEST(FrameDecoder, HeaderIsBigEndianLength)
{
    // 0x01020304 becomes the bytes 01 02 03 04, most significant first.
    EXPECT_EQ(Header(0x01020304u), std::string("\x01\x02\x03\x04", 4));
    EXPECT_EQ(CFrameDecoder::Encode("ab"), std::string("\0\0\0\x02" "ab", 6));
}

TEST(FrameDecoder, SameFramesWhateverTheChunks)
{
    // Empty frames first and last: an empty frame ending a chunk must not wait for more bytes.
    const std::vector<std::string> frames = {"", "a", std::string("\0\xff\0", 3), std::string(300, 'x'), "last",
                                             ""};
    std::string stream;
    for (const std::string& frame : frames)
        stream += CFrameDecoder::Encode(frame);

    // Chunk sizes, repeated over the stream.
    const struct {
        const char* name;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"whole stream in one chunk", {stream.size()}},
        {"one byte at a time", {1}},
        {"header split in two", {2}},
        {"three bytes", {3}},
        {"header plus one", {5}},
        {"uneven", {4, 1, 100, 7}},
        {"two frames per chunk", {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameDecoder decoder;
        std::size_t offset = 0;
        for (std::size_t i = 0; offset < stream.size(); ++i) {
            // Chunk sizes cycle through the list, and the last chunk is clipped to what is left:
            // {4, 1, 100, 7} gives 4, 1, 100, 7, 4, 1 and so on over the 332-byte stream, and 9
            // covers exactly the first two encoded frames (4 + 0 and 4 + 1 bytes).
            const std::size_t size = std::min(c.sizes[i % c.sizes.size()], stream.size() - offset);
            ASSERT_TRUE(decoder.Feed(stream.data() + offset, size));
            offset += size;
        }
        EXPECT_EQ(Drain(decoder), frames);
        EXPECT_FALSE(decoder.Failed());
    }
}

TEST(FrameDecoder, PartialFrameWaitsForTheRest)
{
    CFrameDecoder decoder;
    const std::string stream = CFrameDecoder::Encode("hello");
    ASSERT_TRUE(decoder.Feed(stream.data(), stream.size() - 1));
    EXPECT_FALSE(decoder.HasFrame());
    ASSERT_TRUE(decoder.Feed(stream.data() + stream.size() - 1, 1));
    EXPECT_EQ(Drain(decoder), std::vector<std::string>{"hello"});
}

TEST(FrameDecoder, AnnouncedLengthOverTheMaximumFailsForGood)
{
    // The limit is inclusive, and a maximum of 0 still allows empty frames.
    const struct {
        std::size_t maxFrameSize;
        std::uint32_t announced;
        bool accepted;
    } cases[] = {
        {16, 16, true},
        {16, 17, false},
        {0, 0, true},
        {0, 1, false},
        {StandinNet::kDefaultMaxFrameSize, 0xFFFFFFFFu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxFrameSize << ", announced " << c.announced);
        CFrameDecoder decoder(c.maxFrameSize);
        // A good frame before the bad header is still delivered.
        const std::string before = CFrameDecoder::Encode("");
        ASSERT_TRUE(decoder.Feed(before.data(), before.size()));

        // The verdict falls only once the whole header is in.
        const std::string header = Header(c.announced);
        for (std::size_t i = 0; i + 1 < header.size(); ++i)
            ASSERT_TRUE(decoder.Feed(&header[i], 1));
        // The first three header bytes are accepted; Feed gives the verdict on the fourth.
        EXPECT_EQ(decoder.Feed(&header.back(), 1), c.accepted);
        EXPECT_EQ(decoder.Failed(), !c.accepted);

        if (!c.accepted) {
            EXPECT_EQ(decoder.RejectedLength(), c.announced);
            // Nothing after the bad header is taken, even a well-formed frame.
            const std::string after = CFrameDecoder::Encode("x");
            EXPECT_FALSE(decoder.Feed(after.data(), after.size()));
            // Only the empty frame fed before the bad header comes out.
            EXPECT_EQ(Drain(decoder), std::vector<std::string>{""});
        }
    }
}
