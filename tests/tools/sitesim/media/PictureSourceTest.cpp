// A camera's generated video as a viewer decodes it: a still lane where only
// the passing vehicle moves, under the camera's name and clock.
#include <sitesim/media/H264Encoder.h>
#include <sitesim/media/PictureSource.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The decoded size, used for every luma index: pixel (x, y) is at y * kWidth + x.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

using Luma = std::vector<std::uint8_t>;

// The luma of the pictures `source` draws at `times`, through the encoder and
// FFmpeg's decoder.
std::vector<Luma> EncodeAndDecode(const std::vector<std::int64_t>& times)
{
    // Each call gets a fresh source, encoder and decoder, so times[0] yields the first picture of
    // the stream.
    sitesim::CPictureSource source(4, "Exit lane 2", kWidth, kHeight);
    sitesim::CH264Encoder encoder;
    EXPECT_TRUE(encoder.Open(kWidth, kHeight, 25, 50));
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    // One thread and low delay make the decoder return each picture as soon as its packet arrives.
    // The test counts on one picture per drawn time.
    decoder->thread_count = 1;
    decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
    EXPECT_EQ(avcodec_open2(decoder, codec, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    AVFrame* picture = av_frame_alloc();
    std::vector<Luma> pictures;
    std::vector<sitesim::EncodedUnit> units;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The source draws straight into the encoder's frame, and the index i is the picture's
        // stamp.
        source.Draw(times[i], encoder.Frame());
        units.clear();
        EXPECT_TRUE(encoder.Encode(static_cast<std::int64_t>(i), false, units));
        for (const sitesim::EncodedUnit& unit : units) {
            // av_new_packet allocates the data with FFmpeg's padding, and the unit's bytes are
            // then copied in.
            EXPECT_EQ(av_new_packet(packet, static_cast<int>(unit.data.size())), 0);
            std::copy(unit.data.begin(), unit.data.end(), reinterpret_cast<char*>(packet->data));
            EXPECT_EQ(avcodec_send_packet(decoder, packet), 0);
            av_packet_unref(packet);
            // Drains every picture the packet completed.
            while (avcodec_receive_frame(decoder, picture) == 0) {
                // Rows are copied one by one because linesize may exceed kWidth.
                Luma luma(static_cast<std::size_t>(kWidth) * kHeight);
                for (int y = 0; y < kHeight; ++y)
                    std::copy_n(picture->data[0] + static_cast<std::ptrdiff_t>(y) * picture->linesize[0], kWidth,
                                luma.begin() + static_cast<std::ptrdiff_t>(y) * kWidth);
                pictures.push_back(std::move(luma));
            }
        }
    }
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    return pictures;
}

struct Area {
    int left, top, right, bottom;
};

// Mean absolute luma difference over the area, with right and bottom excluded. A 10x10 area where
// 50 pixels differ by 2 gives 100 / 100 = 1.0.
double MeanDifference(const Luma& a, const Luma& b, const Area& area)
{
    double sum = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            sum += std::abs(a[static_cast<std::size_t>(y) * kWidth + x] - b[static_cast<std::size_t>(y) * kWidth + x]);
    return sum / ((area.right - area.left) * (area.bottom - area.top));
}

// Counts pixels whose luma differs by more than 40, so coding noise is not counted but the glyph
// edges of a changed digit are.
int Changed(const Luma& a, const Luma& b, const Area& area)
{
    int changed = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            changed += std::abs(a[static_cast<std::size_t>(y) * kWidth + x] - b[static_cast<std::size_t>(y) * kWidth + x]) > 40;
    return changed;
}

// Shares of dark and of bright pixels: white text on black, or a scene.
std::pair<double, double> DarkAndBright(const Luma& luma, const Area& area)
{
    // Below 50 counts as dark and above 170 as bright.
    int dark = 0, bright = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const int value = luma[static_cast<std::size_t>(y) * kWidth + x];
            dark += value < 50;
            bright += value > 170;
        }
    const double all = (area.right - area.left) * (area.bottom - area.top);
    return {dark / all, bright / all};
}

TEST(PictureSourceTest, TheVehicleMovesUpTheStillLaneUnderTheNameAndTheClock)
{
    // A second of the drive up to the stop line (a vehicle per 8 s), and a
    // picture while it waits there.
    const std::int64_t cycle = 1700000000000 / 8000 * 8000 + 8000;
    std::vector<std::int64_t> times;
    // 26 pictures 40 ms apart, running from cycle + 1000 to cycle + 2000.
    for (int i = 0; i <= 25; ++i)
        times.push_back(cycle + 1000 + i * 40);
    times.push_back(cycle + 4800);
    const std::vector<Luma> pictures = EncodeAndDecode(times);
    // The decoder gives back one picture per drawn time.
    ASSERT_EQ(pictures.size(), times.size());
    const Luma& first = pictures.front();
    const Luma& driven = pictures[25];
    const Luma& waiting = pictures.back();

    // With 640x360 these areas are: sky x 480..640, y 0..36; building x 520..640, y 51..102; lane
    // x 256..384, y 108..288.
    const Area sky{kWidth * 3 / 4, 0, kWidth, kHeight / 10};
    const Area building{kWidth * 3 / 4 + 40, kHeight / 7, kWidth, kHeight * 2 / 7};
    const Area lane{kWidth * 2 / 5, kHeight * 3 / 10, kWidth * 3 / 5, kHeight * 4 / 5};
    for (const Area& still : {sky, building}) {
        // In the still areas, only coding noise (under 1.5 on average) may differ, both 40 ms
        // later and 3.8 s later.
        EXPECT_LT(MeanDifference(first, pictures[1], still), 1.5);
        EXPECT_LT(MeanDifference(first, waiting, still), 1.5);
    }
    EXPECT_GT(MeanDifference(first, pictures[1], lane), 2.0) << "the next picture: the vehicle has come nearer";
    EXPECT_GT(MeanDifference(first, driven, lane), 10.0);
    EXPECT_GT(MeanDifference(driven, waiting, lane), 10.0);
    // Sky above the building, and the building lighter than the lane's asphalt.
    double skyLuma = 0, laneLuma = 0;
    // Samples row 10 for the sky, and row 300 shifted left by kWidth / 3 (columns 267..427) for
    // the asphalt.
    for (int x = sky.left; x < sky.right; ++x) {
        skyLuma += first[static_cast<std::size_t>(sky.top + 10) * kWidth + x];
        laneLuma += first[static_cast<std::size_t>(kHeight - 60) * kWidth + x - kWidth / 3];
    }
    EXPECT_GT(skyLuma / (sky.right - sky.left), 170);
    EXPECT_LT(laneLuma / (sky.right - sky.left), 140);

    // The name at the top and the clock at the bottom: white text on black.
    const Area name{6, 6, 120, 26};
    const Area clock{6, kHeight - 28, kWidth / 2, kHeight - 8};
    for (const Area& text : {name, clock}) {
        const auto [dark, bright] = DarkAndBright(waiting, text);
        // Mostly black with a share of white and few midtones, as drawn text on a black band
        // gives.
        EXPECT_GT(dark, 0.45);
        EXPECT_GT(bright, 0.08);
        EXPECT_GT(dark + bright, 0.75);
    }
    // The name stays fixed, while the clock 3.8 s later must differ in more than 40 pixels.
    EXPECT_LT(MeanDifference(first, waiting, name), 1.0);
    EXPECT_GT(Changed(first, waiting, clock), 40) << "the clock runs";
}

} // namespace
