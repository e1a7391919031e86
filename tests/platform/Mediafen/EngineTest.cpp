// The rendering engine's parts on their own: composition (crop, scale,
// shapes), playback addresses, file names, decoding past damage, MP4 and
// JPEG files read back, and the observers' synchronous unregistration.
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/PlayLocalFile.h>
#include <Mediafen/Sharp.h>
#include <Mediafen/engine/Compositor.h>
#include <Mediafen/engine/Decoder.h>
#include <Mediafen/engine/MediaFiles.h>
#include <Mediafen/engine/Notifier.h>
#include <Mediafen/engine/VideoSink.h>
#include <Mediafen/engine/Wire.h>
#include <Plinth/Error.h>

#include <sitesim/media/H264Encoder.h>
#include <sitesim/media/PictureSource.h>

#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

namespace engine = Mediafen::engine;

// A 64x32 picture of four quadrants: black, white / red, blue.
engine::FramePtr Quadrants()
{
    engine::FramePtr frame = engine::AllocFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 64;
    frame->height = 32;
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    struct Yuv {
        int y, u, v;
    };
    const Yuv colors[4] = {{16, 128, 128}, {235, 128, 128}, {81, 90, 240}, {41, 240, 110}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const Yuv& c = colors[(y >= 16 ? 2 : 0) + (x >= 32 ? 1 : 0)];
            frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(c.y);
            frame->data[1][(y / 2) * frame->linesize[1] + x / 2] = static_cast<std::uint8_t>(c.u);
            frame->data[2][(y / 2) * frame->linesize[2] + x / 2] = static_cast<std::uint8_t>(c.v);
        }
    return frame;
}

enum class Tone { Black, White, Red, Blue };

bool Is(QRgb pixel, Tone tone)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (tone) {
    case Tone::Black:
        return r < 40 && g < 40 && b < 40;
    case Tone::White:
        return r > 215 && g > 215 && b > 215;
    case Tone::Red:
        return r > 200 && g < 60 && b < 60;
    case Tone::Blue:
        return b > 200 && r < 60 && g < 60;
    }
    return false;
}

TEST(CompositorTest, CropsAndScalesTheRegionToTheWindowsPixels)
{
    const engine::FramePtr frame = Quadrants();
    struct Case {
        const char* name;
        engine::DisplayRegion region;
        QPoint at;
        Tone tone;
    };
    const Case cases[] = {
        {"whole, top left", {-1, -1, -1, -1}, {20, 10}, Tone::Black},
        {"whole, top right", {-1, -1, -1, -1}, {180, 10}, Tone::White},
        {"whole, bottom left", {0, 0, 0, 0}, {20, 90}, Tone::Red},
        {"whole, bottom right", {0, 0, 0, 0}, {180, 90}, Tone::Blue},
        {"top right quarter fills the window", {0.5f, 0, 1, 0.5f}, {10, 90}, Tone::White},
        {"bottom left quarter fills the window", {0, 0.5f, 0.5f, 1}, {190, 5}, Tone::Red},
        {"bottom half: red on the left", {0, 0.5f, 1, 1}, {40, 10}, Tone::Red},
        {"bottom half: blue on the right", {0, 0.5f, 1, 1}, {160, 10}, Tone::Blue},
        {"an empty region shows all", {0.3f, 0.3f, 0.3f, 0.8f}, {180, 90}, Tone::Blue},
    };
    engine::CCompositor compositor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = compositor.Compose(frame.get(), QSize(200, 100), c.region);
        ASSERT_EQ(image.size(), QSize(200, 100));
        EXPECT_TRUE(Is(image.pixel(c.at), c.tone)) << std::hex << image.pixel(c.at);
    }
    EXPECT_TRUE(compositor.Compose(frame.get(), QSize(0, 100), engine::DisplayRegion()).isNull());
    EXPECT_EQ(compositor.ToImage(frame.get()).size(), QSize(64, 32));
}

TEST(CompositorTest, DrawsShapesInWindowsColoursThenTheCallback)
{
    const engine::FramePtr frame = Quadrants();
    engine::CCompositor compositor;
    QImage image = compositor.Compose(frame.get(), QSize(200, 100), engine::DisplayRegion());
    const std::vector<Mediafen::Sharp> shapes = {
        Mediafen::Sharp(1, 0, 0x000000FF, {QPoint(10, 10), QPoint(60, 40)}), // red outline (0x00BBGGRR)
        Mediafen::Sharp(1, 1, 0x00FF0000, {QPoint(120, 60), QPoint(150, 80)}), // blue, filled
        Mediafen::Sharp(2, 0, 0x0000FF00, {QPoint(0, 0), QPoint(199, 99)}),    // not a kind drawn
    };
    static std::atomic<int> drawn{0};
    drawn = 0;
    const auto callback = [](long port, QPainter* painter, std::intptr_t user) {
        EXPECT_EQ(port, 5);
        EXPECT_EQ(user, 9);
        painter->fillRect(QRect(100, 20, 4, 4), Qt::white);
        ++drawn;
    };
    engine::CCompositor::DrawOver(image, shapes, callback, 9, 5);
    EXPECT_EQ(drawn, 1);
    struct Pixel {
        QPoint at;
        Tone tone;
    };
    const Pixel pixels[] = {
        {{10, 25}, Tone::Red},   // left edge of the outline
        {{35, 40}, Tone::Red},   // bottom edge
        {{35, 25}, Tone::Black}, // inside the outline: untouched
        {{135, 70}, Tone::Blue}, // inside the filled shape
        {{102, 22}, Tone::White}, // the callback's square
        {{1, 1}, Tone::Black},   // the shape of another kind is not drawn
    };
    for (const Pixel& p : pixels)
        EXPECT_TRUE(Is(image.pixel(p.at), p.tone)) << p.at.x() << "," << p.at.y() << " " << std::hex
                                                   << image.pixel(p.at);
}

TEST(CompositorTest, RegionsOutsideTheFractionsAreInvalid)
{
    struct Case {
        engine::DisplayRegion region;
        bool valid;
        bool whole;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1}, true, true},    {{0, 0, 0, 0}, true, true},       {{0, 0, 1, 1}, true, false},
        {{0.25f, 0.25f, 0.75f, 0.75f}, true, false}, {{0.5f, 0, 1.2f, 1}, false, false},
        {{-0.1f, 0, 1, 1}, false, false},  {{0.7f, 0, 0.2f, 1}, false, false}, {{0.5f, 0.5f, 0.5f, 0.9f}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.region.IsValid(), c.valid) << c.region.left << " " << c.region.right;
        if (c.valid)
            EXPECT_EQ(c.region.IsWhole(), c.whole) << c.region.left << " " << c.region.right;
    }
}

TEST(LibraryDrawingTest, OnlyWhileOnTheLibraryPaintsTheWindow)
{
    QWidget window;
    window.resize(40, 20);
    window.setStyleSheet(QStringLiteral("background: rgb(0, 255, 0);"));
    window.setAutoFillBackground(true);
    window.show();
    const auto sink = engine::SinkOf(&window);
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->WindowPixels(), QSize(40, 20));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    sink->Present(red, 0);
    lwtest::ProcessQtEvents(50);
    EXPECT_NE(window.grab().toImage().pixel(5, 5), qRgb(255, 0, 0)); // off: the widget paints itself
    Mediafen::SetLibraryDrawing(&window, true);
    EXPECT_TRUE(Mediafen::IsLibraryDrawing(&window));
    EXPECT_EQ(window.grab().toImage().pixel(5, 5), qRgb(255, 0, 0));
    sink->Clear();
    EXPECT_EQ(window.grab().toImage().pixel(5, 5), qRgb(0, 0, 0)); // nothing yet: black
    window.resize(60, 30);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(sink->WindowPixels(), QSize(60, 30));
    Mediafen::SetLibraryDrawing(&window, false);
    EXPECT_FALSE(Mediafen::IsLibraryDrawing(&window));
    Mediafen::SetLibraryDrawing(nullptr, true); // ignored
}

TEST(PlaybackAddressTest, ReadsTheFourFormsAndRefusesTheRest)
{
    engine::PlaybackAddress a;
    ASSERT_TRUE(engine::ParsePlaybackAddress("rtsp://admin:p%40ss%3Aw@10.0.0.5:554/file/dvr://192.168.1.9:8000/0/"
                                             "channels/33?range=20240102T030405Z-20240102T040506Z",
                                             a));
    EXPECT_EQ(a.kind, engine::PlaybackAddress::Kind::Device);
    EXPECT_EQ(a.host, "10.0.0.5");
    EXPECT_EQ(a.port, 554);
    EXPECT_EQ(a.userName, "admin");
    EXPECT_EQ(a.password, "p@ss:w");
    EXPECT_EQ(a.recorderHost, "192.168.1.9");
    EXPECT_EQ(a.recorderPort, 8000);
    EXPECT_EQ(a.channel, 33);
    EXPECT_EQ(a.path, "/file/dvr://192.168.1.9:8000/0/channels/33");
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 3;
    tm.tm_min = 4;
    tm.tm_sec = 5;
    tm.tm_isdst = -1;
    EXPECT_EQ(a.begin, static_cast<std::int64_t>(std::mktime(&tm))); // a local time despite the Z
    EXPECT_EQ(a.end - a.begin, 3661);

    ASSERT_TRUE(engine::ParsePlaybackAddress(
        "rtsp://10.0.0.6:6012/file/tracks/ab-12?range=20240102T030405-20240102T030406&recordtype=1|2|3|4|5|8|20", a));
    EXPECT_EQ(a.kind, engine::PlaybackAddress::Kind::Storage);
    EXPECT_EQ(a.track, "ab-12");
    EXPECT_TRUE(a.userName.empty());
    EXPECT_EQ(a.recordTypes, (std::vector<int>{1, 2, 3, 4, 5, 8, 20}));

    ASSERT_TRUE(engine::ParsePlaybackAddress(
        "rtsp://u:p@h:1/file/cvr://cvr.example:9000/0/tracks/T1?range=20240102T030405-20240102T030406", a));
    EXPECT_EQ(a.kind, engine::PlaybackAddress::Kind::Recorder);
    EXPECT_EQ(a.recorderHost, "cvr.example");
    EXPECT_EQ(a.track, "T1");

    const char* const refused[] = {
        "",
        "http://h:1/file/tracks/x?range=20240102T030405-20240102T030406",
        "rtsp://h:1/file/tracks/x",                                              // no range
        "rtsp://h:0/file/tracks/x?range=20240102T030405-20240102T030406",        // port 0
        "rtsp://h:70000/file/tracks/x?range=20240102T030405-20240102T030406",    // port too large
        "rtsp://h x:1/file/tracks/x?range=20240102T030405-20240102T030406",      // space in the host
        "rtsp://h:1/file/tracks/..?range=20240102T030405-20240102T030406",       // a track that climbs
        "rtsp://h:1/file/tracks/x?range=20240102T030406-20240102T030405",        // inverted
        "rtsp://h:1/file/tracks/x?range=20241302T030405-20241302T030406",        // month 13
        "rtsp://h:1/file/nvr://a:1/0/tracks/x?range=20240102T030405-20240102T030406",
        "rtsp://h:1/file/dvr://a:1/0/channels/x?range=20240102T030405-20240102T030406",
        "rtsp://u:%zz@h:1/file/tracks/x?range=20240102T030405-20240102T030406",  // bad escape
        "rtsp://h:1/file/tracks/x?range=20240102T030405-20240102T030406&recordtype=1||2",
    };
    for (const char* url : refused)
        EXPECT_FALSE(engine::ParsePlaybackAddress(url, a)) << url;
}

TEST(FileNamesTest, OutsideTextStaysInItsFolder)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Gate 1", "Gate 1"},           {"../../etc/passwd", "____etc_passwd"}, {"a/b\\c:d", "a_b_c_d"},
        {"tab\there\n", "tab_here_"},   {"..", "_"},                          {"", "_"},
        {"...hidden", "_hidden"},       {"Entrée 2", "Entrée 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::CleanFileName(c.in), c.out) << c.in;
    EXPECT_LE(engine::CleanFileName(std::string(500, 'x')).size(), 120u);
}

// Units of a few generated pictures, the first a key unit.
std::vector<sitesim::EncodedUnit> EncodeSome(int count, int width = 160, int height = 96)
{
    sitesim::CPictureSource source(3, "Engine camera", width, height);
    sitesim::CH264Encoder encoder;
    EXPECT_TRUE(encoder.Open(width, height, 12, 6));
    std::vector<sitesim::EncodedUnit> units;
    for (int i = 0; i < count; ++i) {
        source.Draw(1700000000000 + i * 83, encoder.Frame());
        EXPECT_TRUE(encoder.Encode(i, false, units));
    }
    return units;
}

TEST(DecoderTest, SkipsDamageKeepsTheLastPictureAndResumesAtTheNextKeyUnit)
{
    const std::vector<sitesim::EncodedUnit> units = EncodeSome(14);
    ASSERT_TRUE(units[0].key);
    engine::CH264Decoder decoder;
    engine::FramePtr picture;
    // Nothing before a key unit.
    EXPECT_EQ(decoder.Decode(units[1].data, false, 1, picture), engine::CH264Decoder::Result::Skipped);
    EXPECT_EQ(decoder.Decode(units[0].data, true, 0, picture), engine::CH264Decoder::Result::Picture);
    ASSERT_TRUE(picture);
    EXPECT_EQ(engine::FrameWidth(picture.get()), 160);
    // Garbage where a picture should be: no picture from it, then waiting for a key unit.
    const std::string garbage = std::string("\0\0\1\x41", 4) + std::string(300, '\x7f');
    const engine::CH264Decoder::Result damaged = decoder.Decode(garbage, false, 2, picture);
    EXPECT_NE(damaged, engine::CH264Decoder::Result::Picture);
    if (damaged == engine::CH264Decoder::Result::Corrupt) {
        EXPECT_EQ(decoder.Decode(units[2].data, false, 2, picture), engine::CH264Decoder::Result::Skipped);
        EXPECT_EQ(decoder.CorruptUnits(), 1u);
    }
    std::size_t nextKey = 1;
    while (nextKey < units.size() && !units[nextKey].key)
        ++nextKey;
    ASSERT_LT(nextKey, units.size());
    EXPECT_EQ(decoder.Decode(units[nextKey].data, true, 6, picture), engine::CH264Decoder::Result::Picture);
    EXPECT_EQ(decoder.Decode(std::string(), false, 7, picture), engine::CH264Decoder::Result::Skipped);
}

TEST(MediaFilesTest, Mp4ByStreamCopyCarriesItsTimesAndReadsBack)
{
    lwtest::TempProgramFolder home;
    const std::vector<sitesim::EncodedUnit> units = EncodeSome(24);
    const std::string path = home.path() + "nested/clip_20240102";
    engine::CMp4Writer writer;
    engine::ErrorPair error;
    ASSERT_TRUE(writer.Open(path, 160, 96, error));
    const std::int64_t begin = 1700000000000;
    // A unit before the first key unit is not written.
    ASSERT_TRUE(writer.Write(units[1].data, false, begin - 100, error));
    EXPECT_FALSE(writer.HasPictures());
    for (std::size_t i = 0; i < units.size(); ++i)
        ASSERT_TRUE(writer.Write(units[i].data, units[i].key, begin + static_cast<std::int64_t>(i) * 83, error));
    Mediafen::VideoFileInfo info;
    ASSERT_TRUE(writer.Close(&info));
    EXPECT_EQ(info.filePath, path);
    EXPECT_EQ(info.beginTime, 1700000000);
    EXPECT_EQ(info.endTime, 1700000001);
    EXPECT_GT(info.fileSize, 0u);

    // The stream inside is the units as they were: H.264, the same count.
    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    ASSERT_EQ(format->nb_streams, 1u);
    EXPECT_EQ(format->streams[0]->codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(format->streams[0]->codecpar->width, 160);
    AVPacket* packet = av_packet_alloc();
    std::size_t packets = 0;
    while (av_read_frame(format, packet) >= 0) {
        ++packets;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    EXPECT_EQ(packets, units.size());

    Mediafen::CPlayLocalFile player;
    ASSERT_TRUE(player.StartPlayLocalFile(path, nullptr));
    EXPECT_EQ(player.GetDecoderCompany(), 0);
    EXPECT_EQ(player.GetBegTime(), 1700000000);
    EXPECT_EQ(player.GetEndTime(), 1700000001);
    const std::string jpg = home.path() + "first.jpg";
    ASSERT_TRUE(player.SnapshotByCBFunc(jpg, 0));
    EXPECT_EQ(QImage(QString::fromStdString(jpg)).size(), QSize(160, 96));
    EXPECT_EQ(player.GetOSDTime(), 1700000000);
    EXPECT_TRUE(player.StopPlay());
    EXPECT_EQ(player.GetDecoderCompany(), -1);

    // A writer that saw no picture leaves no file.
    engine::CMp4Writer empty;
    ASSERT_TRUE(empty.Open(home.path() + "empty", 160, 96, error));
    EXPECT_FALSE(empty.Close());
    EXPECT_FALSE(std::ifstream(home.path() + "empty").good());
}

TEST(MediaFilesTest, Mp4OpenedBeforeTheStreamToldItsSizeTakesItFromSetPictureSize)
{
    lwtest::TempProgramFolder home;
    const std::vector<sitesim::EncodedUnit> units = EncodeSome(4);
    engine::ErrorPair error;
    engine::CMp4Writer unsized;
    ASSERT_TRUE(unsized.Open(home.path() + "unsized", 0, 0, error, engine::CMp4Writer::Finish::Growing));
    EXPECT_FALSE(unsized.Write(units[0].data, true, 1700000000000, error)) << "no size, no header";
    unsized.Discard();

    engine::CMp4Writer writer;
    ASSERT_TRUE(writer.Open(home.path() + "late", 0, 0, error, engine::CMp4Writer::Finish::Growing));
    writer.SetPictureSize(0, 96); // none a camera has: still unknown
    writer.SetPictureSize(160, 96);
    for (std::size_t i = 0; i < units.size(); ++i)
        ASSERT_TRUE(writer.Write(units[i].data, units[i].key, 1700000000000 + static_cast<std::int64_t>(i) * 83, error));
    writer.SetPictureSize(320, 192); // the header is out: too late
    ASSERT_TRUE(writer.Close());
    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, (home.path() + "late").c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    ASSERT_EQ(format->nb_streams, 1u);
    EXPECT_EQ(format->streams[0]->codecpar->width, 160);
    EXPECT_EQ(format->streams[0]->codecpar->height, 96);
    avformat_close_input(&format);
}

TEST(MediaFilesTest, LocalFilePlayerRefusesWhatItCannotRead)
{
    lwtest::TempProgramFolder home;
    Mediafen::CPlayLocalFile player;
    Plinth::Error::ClearLastError();
    EXPECT_FALSE(player.StartPlayLocalFile(home.path() + "missing.mp4", nullptr));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 35}));
    const std::string text = home.path() + "text.mp4";
    std::ofstream(text) << "not a video at all";
    EXPECT_FALSE(player.StartPlayLocalFile(text, nullptr));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 39}));
    EXPECT_FALSE(player.SnapshotByCBFunc(home.path() + "x.jpg", 0));
    EXPECT_EQ(player.GetDecoderCompany(), -1);
    QWidget window;
    EXPECT_FALSE(player.StartPlayLocalFile(text, &window)); // files are read, not shown
}

TEST(ObserverRegistryTest, RemoveWaitsForTheRunningCallAndWorksFromInsideIt)
{
    struct Note {
        int value = 0;
    };
    struct Slow {
        std::atomic<bool> inside{false};
        std::atomic<bool> done{false};
        void On(const Note&)
        {
            inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            done = true;
        }
    };
    engine::CObserverSet<Slow> set;
    Slow slow;
    ASSERT_TRUE(set.Add(&slow));
    EXPECT_FALSE(set.Add(&slow));
    set.Post(Note{1}, &Slow::On);
    while (!slow.inside)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(set.Remove(&slow));
    EXPECT_TRUE(slow.done); // returned only after the call ended
    EXPECT_FALSE(set.Remove(&slow));

    struct Leaving {
        engine::CObserverSet<Leaving>* set = nullptr;
        std::atomic<int> calls{0};
        void On(const Note&)
        {
            ++calls;
            set->Remove(this); // from its own call: no deadlock
        }
    };
    engine::CObserverSet<Leaving> leavingSet;
    Leaving leaving;
    leaving.set = &leavingSet;
    leavingSet.Add(&leaving);
    leavingSet.Post(Note{1}, &Leaving::On);
    leavingSet.Post(Note{2}, &Leaving::On);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return leaving.calls > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(leaving.calls, 1);
}

} // namespace
