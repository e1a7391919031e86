// The stream player and the files it feeds against what a hostile or dying
// peer does: oversized and absurd answers, reverse groups that would fill
// memory or hold a picture for weeks, picture times that overflow, a
// program that exits while its streams still open, and kill -9 in the
// middle of a clip, a snapshot or a recording.
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/PlayLocalFile.h>
#include <Mediafen/engine/MediaFiles.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Mediafen/engine/VideoSink.h>
#include <Mediafen/engine/Wire.h>
#include <Plinth/FileUtil.h>

#include "lwmedia.pb.h"

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <sitesim/media/H264Encoder.h>

#include <TestSupport/ChildProcess.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/StaleTemporaries.h>
#include <TestSupport/TempProgramFolder.h>

#include <QImage>
#include <QProcess>
#include <QWidget>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

namespace engine = Mediafen::engine;

// Flat grey pictures: tiny units, any size.
std::vector<sitesim::EncodedUnit> FlatUnits(int count, int width, int height, int gop)
{
    sitesim::CH264Encoder encoder;
    EXPECT_TRUE(encoder.Open(width, height, 25, gop));
    std::vector<sitesim::EncodedUnit> units;
    for (int i = 0; i < count; ++i) {
        AVFrame* frame = encoder.Frame();
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? height : height / 2;
            for (int y = 0; y < rows; ++y)
                std::memset(frame->data[plane] + y * frame->linesize[plane], plane == 0 ? 60 + i % 100 : 128,
                            static_cast<std::size_t>(plane == 0 ? width : width / 2));
        }
        EXPECT_TRUE(encoder.Encode(i, i == 0, units));
    }
    return units;
}

// A camera on 127.0.0.1 that says what the test wants: its Hello, its
// answer to the Open, then `stream` runs on the connection.
class CPeer {
public:
    std::string nonce = "0123456789abcdef";
    int width = 160;
    int height = 96;
    std::function<void(StandinNet::CFrameConnection&)> stream;
    std::atomic<int> opens{0};

    CPeer()
        : m_server([this](const std::shared_ptr<StandinNet::CFrameConnection>& connection) { Serve(*connection); })
    {
        m_server.SetMaxFrameSize(16u << 20);
        EXPECT_TRUE(m_server.Start());
    }
    ~CPeer() { m_server.Stop(); }
    std::uint16_t Port() const { return m_server.Port(); }
    bool SleepFor(int ms) { return m_server.SleepFor(ms); }

private:
    void Serve(StandinNet::CFrameConnection& connection)
    {
        lwmedia::Hello hello;
        hello.set_nonce(nonce);
        if (StandinNet::SendMessage(connection, hello) != StandinNet::EResult::Ok)
            return;
        lwmedia::ClientMessage request;
        if (StandinNet::ReceiveMessage(connection, request, 5000) != StandinNet::EResult::Ok || !request.has_open())
            return;
        ++opens;
        lwmedia::ServerMessage reply;
        lwmedia::OpenReply* answer = reply.mutable_open_reply();
        answer->set_ok(true);
        answer->set_width(width);
        answer->set_height(height);
        answer->set_fps(25);
        if (StandinNet::SendMessage(connection, reply) != StandinNet::EResult::Ok)
            return;
        if (stream)
            stream(connection);
        std::string ignored;
        while (connection.ReceiveFrame(ignored, 100) == StandinNet::EResult::Timeout && m_server.SleepFor(0)) {
        }
    }

    StandinNet::CFrameServer m_server;
};

bool SendUnit(StandinNet::CFrameConnection& connection, const sitesim::EncodedUnit& unit, std::int64_t osdMs,
              std::uint32_t group, bool last, int presentMs, std::int64_t sendStampNs = 0)
{
    lwmedia::ServerMessage message;
    lwmedia::AccessUnit* out = message.mutable_unit();
    out->set_send_stamp_ns(sendStampNs);
    out->set_pts(unit.pts * 3600);
    out->set_key(unit.key);
    out->set_data(unit.data);
    out->set_osd_time_ms(osdMs);
    out->set_group(group);
    out->set_last_in_group(last);
    out->set_present_ms(presentMs);
    return StandinNet::SendMessage(connection, message) == StandinNet::EResult::Ok;
}

void SendEnd(StandinNet::CFrameConnection& connection)
{
    lwmedia::ServerMessage message;
    message.mutable_end();
    StandinNet::SendMessage(connection, message);
}

class CRecorder : public engine::IStreamListener {
public:
    void OnStreamOpened(int width, int height, int) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        ++opened;
        openedWidth = width;
        openedHeight = height;
        m_changed.notify_all();
    }
    void OnStreamFailed(const engine::ErrorPair& error) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        failures.push_back(error);
        m_changed.notify_all();
    }
    void OnStreamEnded(const engine::ErrorPair&) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        ended = true;
        m_changed.notify_all();
    }
    void OnStreamPicture(const engine::PictureEvent& event) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        shown.push_back(event.osdMs);
        if (event.shown)
            composed.push_back(event.osdMs);
        pictureBytes = static_cast<std::size_t>(event.width) * static_cast<std::size_t>(event.height) * 3 / 2;
        m_changed.notify_all();
    }
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, timeout, done);
    }

    int opened = 0;
    int openedWidth = 0;
    int openedHeight = 0;
    bool ended = false;
    std::vector<engine::ErrorPair> failures;
    std::vector<std::int64_t> shown;    // every picture told, by its time
    std::vector<std::int64_t> composed; // those handed to the window
    std::size_t pictureBytes = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

engine::CStreamPlayer::Config PlaybackOf(std::uint16_t port)
{
    engine::CStreamPlayer::Config config;
    config.mode = engine::CStreamPlayer::Mode::Playback;
    auto open = std::make_shared<lwmedia::ClientMessage>();
    open->mutable_open()->set_mode(lwmedia::Open::PLAYBACK);
    open->mutable_open()->set_reverse(true);
    config.attempts.push_back(engine::StreamAttempt{engine::MediaEndpoint{"127.0.0.1", port, "admin", "secret"}, open});
    return config;
}

class StreamPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = engine::GetTimings();
        engine::Timings timings;
        timings.retryMs = 60000;
        timings.silenceMs = 300;
        timings.connectMs = 3000;
        engine::SetTimings(timings);
    }
    void TearDown() override { engine::SetTimings(m_saved); }

private:
    engine::Timings m_saved;
};

TEST_F(StreamPlayerTest, AReverseGroupOfBigPicturesKeepsItsNewestWithinTheMemoryBound)
{
    // 64 pictures of 1920x1088 decode to some 200 MB: more than a pane may hold.
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(64, 1920, 1088, 64);
    ASSERT_EQ(units.size(), 64u);
    CPeer peer;
    peer.width = 1920;
    peer.height = 1088;
    peer.stream = [&](StandinNet::CFrameConnection& connection) {
        for (std::size_t i = 0; i < units.size(); ++i)
            if (!SendUnit(connection, units[i], static_cast<std::int64_t>(i), 1, i + 1 == units.size(), 1))
                return;
        SendEnd(connection);
    };
    CRecorder recorder;
    engine::CStreamPlayer player(PlaybackOf(peer.Port()), &recorder);
    player.Start();
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.ended || !recorder.failures.empty(); },
                                 std::chrono::seconds(60)));
    player.Stop();
    EXPECT_TRUE(recorder.failures.empty());
    ASSERT_FALSE(recorder.shown.empty());
    EXPECT_LT(recorder.shown.size(), units.size());
    EXPECT_LE(recorder.shown.size() * recorder.pictureBytes, 128u * 1024u * 1024u);
    // Newest first, none skipped between the ones kept.
    for (std::size_t i = 0; i < recorder.shown.size(); ++i)
        EXPECT_EQ(recorder.shown[i], 63 - static_cast<std::int64_t>(i));
}

// Reverse groups of 4096x2304 pictures back to back, each over the bound on
// its own: the pictures waiting to be shown and the group being received
// stay within the bound together, and every group still shows its newest.
TEST_F(StreamPlayerTest, BackToBackReverseGroupsOfHugePicturesHoldNoMoreThanTheBound)
{
    constexpr std::size_t kBound = 128u * 1024u * 1024u;
    constexpr int kGroup = 10; // 10 pictures of 14 MB
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(kGroup, 4096, 2304, 1);
    ASSERT_EQ(units.size(), static_cast<std::size_t>(kGroup));
    CPeer peer;
    peer.width = 4096;
    peer.height = 2304;
    peer.stream = [&](StandinNet::CFrameConnection& connection) {
        for (int group = 1; group <= 2; ++group)
            for (int i = 0; i < kGroup; ++i)
                if (!SendUnit(connection, units[static_cast<std::size_t>(i)], group * 100 + i,
                              static_cast<std::uint32_t>(group), i + 1 == kGroup, 400))
                    return;
        SendEnd(connection);
    };
    CRecorder recorder;
    engine::CStreamPlayer player(PlaybackOf(peer.Port()), &recorder);
    player.Start();
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.ended || !recorder.failures.empty(); },
                                 std::chrono::seconds(120)));
    player.Stop();
    EXPECT_TRUE(recorder.failures.empty());
    EXPECT_LE(player.PeakHeldBytes(), kBound);
    ASSERT_FALSE(recorder.shown.empty());
    EXPECT_EQ(recorder.shown.front(), 100 + kGroup - 1);
    EXPECT_NE(std::find(recorder.shown.begin(), recorder.shown.end(), 200 + kGroup - 1), recorder.shown.end())
        << "the second group's newest";
}

// Holds the player's thread in its first draw until the peer has sent
// everything, so the units pile up behind the first picture.
std::shared_future<void> g_drawHeldUntil;

void HoldFirstDraw(long, QPainter*, std::intptr_t)
{
    if (g_drawHeldUntil.valid()) {
        g_drawHeldUntil.wait_for(std::chrono::seconds(30));
        g_drawHeldUntil = std::shared_future<void>();
    }
}

// A live stream whose peer sends `count` pictures back to back while the
// first is held in its draw; returns once the last was told, with what was
// told and composed.
void PlayPiledUpLiveStream(int count, CRecorder& recorder, std::int64_t* lastShownOsd)
{
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(count, 160, 96, count);
    std::promise<void> allSent;
    g_drawHeldUntil = allSent.get_future().share();
    CPeer peer;
    peer.stream = [&](StandinNet::CFrameConnection& connection) {
        for (std::size_t i = 0; i < units.size(); ++i)
            if (!SendUnit(connection, units[i], static_cast<std::int64_t>(i), 0, false, 0))
                return;
        allSent.set_value();
    };
    QWidget window;
    window.resize(160, 96);
    window.show();
    Mediafen::SetLibraryDrawing(&window, true);
    engine::CStreamPlayer::Config config;
    config.mode = engine::CStreamPlayer::Mode::Live;
    config.sink = engine::SinkOf(&window);
    auto open = std::make_shared<lwmedia::ClientMessage>();
    open->mutable_open()->set_mode(lwmedia::Open::LIVE);
    config.attempts.push_back(
        engine::StreamAttempt{engine::MediaEndpoint{"127.0.0.1", peer.Port(), "admin", "secret"}, open});
    engine::CStreamPlayer player(config, &recorder);
    player.SetDrawFun(&HoldFirstDraw, 0);
    player.Start();
    EXPECT_TRUE(recorder.WaitFor([&] { return !recorder.shown.empty() && recorder.shown.back() == count - 1; },
                                 std::chrono::seconds(30)));
    player.Stop();
    EXPECT_NE(player.ShownPicture(lastShownOsd), nullptr);
}

std::vector<std::int64_t> ZeroTo(int count)
{
    std::vector<std::int64_t> all(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::int64_t>(i);
    return all;
}

TEST_F(StreamPlayerTest, ALiveStreamBehindItsPeerShowsTheNewestAndStillTellsEveryPicture)
{
    CRecorder recorder;
    std::int64_t osd = -1;
    PlayPiledUpLiveStream(40, recorder, &osd);
    EXPECT_EQ(recorder.shown, ZeroTo(40)) << "every picture decoded and told, in order";
    ASSERT_FALSE(recorder.composed.empty());
    EXPECT_EQ(recorder.composed.front(), 0) << "the first is shown at once";
    EXPECT_EQ(recorder.composed.back(), 39) << "the newest is shown once caught up";
    EXPECT_LT(recorder.composed.size(), 20u) << "the ones already replaced were not composed";
    EXPECT_EQ(osd, 39);
}

// As streams start on a busy machine, the first picture comes late and the
// next few wait behind it: each is still shown, none is skipped.
TEST_F(StreamPlayerTest, ALiveStreamAFewPicturesBehindShowsEachOfThem)
{
    CRecorder recorder;
    std::int64_t osd = -1;
    PlayPiledUpLiveStream(6, recorder, &osd);
    EXPECT_EQ(recorder.shown, ZeroTo(6));
    EXPECT_EQ(recorder.composed, ZeroTo(6));
    EXPECT_EQ(osd, 5);
}

// Counts the player's compositions (its draw callback runs in each).
struct CDrawCount {
    std::mutex mutex;
    std::condition_variable changed;
    int draws = 0;
    bool WaitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return draws >= count; });
    }
};

void CountDraw(long, QPainter*, std::intptr_t user)
{
    auto* count = reinterpret_cast<CDrawCount*>(user);
    std::lock_guard<std::mutex> guard(count->mutex);
    ++count->draws;
    count->changed.notify_all();
}

std::vector<std::int64_t> g_paintedStamps; // GUI thread

void RecordPaint(std::int64_t sendStampNs, std::int64_t)
{
    g_paintedStamps.push_back(sendStampNs);
}

// A pane repainted as its first picture comes asks for a refresh before the
// window painted that picture: the picture painted is still that one, told
// once to the paint hook.
TEST_F(StreamPlayerTest, APictureRecomposedBeforeItsPaintIsToldAsPaintedOnce)
{
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(1, 160, 96, 1);
    constexpr std::int64_t kStamp = 123456789;
    engine::Timings timings = engine::GetTimings();
    timings.silenceMs = 60000; // one picture, then a still camera
    engine::SetTimings(timings);
    CPeer peer;
    peer.stream = [&](StandinNet::CFrameConnection& connection) { SendUnit(connection, units[0], 0, 0, false, 0, kStamp); };
    QWidget window;
    window.resize(160, 96);
    window.show();
    Mediafen::SetLibraryDrawing(&window, true);
    lwtest::ProcessQtEvents();
    g_paintedStamps.clear();
    engine::SetPaintHook(&RecordPaint);
    engine::CStreamPlayer::Config config;
    config.mode = engine::CStreamPlayer::Mode::Live;
    config.sink = engine::SinkOf(&window);
    auto open = std::make_shared<lwmedia::ClientMessage>();
    open->mutable_open()->set_mode(lwmedia::Open::LIVE);
    config.attempts.push_back(
        engine::StreamAttempt{engine::MediaEndpoint{"127.0.0.1", peer.Port(), "admin", "secret"}, open});
    CRecorder recorder;
    CDrawCount count;
    engine::CStreamPlayer player(config, &recorder);
    player.SetDrawFun(&CountDraw, reinterpret_cast<std::intptr_t>(&count));
    player.Start();
    // This thread paints nothing until told: the picture waits for its paint.
    ASSERT_TRUE(count.WaitFor(1));
    // A draw runs before its picture is handed over: the next one's draw
    // shows that the one before was.
    const auto recompose = [&] {
        const int before = count.draws;
        player.Refresh();
        ASSERT_TRUE(count.WaitFor(before + 1));
        player.Refresh();
        ASSERT_TRUE(count.WaitFor(before + 2));
    };
    recompose();
    window.grab();
    EXPECT_EQ(g_paintedStamps, std::vector<std::int64_t>{kStamp});
    recompose();
    window.grab();
    EXPECT_EQ(g_paintedStamps, std::vector<std::int64_t>{kStamp}) << "painted again, not told again";
    player.Stop();
    engine::SetPaintHook(nullptr);
}

// A live stream into a 160x96 window from a peer that sends the first of
// `units`, then the rest once `go` is set.
struct CHeldLiveStream {
    std::promise<void> go;
    CPeer peer;
    QWidget window;
    CRecorder recorder;
    CDrawCount count;
    std::unique_ptr<engine::CStreamPlayer> player;
    bool released = false;

    CHeldLiveStream(const std::vector<sitesim::EncodedUnit>& units, bool callback)
    {
        std::shared_future<void> goSent = go.get_future().share();
        peer.stream = [&units, goSent](StandinNet::CFrameConnection& connection) {
            if (!SendUnit(connection, units[0], 0, 0, false, 0))
                return;
            goSent.wait_for(std::chrono::seconds(30));
            for (std::size_t i = 1; i < units.size(); ++i)
                SendUnit(connection, units[i], static_cast<std::int64_t>(i), 0, false, 0);
        };
        window.resize(160, 96);
        window.show();
        Mediafen::SetLibraryDrawing(&window, true);
        lwtest::ProcessQtEvents();
        engine::CStreamPlayer::Config config;
        config.mode = engine::CStreamPlayer::Mode::Live;
        config.sink = engine::SinkOf(&window);
        auto open = std::make_shared<lwmedia::ClientMessage>();
        open->mutable_open()->set_mode(lwmedia::Open::LIVE);
        config.attempts.push_back(
            engine::StreamAttempt{engine::MediaEndpoint{"127.0.0.1", peer.Port(), "admin", "secret"}, open});
        player = std::make_unique<engine::CStreamPlayer>(config, &recorder);
        if (callback)
            player->SetDrawFun(&CountDraw, reinterpret_cast<std::intptr_t>(&count));
        player->Start();
    }
    ~CHeldLiveStream()
    {
        player->Stop();
        Go();
    }
    void Go()
    {
        if (!released)
            go.set_value();
        released = true;
    }
    bool WaitForPictures(std::size_t pictures)
    {
        return recorder.WaitFor([&] { return recorder.shown.size() >= pictures; }, std::chrono::seconds(30));
    }
};

// A pane asks for a refresh at every repaint, and the window still shows the
// picture as it would be composed: it is composed again only when a draw
// callback may draw something new.
TEST_F(StreamPlayerTest, ARefreshComposesAgainOnlyForADrawCallback)
{
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(3, 160, 96, 3);
    engine::Timings timings = engine::GetTimings();
    timings.silenceMs = 60000; // the peer waits for the test
    engine::SetTimings(timings);
    for (const bool callback : {false, true}) {
        SCOPED_TRACE(callback ? "a draw callback set" : "no draw callback");
        CHeldLiveStream stream(units, callback);
        ASSERT_TRUE(stream.WaitForPictures(1));
        stream.player->Refresh(); // looked at before the third picture is composed
        stream.Go();
        ASSERT_TRUE(stream.WaitForPictures(3));
        EXPECT_EQ(stream.player->Compositions(), callback ? 4u : 3u);
    }
}

// What changes the composition composes the picture shown again at once,
// with no new picture coming.
TEST_F(StreamPlayerTest, ANewRegionOrShapesComposeTheStillPictureAgain)
{
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(1, 160, 96, 1);
    engine::Timings timings = engine::GetTimings();
    timings.silenceMs = 60000; // one picture, then a still camera
    engine::SetTimings(timings);
    const std::function<void(engine::CStreamPlayer&)> changes[] = {
        [](engine::CStreamPlayer& p) { p.SetRegion({0, 0, 0.5f, 0.5f}); },
        [](engine::CStreamPlayer& p) { p.SetShapes(1, {Mediafen::Sharp(1, 0, 0xff, {QPoint(2, 2), QPoint(20, 20)})}); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        CHeldLiveStream stream(units, false);
        ASSERT_TRUE(stream.WaitForPictures(1));
        ASSERT_EQ(stream.player->Compositions(), 1u);
        changes[i](*stream.player);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (stream.player->Compositions() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(stream.player->Compositions(), 2u);
    }
}

TEST_F(StreamPlayerTest, ADisplayTimeWeeksAheadStillEndsInTheSilenceError)
{
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(2, 160, 96, 25);
    CPeer peer;
    peer.stream = [&](StandinNet::CFrameConnection& connection) {
        SendUnit(connection, units[0], 1000, 1, false, INT_MAX);
        SendUnit(connection, units[1], 1040, 1, true, INT_MAX);
        // Then nothing, the connection open.
    };
    CRecorder recorder;
    engine::CStreamPlayer player(PlaybackOf(peer.Port()), &recorder);
    player.Start();
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.failures.empty(); }, std::chrono::seconds(15)))
        << "a still picture and no error";
    player.Stop();
    EXPECT_EQ(recorder.failures.front().code, engine::Errors::kTimedOut.code);
    EXPECT_EQ(recorder.shown.size(), 2u);
}

TEST_F(StreamPlayerTest, OpenAnswersNoCameraSendsAreRefused)
{
    struct Case {
        const char* what;
        std::string nonce;
        int width;
        int height;
        bool openSent;
    };
    const Case cases[] = {
        {"empty nonce", std::string(), 160, 96, false},
        {"short nonce", std::string(7, 'n'), 160, 96, false},
        {"8 MiB nonce", std::string(8u << 20, 'n'), 160, 96, false},
        {"width -1", "0123456789abcdef", -1, 96, true},
        {"65535 square", "0123456789abcdef", 65535, 65535, true},
        {"height 0", "0123456789abcdef", 160, 0, true},
    };
    // No case here waits out a limit: the connect limit only ends a hang. At
    // the fixture's 3 s a loaded machine could not always build and send the
    // 8 MiB hello in time, and the refusal became a time-out.
    engine::Timings timings = engine::GetTimings();
    timings.connectMs = 60000;
    engine::SetTimings(timings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPeer peer;
        peer.nonce = c.nonce;
        peer.width = c.width;
        peer.height = c.height;
        CRecorder recorder;
        engine::CStreamPlayer player(PlaybackOf(peer.Port()), &recorder);
        player.Start();
        ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.failures.empty() || recorder.opened > 0; },
                                     std::chrono::seconds(90)));
        player.Stop();
        EXPECT_EQ(recorder.opened, 0);
        ASSERT_EQ(recorder.failures.size(), 1u);
        EXPECT_EQ(recorder.failures[0].code, engine::Errors::kBadData.code);
        EXPECT_EQ(peer.opens > 0, c.openSent) << "the password proof went to a peer that no camera is";
    }
    // What a camera sends still opens, also without a size.
    for (const int side : {0, 1}) {
        CPeer peer;
        peer.width = side * 160;
        peer.height = side * 96;
        CRecorder recorder;
        engine::CStreamPlayer player(PlaybackOf(peer.Port()), &recorder);
        player.Start();
        ASSERT_TRUE(recorder.WaitFor([&] { return recorder.opened > 0 || !recorder.failures.empty(); },
                                     std::chrono::seconds(90)));
        player.Stop();
        EXPECT_EQ(recorder.opened, 1);
        EXPECT_EQ(recorder.openedWidth, side * 160);
    }
}

// The threads of this process by id, from /proc.
std::set<std::string> ThreadIds()
{
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename().string());
    return ids;
}

// At exit, after the players' own exit handling: every thread started since
// `s_before` has ended. The sanitizers' reports do not say so here (the
// AddressSanitizer build reports no threads at all; ThreadSanitizer only
// those that ended unjoined), so the exiting child checks it itself. A
// joined thread leaves the list a moment after its join; that moment is
// waited for, bounded.
std::set<std::string> s_before;
void NoThreadLeftAtExit()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::size_t left = 0;
    do {
        left = 0;
        for (const std::string& id : ThreadIds())
            left += s_before.count(id) == 0 ? 1 : 0;
        if (left == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    std::fprintf(stderr, "%zu stream threads still ran at exit\n", left);
    std::fflush(stderr);
    std::_Exit(4);
}

TEST_F(StreamPlayerTest, ExitingWhileStreamsStillOpenEndsCleanly)
{
    if (lwtest::ChildRole() == "exit while opening") {
        // A sanitizer's run-time may start a thread of its own with the
        // first thread: that one is not the players'.
        std::thread([] {}).join();
        s_before = ThreadIds();
        // Registered before the players' first start, so it runs after
        // their exit handling.
        std::atexit(NoThreadLeftAtExit);
        engine::Timings timings;
        timings.retryMs = 1;
        timings.connectMs = 2000;
        engine::SetTimings(timings);
        const int port = qEnvironmentVariableIntValue("LW_TEST_PEER_PORT");
        std::vector<std::unique_ptr<engine::CStreamPlayer>> players;
        for (int i = 0; i < 24; ++i) {
            engine::CStreamPlayer::Config config = PlaybackOf(static_cast<std::uint16_t>(port));
            config.mode = engine::CStreamPlayer::Mode::Live;
            players.push_back(std::make_unique<engine::CStreamPlayer>(config, nullptr));
            players.back()->Start();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        players.resize(12); // stopped, their threads still busy
        std::exit(0);       // half of them never stopped
    }
    // Peers that greet at once, then never answer: every stream sits between
    // the greeting and its answer, or tries again at once. They run here, so
    // every thread the child still has at its end is its players'.
    StandinNet::CFrameServer peer([](const std::shared_ptr<StandinNet::CFrameConnection>& connection) {
        lwmedia::Hello hello;
        hello.set_nonce("0123456789abcdef");
        StandinNet::SendMessage(*connection, hello);
    });
    ASSERT_TRUE(peer.Start());
    // The child leaves by exit() from inside a test, past the application's
    // own teardown: only its crash and its threads count, not what it did
    // not free.
    QProcessEnvironment env;
    env.insert(QStringLiteral("ASAN_OPTIONS"), qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
    env.insert(QStringLiteral("LW_TEST_PEER_PORT"), QString::number(peer.Port()));
    for (int run = 0; run < 8; ++run) {
        const std::unique_ptr<QProcess> child = lwtest::StartAsChild("exit while opening", env);
        ASSERT_TRUE(child->waitForFinished(30000));
        const QByteArray output = child->readAll();
        ASSERT_EQ(child->exitStatus(), QProcess::NormalExit) << "run " << run << ":\n" << output.toStdString();
        ASSERT_EQ(child->exitCode(), 0) << "run " << run << ":\n" << output.toStdString();
    }
}

// The packets' times of an MP4 file, in ms; empty when it cannot be read.
std::vector<std::int64_t> PacketTimes(const std::string& path)
{
    std::vector<std::int64_t> times;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) != 0)
        return times;
    if (avformat_find_stream_info(format, nullptr) >= 0 && format->nb_streams == 1) {
        const AVRational base = format->streams[0]->time_base;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            times.push_back(av_rescale_q(packet->pts, base, AVRational{1, 1000}));
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&format);
    return times;
}

TEST(Mp4WriterTest, AbsurdPictureTimesKeepTheFileInOrderAndShort)
{
    lwtest::TempProgramFolder home;
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(8, 160, 96, 4);
    const std::int64_t begin = 1700000000000;
    const std::int64_t times[] = {begin, LLONG_MAX, LLONG_MIN, begin + 40, begin - 5000,
                                  begin + 10LL * 3600 * 1000, LLONG_MIN + 1, begin + 120};
    for (const bool growing : {false, true}) {
        SCOPED_TRACE(growing ? "growing" : "whole");
        const std::string path = home.path() + (growing ? "record" : "clip.mp4");
        engine::CMp4Writer writer;
        engine::ErrorPair error;
        ASSERT_TRUE(writer.Open(path, 160, 96, error,
                                growing ? engine::CMp4Writer::Finish::Growing : engine::CMp4Writer::Finish::Whole));
        for (std::size_t i = 0; i < units.size(); ++i)
            ASSERT_TRUE(writer.Write(units[i].data, units[i].key, times[i], error));
        Mediafen::VideoFileInfo info;
        ASSERT_TRUE(writer.Close(&info));
        EXPECT_EQ(info.beginTime, begin / 1000);
        EXPECT_GE(info.endTime, info.beginTime);
        EXPECT_LE(info.endTime, info.beginTime + 1) << "a jump no camera makes went into the file";
        const std::vector<std::int64_t> packets = PacketTimes(path);
        ASSERT_EQ(packets.size(), units.size());
        for (std::size_t i = 1; i < packets.size(); ++i)
            EXPECT_GT(packets[i], packets[i - 1]);
        EXPECT_LT(packets.back() - packets.front(), 1000);
    }
}

// A grey 640x480 picture; null when none could be made.
engine::FramePtr GreyPicture()
{
    engine::FramePtr picture = engine::AllocFrame();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = 640;
    picture->height = 480;
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane)
        std::memset(picture->data[plane], 100, static_cast<std::size_t>(picture->linesize[plane]) *
                                                   static_cast<std::size_t>(plane ? 240 : 480));
    return picture;
}

// Writes clips and snapshots to the same two names for ever.
void WriteWholeFilesForEver(const std::string& folder)
{
    const std::vector<sitesim::EncodedUnit> units = FlatUnits(30, 320, 192, 10);
    engine::FramePtr picture = GreyPicture();
    if (!picture)
        std::_Exit(3);
    for (bool told = false;; told = true) {
        engine::CMp4Writer writer;
        engine::ErrorPair error;
        if (!writer.Open(folder + "clip.mp4", 320, 192, error))
            std::_Exit(3);
        for (std::size_t i = 0; i < units.size(); ++i)
            writer.Write(units[i].data, units[i].key, 1700000000000 + static_cast<std::int64_t>(i) * 40, error);
        writer.Close();
        engine::WriteJpeg(picture.get(), folder + "snapshot.jpg", error);
        if (!told)
            lwtest::ReportReady();
    }
}

TEST(Mp4WriterTest, AKilledClipOrSnapshotNeverLeavesAPartialFileAtItsName)
{
    if (lwtest::ChildRole() == "whole files") {
        WriteWholeFilesForEver(Plinth::FileUtil::GetCurExeDir());
        return;
    }
    lwtest::TempProgramFolder home;
    const std::string clip = home.path() + "clip.mp4";
    const std::string snapshot = home.path() + "snapshot.jpg";
    const int kills = lwtest::KillAtRandom("whole files", 8, std::chrono::milliseconds(60), [&](int kill) {
        bool sound = true;
        if (std::filesystem::exists(clip)) {
            const std::size_t packets = PacketTimes(clip).size();
            EXPECT_EQ(packets, 30u) << "a partial clip at kill " << kill;
            sound = sound && packets == 30u;
        }
        if (std::filesystem::exists(snapshot)) {
            const QImage image(QString::fromStdString(snapshot));
            EXPECT_EQ(image.size(), QSize(640, 480)) << "a partial snapshot at kill " << kill;
            sound = sound && image.size() == QSize(640, 480);
        }
        return sound;
    });
    EXPECT_EQ(kills, 8);
    // A clip writer's start clears the temporaries of writers that died.
    engine::CMp4Writer writer;
    engine::ErrorPair error;
    ASSERT_TRUE(writer.Open(home.path() + "next.mp4", 320, 192, error));
    writer.Discard();
    for (const auto& entry : std::filesystem::directory_iterator(home.path()))
        EXPECT_EQ(entry.path().string().find(".lwtmp-"), std::string::npos) << entry.path();
}

// The next snapshot or clip in a folder removes the half files killed runs
// left there, and nothing else.
TEST(Mp4WriterTest, TheNextSnapshotOrClipRemovesWhatKilledRunsLeftInItsFolder)
{
    const engine::FramePtr picture = GreyPicture();
    ASSERT_TRUE(picture);
    struct Case {
        const char* name;
        std::function<bool(const std::string& path)> write;
    };
    const Case cases[] = {
        {"snapshot.jpg",
         [&](const std::string& path) {
             engine::ErrorPair error;
             return engine::WriteJpeg(picture.get(), path, error);
         }},
        {"clip.mp4",
         [](const std::string& path) {
             engine::CMp4Writer writer;
             engine::ErrorPair error;
             const bool opened = writer.Open(path, 320, 192, error);
             writer.Discard();
             return opened;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::TempProgramFolder home;
        const std::string folder = home.path() + "Capture/";
        ASSERT_TRUE(Plinth::FileUtil::MakeFullPathDir(folder));
        const lwtest::PlantedTemporaries planted = lwtest::PlantTemporaries(folder, c.name);
        ASSERT_TRUE(c.write(folder + c.name));
        EXPECT_EQ(lwtest::TemporaryFaults(planted), std::vector<std::string>());
    }
}

// Writes ten pictures to a clip or recording at `path`.
bool WriteTenPictures(const std::string& path, engine::CMp4Writer::Finish finish, engine::CMp4Writer& writer)
{
    static const std::vector<sitesim::EncodedUnit> units = FlatUnits(10, 320, 192, 5);
    engine::ErrorPair error;
    if (!writer.Open(path, 320, 192, error, finish))
        return false;
    for (std::size_t i = 0; i < units.size(); ++i)
        writer.Write(units[i].data, units[i].key, 1700000000000 + static_cast<std::int64_t>(i) * 40, error);
    return true;
}

bool IsLink(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

// In a folder others may write into: a link planted at a snapshot's or
// clip's temporary name is never written through (another name is taken),
// and a link at a snapshot's, clip's or recording's own name is never
// replaced or followed.
TEST(Mp4WriterTest, APlantedLinkIsNeverWrittenThroughNorLeftAtTheName)
{
    const engine::FramePtr picture = GreyPicture();
    ASSERT_TRUE(picture);
    using Finish = engine::CMp4Writer::Finish;
    const auto video = [](Finish finish) {
        return [finish](const std::string& path) {
            engine::CMp4Writer writer;
            return WriteTenPictures(path, finish, writer) && writer.Close();
        };
    };
    struct Writer {
        const char* name;
        bool temporary;
        std::function<bool(const std::string&)> write;
        std::function<bool(const std::string&)> whole;
    };
    const auto tenPackets = [](const std::string& path) { return PacketTimes(path).size() == 10u; };
    const Writer writers[] = {
        {"snapshot.jpg", true,
         [&](const std::string& path) {
             engine::ErrorPair error;
             return engine::WriteJpeg(picture.get(), path, error);
         },
         [](const std::string& path) { return QImage(QString::fromStdString(path)).size() == QSize(640, 480); }},
        {"clip.mp4", true, video(Finish::Whole), tenPackets},
        {"camera_20240102030405", false, video(Finish::Growing), tenPackets},
    };
    for (const Writer& w : writers) {
        for (const bool atTemporary : {true, false}) {
            if (atTemporary && !w.temporary)
                continue;
            SCOPED_TRACE(std::string(w.name) + (atTemporary ? ": a link at the temporary" : ": a link at the name"));
            lwtest::TempProgramFolder home;
            const std::string outside = home.path() + "outside.txt";
            std::ofstream(outside) << "outside";
            const std::string path = home.path() + w.name;
            const std::string link = atTemporary ? Plinth::FileUtil::TemporaryPathFor(path) : path;
            ASSERT_EQ(0, ::symlink(outside.c_str(), link.c_str()));
            EXPECT_EQ(w.write(path), atTemporary);
            std::ifstream in(outside);
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "outside") << "written through";
            EXPECT_EQ(IsLink(path), !atTemporary);
            if (atTemporary)
                EXPECT_TRUE(w.whole(path));
            // Nothing of the writer's is left but the file.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()),
                                    std::filesystem::directory_iterator()),
                      atTemporary ? 3 : 2);
        }
    }
}

// A clip's temporary and a running recording are held while written, so
// that no other console's sweep or finisher takes them; free once closed.
TEST(Mp4WriterTest, AWriterHoldsItsFileUntilItIsClosed)
{
    for (const auto finish : {engine::CMp4Writer::Finish::Whole, engine::CMp4Writer::Finish::Growing}) {
        SCOPED_TRACE(finish == engine::CMp4Writer::Finish::Whole ? "clip" : "recording");
        lwtest::TempProgramFolder home;
        const std::string path = home.path() + "camera_20240102030405";
        engine::CMp4Writer writer;
        ASSERT_TRUE(WriteTenPictures(path, finish, writer));
        const std::string writing =
            finish == engine::CMp4Writer::Finish::Whole ? Plinth::FileUtil::TemporaryPathFor(path) : path;
        ASSERT_TRUE(std::filesystem::exists(writing));
        const int taken = Plinth::FileUtil::TakeUnheldFile(writing);
        EXPECT_EQ(taken, -1);
        if (taken >= 0)
            ::close(taken);
        ASSERT_TRUE(writer.Close());
        const int free = Plinth::FileUtil::TakeUnheldFile(path);
        EXPECT_GE(free, 0);
        ::close(free);
    }
}

TEST(Mp4WriterTest, AKilledRecordingStaysPlayableWithItsTimes)
{
    const std::string name = "camera_20240102030405";
    if (lwtest::ChildRole() == "recording") {
        const std::vector<sitesim::EncodedUnit> units = FlatUnits(400, 320, 192, 5);
        engine::CMp4Writer writer;
        engine::ErrorPair error;
        if (!writer.Open(Plinth::FileUtil::GetCurExeDir() + name, 320, 192, error,
                         engine::CMp4Writer::Finish::Growing))
            std::_Exit(3);
        for (std::size_t i = 0;; ++i) {
            writer.Write(units[i % units.size()].data, units[i % units.size()].key,
                         1700000000000 + static_cast<std::int64_t>(i) * 40, error);
            if (i == 12)
                lwtest::ReportReady(); // two fragments out
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    lwtest::TempProgramFolder home;
    const std::string path = home.path() + name;
    const int kills = lwtest::KillAtRandom("recording", 6, std::chrono::milliseconds(300), [&](int kill) {
        Mediafen::CPlayLocalFile player;
        const bool opened = player.StartPlayLocalFile(path, nullptr);
        EXPECT_TRUE(opened) << "the recording was lost at kill " << kill;
        if (!opened)
            return false;
        EXPECT_EQ(player.GetDecoderCompany(), 0);
        EXPECT_EQ(player.GetBegTime(), 1700000000);
        EXPECT_GE(player.GetEndTime(), player.GetBegTime());
        EXPECT_TRUE(player.SnapshotByCBFunc(home.path() + "first.jpg", 0));
        player.StopPlay();
        std::filesystem::remove(path);
        return !::testing::Test::HasFailure();
    });
    EXPECT_EQ(kills, 6);
}

} // namespace
