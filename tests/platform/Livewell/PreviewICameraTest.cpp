// The live view against the simulated site: real H.264 from its devices and
// stream media servers, decoded and painted into plain widgets.
#include "MediaTestSite.h"

#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/PlayLocalFile.h>
#include <Plinth/Error.h>
#include <sitesim/devices/DeviceSimulator.h>

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include "lwmedia.pb.h"

#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using lwtest::Collector;
using lwtest::MediaTestSite;
using Livewell::PreviewNotify;

// Records every notification in a Collector, so a test can wait for a given kind or check the
// order in which kinds arrived.
class Observer : public Livewell::CPreviewObserver {
public:
    void OnPreviewNotify(const PreviewNotify& notify) override { notes.Add(notify); }
    // Blocks until a notification of this kind has been recorded (10 seconds by default) and
    // copies it into found when one is given. It returns false when the time runs out.
    bool WaitKind(int kind, PreviewNotify* found = nullptr, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return notes.WaitFor([kind](const PreviewNotify& n) { return n.kind == kind; }, timeout, found);
    }
    // Lists the recorded kinds in arrival order.
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (const PreviewNotify& n : notes.Records())
            kinds.push_back(n.kind);
        return kinds;
    }
    Collector<PreviewNotify> notes;
};

// Whether the widget shows something else than black.
bool ShowsPicture(QWidget& widget)
{
    // Samples every seventh pixel in both directions and returns true on the first sample with a
    // gray above 40. A 320×180 widget gives 46×26 = 1196 samples, so an all-dark picture fails.
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (qGray(image.pixel(x, y)) > 40)
                return true;
    return false;
}

// Cuts a rectangle out of an image so that one area can be compared across two grabs.
QImage Region(const QImage& image, const QRect& rect)
{
    return image.copy(rect);
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 180);
        window.show();
        // Registered before any start, so the first notifications of a preview reach the observer.
        preview.RegisterObserver(&observer);
    }
    void TearDown() override
    {
        // Stops first, then unregisters synchronously, so no notification is delivered once the
        // observer is destroyed.
        preview.StopPreview();
        preview.SyncUnregisterObserver(&observer);
    }
    // Starts camera 1's third stream and waits for its first picture.
    void StartCamera(int cameraId = 1, unsigned index = static_cast<unsigned>(-1))
    {
        ASSERT_TRUE(preview.SetParam(site.Camera(cameraId)));
        // With the default index of -1, the live request goes through the camera's area stream
        // media server, whose peer name the first test checks. Index 0 goes straight to the
        // encoding device, as the second test shows.
        ASSERT_TRUE(preview.StartPreview(&window, Livewell::ThirdStream, index));
        ASSERT_TRUE(observer.WaitKind(Livewell::kFirstPicture));
    }

    MediaTestSite site;
    QWidget window;
    Observer observer;
    // Declared last, so it is destroyed before the observer, window and site it refers to.
    Livewell::CPreviewICamera preview;
};

TEST_F(PreviewTest, ShowsTheCameraLiveThroughItsAreasStreamMediaServerWithAMovingClock)
{
    StartCamera();
    // Started, size known, first picture: in this order, nothing before.
    const std::vector<int> kinds = observer.Kinds();
    ASSERT_GE(kinds.size(), 3u);
    // The first three notifications must be started, picture size and first picture, in that
    // order, with nothing before them.
    EXPECT_EQ((std::vector<int>{kinds.begin(), kinds.begin() + 3}),
              (std::vector<int>{Livewell::kPreviewStarted, Livewell::kPictureSize, Livewell::kFirstPicture}));
    PreviewNotify started = observer.notes.Records().front();
    EXPECT_EQ(started.cameraId, 1);
    // The started notification carries the camera id and the cms id of the preview.
    EXPECT_EQ(started.cmsId, 1);

    unsigned width = 0;
    unsigned height = 0;
    ASSERT_TRUE(preview.GetPictureSize(width, height));
    // The reported size is that of the simulated stream, 320×180, not that of the window.
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 180u);
    EXPECT_EQ(preview.GetLastStreamTypeOfRealStream(), Livewell::ThirdStream);
    EXPECT_GT(preview.GetPlayPort(), 0);
    EXPECT_EQ(preview.GetPreviewCamera(), site.Camera(1));

    // Painted by the library only while library drawing is on.
    EXPECT_FALSE(Mediafen::IsLibraryDrawing(&window));
    // Until this call the library paints nothing into the widget, so ShowsPicture would stay
    // false.
    Mediafen::SetLibraryDrawing(&window, true);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ShowsPicture(window); }));
    const QImage first = window.grab().toImage();
    lwtest::SaveScreenshot(&window, QStringLiteral("Livewell_live_third_stream"));
    // The clock at the bottom left moves on.
    const QRect clock(0, 150, 200, 30);
    // Compares the bottom 30 rows of fresh grabs with the first grab for up to 5 seconds. A change
    // proves that frames keep arriving, not just one still picture.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Region(window.grab().toImage(), clock) != Region(first, clock); },
                                  std::chrono::seconds(5)));

    const std::vector<sitesim::MediaRequest> live = site.Requests("live");
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.back().peer, "stream-media-server");
    EXPECT_EQ(live.back().cameraId, 1);
    EXPECT_EQ(live.back().streamType, 2);
    EXPECT_EQ(live.back().outcome, "ok");

    EXPECT_TRUE(preview.StopPreview());
    EXPECT_TRUE(observer.WaitKind(Livewell::kPreviewStopped));
    EXPECT_FALSE(preview.IsPreview());
    // After a stop, the preview reports no play port (-1) and is no longer previewing.
    EXPECT_EQ(preview.GetPlayPort(), -1);
}

TEST_F(PreviewTest, WatchersOfOneCameraAndStreamShareOneEncoder)
{
    QWidget second;
    second.resize(160, 90);
    Livewell::CPreviewICamera other;
    Observer otherObserver;
    other.RegisterObserver(&otherObserver);
    ASSERT_TRUE(other.SetParam(site.Camera(1)));
    StartCamera();
    // The second straight from the device: another peer, the same encoder.
    const unsigned none = 0;
    // The second view uses index 0, so it reaches the encoding device directly and not through the
    // stream media server.
    ASSERT_TRUE(other.StartPreview(&second, Livewell::ThirdStream, none));
    ASSERT_TRUE(otherObserver.WaitKind(Livewell::kFirstPicture));
    // Both views of camera 1's third stream must share a single encoder in the hub, which counts
    // them as 2 watchers.
    EXPECT_EQ(site.Hub().LiveEncoderCount(), 1);
    EXPECT_EQ(site.Hub().LiveWatchers(1, 2), 2);
    EXPECT_EQ(site.Requests("live").back().peer, "encoding-device");
    other.StopPreview();
    other.SyncUnregisterObserver(&otherObserver);
    // The hub drops the second watcher asynchronously, so this waits for the count to return to 1.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return site.Hub().LiveWatchers(1, 2) == 1; }));
}

TEST_F(PreviewTest, DrawCallbackRunsOnTheLibraryThreadWithAWindowSizedPainter)
{
    // The draw lambda captures nothing, so it reports through statics. They are atomics because
    // the calls come from the library's thread.
    static std::atomic<int> calls{0};
    static std::atomic<bool> onGuiThread{false};
    static std::atomic<int> deviceWidth{0};
    static std::atomic<int> deviceHeight{0};
    static std::atomic<std::intptr_t> userSeen{0};
    // Reset because statics outlive a single run of the test.
    calls = 0;
    const auto draw = [](long, QPainter* painter, std::intptr_t user) {
        // Latches true if any single call ran on the GUI thread.
        onGuiThread = onGuiThread || QThread::currentThread() == QCoreApplication::instance()->thread();
        deviceWidth = painter->device()->width();
        deviceHeight = painter->device()->height();
        userSeen = user;
        painter->fillRect(QRect(10, 10, 20, 20), Qt::red);
        ++calls;
    };
    window.resize(200, 100);
    // Lets the resize take effect before the stream starts, so the painter's device measures
    // 200×100.
    lwtest::ProcessQtEvents();
    StartCamera();
    // 77 is the user value that every callback invocation must receive back.
    ASSERT_TRUE(preview.RegisterDrawFun(draw, 77));
    Mediafen::SetLibraryDrawing(&window, true);
    ASSERT_TRUE(lwtest::WaitUntil([] { return calls > 3; }));
    EXPECT_FALSE(onGuiThread);
    EXPECT_EQ(deviceWidth, 200);
    EXPECT_EQ(deviceHeight, 100);
    EXPECT_EQ(userSeen, 77);
    // What it drew is in the window.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return window.grab().toImage().pixel(20, 20) == qRgb(255, 0, 0); }));

    // Unregistered: no call after it returned.
    ASSERT_TRUE(preview.RegisterDrawFun(nullptr, 0));
    // Once the callback is unregistered, 300 ms of event processing must not add a single call.
    const int after = calls;
    lwtest::ProcessQtEvents(300);
    EXPECT_EQ(calls, after);
}

// Pairs a hub fault with the notification kind it must cause and the (module, code) error pair
// that notification must carry.
struct FaultCase {
    const char* name;
    sitesim::MediaFault fault;
    int kind;
    int module;
    int code;
};

TEST_F(PreviewTest, FaultsGiveTheirKindAndPairAndTheViewReconnectsWhenTheyClear)
{
    // A closed or silent stream leads to reconnecting with (1, 9) or (1, 10). An ended stream
    // reports connection stopped with the pair the fault itself supplies. In all three cases,
    // clearing the fault must bring kReconnected.
    const FaultCase cases[] = {
        {"closed", sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopClosed), Livewell::kReconnecting, 1, 9},
        {"silent", sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopSilent), Livewell::kReconnecting, 1, 10},
        {"ended", sitesim::MediaFault::End(1, 47), Livewell::kConnectionStopped, 1, 47},
    };
    StartCamera();
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so WaitKind cannot match a notification left over from the
        // previous case.
        observer.notes.Clear();
        site.Hub().SetFault(1, c.fault);
        PreviewNotify failed;
        ASSERT_TRUE(observer.WaitKind(c.kind, &failed));
        EXPECT_EQ(failed.errorModule, c.module);
        EXPECT_EQ(failed.errorCode, c.code);
        site.Hub().SetFault(1, sitesim::MediaFault());
        EXPECT_TRUE(observer.WaitKind(Livewell::kReconnected));
        EXPECT_TRUE(preview.IsPreview());
    }
}

TEST_F(PreviewTest, RefusedLogInAndAMissingPeerAreRetriedUntilTheyWork)
{
    // The device refuses the login from the start. This is reported as reconnecting with (1, 1),
    // and the preview keeps retrying until the fault is cleared.
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::RefuseLogin));
    ASSERT_TRUE(preview.SetParam(site.Camera(1)));
    ASSERT_TRUE(preview.StartPreview(&window, Livewell::ThirdStream, static_cast<unsigned>(-1)));
    PreviewNotify refused;
    ASSERT_TRUE(observer.WaitKind(Livewell::kReconnecting, &refused));
    EXPECT_EQ(refused.errorModule, 1);
    EXPECT_EQ(refused.errorCode, 1);
    site.Hub().ClearFaults();
    EXPECT_TRUE(observer.WaitKind(Livewell::kFirstPicture));
}

TEST_F(PreviewTest, CorruptPacketsAndASlowPeerNeverStallTheWindow)
{
    StartCamera();
    Mediafen::SetLibraryDrawing(&window, true);
    // The GUI loop keeps turning while the stream misbehaves.
    for (const sitesim::MediaFault& fault :
         {sitesim::MediaFault::Make(sitesim::MediaFault::Kind::CorruptPackets),
          sitesim::MediaFault::Slow(std::chrono::milliseconds(150))}) {
        site.Hub().SetFault(1, fault);
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        // A 10 ms timer over 800 ms can tick about 80 times. More than 20 ticks shows the GUI loop
        // was not blocked while the fault lasted.
        timer.start(10);
        lwtest::ProcessQtEvents(800);
        timer.stop();
        EXPECT_GT(ticks, 20);
        EXPECT_TRUE(ShowsPicture(window)); // the last good picture stays
        site.Hub().ClearFaults();
    }
    // Clean pictures come again.
    const QImage before = window.grab().toImage();
    // The picture must change again once the faults are cleared.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return window.grab().toImage() != before; }));
}

TEST_F(PreviewTest, SnapshotAndRecordingAreRealFilesInTheSavedFolders)
{
    StartCamera();
    ASSERT_TRUE(preview.Snapshot());
    std::string picture;
    ASSERT_TRUE(preview.GetLastSnapshotPath(picture));
    // rfind with a start position of 0 matches only at the start, so this is a prefix test on the
    // snapshot's path.
    EXPECT_EQ(picture.rfind(site.Folder() + "pictures/", 0), 0u) << picture;
    const QImage shot(QString::fromStdString(picture));
    EXPECT_EQ(shot.size(), QSize(320, 180)); // the picture's own size, not the window's

    ASSERT_TRUE(preview.StartRecord());
    ASSERT_TRUE(observer.WaitKind(Livewell::kRecordStarted));
    EXPECT_TRUE(preview.IsRecord());
    // A second StartRecord while already recording still returns true.
    EXPECT_TRUE(preview.StartRecord()); // already recording
    lwtest::ProcessQtEvents(2500);
    ASSERT_TRUE(preview.StopRecord());
    PreviewNotify finished;
    ASSERT_TRUE(observer.WaitKind(Livewell::kRecordFileFinished, &finished));
    EXPECT_TRUE(observer.WaitKind(Livewell::kRecordStopped));
    // The finished-file notification carries the path of the recording in text. The checks require
    // it to lie under "videos/", have no extension and contain an underscore.
    const std::string& file = finished.text;
    EXPECT_EQ(file.rfind(site.Folder() + "videos/", 0), 0u) << file;
    EXPECT_EQ(std::filesystem::path(file).extension(), "");
    EXPECT_NE(std::filesystem::path(file).filename().string().find('_'), std::string::npos);

    // Read back: the file carries its times; its first picture is real.
    Mediafen::CPlayLocalFile player;
    // Plays the recording back and requires begin and end times at least one apart, plus a first
    // picture of the stream's own 320×180 size.
    ASSERT_TRUE(player.StartPlayLocalFile(file, nullptr));
    EXPECT_EQ(player.GetDecoderCompany(), 0);
    EXPECT_GT(player.GetBegTime(), 0);
    EXPECT_GE(player.GetEndTime(), player.GetBegTime() + 1);
    const std::string first = site.Folder() + "first.jpg";
    ASSERT_TRUE(player.SnapshotByCBFunc(first, 0));
    EXPECT_EQ(QImage(QString::fromStdString(first)).size(), QSize(320, 180));
    EXPECT_GE(player.GetOSDTime(), player.GetBegTime());
    player.StopPlay();
}

TEST_F(PreviewTest, RefusesAtOnceOnlyWhatItKnowsWithoutTheNetwork)
{
    Plinth::Error::ClearLastError();
    // No camera has been set yet, so the call fails at once with (1, 17).
    EXPECT_FALSE(preview.StartPreview(&window, Livewell::ThirdStream, static_cast<unsigned>(-1))); // no camera
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 17}));
    ASSERT_TRUE(preview.SetParam(site.Camera(1)));
    EXPECT_FALSE(preview.StartPreview(nullptr, Livewell::ThirdStream, static_cast<unsigned>(-1)));
    // There is no stream media server of index 99, so the call fails with (3, 80).
    EXPECT_FALSE(preview.StartPreview(&window, Livewell::ThirdStream, 99)); // no such stream media server
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{3, 80}));

    // A peer that does not answer: accepted now, reported later.
    site.Site().Devices()->Stop();
    // With every device stopped, the start is still accepted. The failure arrives later as
    // reconnecting with (1, 7).
    EXPECT_TRUE(preview.StartPreview(&window, Livewell::ThirdStream, 0));
    PreviewNotify failed;
    ASSERT_TRUE(observer.WaitKind(Livewell::kReconnecting, &failed));
    EXPECT_EQ(failed.errorModule, 1);
    EXPECT_EQ(failed.errorCode, 7);

    // Display regions: fractions only.
    EXPECT_FALSE(preview.SetDisplayRegion(0.5f, 0.5f, 1.5f, 1.0f));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 17}));
    // A region whose first value exceeds its third is refused, as is one containing a value above
    // 1. All -1 and all 0 are accepted.
    EXPECT_FALSE(preview.SetDisplayRegion(0.6f, 0.0f, 0.4f, 1.0f));
    EXPECT_TRUE(preview.SetDisplayRegion(-1, -1, -1, -1));
    EXPECT_TRUE(preview.SetDisplayRegion(0, 0, 0, 0));
    EXPECT_TRUE(preview.SetDisplayRegion(0.25f, 0.25f, 0.75f, 0.75f));
}

TEST_F(PreviewTest, SoundIsAStateWithItsKinds)
{
    // Sound cannot be opened before a preview has started.
    EXPECT_FALSE(preview.OpenSound());
    StartCamera();
    EXPECT_TRUE(preview.OpenSound());
    EXPECT_TRUE(preview.IsOpenSound());
    EXPECT_TRUE(observer.WaitKind(Livewell::kSoundOpened));
    EXPECT_TRUE(preview.SetVolume(1234));
    EXPECT_EQ(preview.GetVolume(), 1234);
    EXPECT_TRUE(preview.CloseSound());
    // Closing a sound that is already closed returns false.
    EXPECT_FALSE(preview.CloseSound());
    EXPECT_TRUE(observer.WaitKind(Livewell::kSoundClosed));
}

TEST_F(PreviewTest, ANotificationStormEndsWithSyncUnregisterObserver)
{
    // Notifications pour in on the library's thread while the observer
    // leaves; none reaches it after SyncUnregisterObserver returned.
    struct Counting : Livewell::CPreviewObserver {
        std::atomic<bool> gone{false};
        std::atomic<int> late{0};
        std::atomic<int> calls{0};
        void OnPreviewNotify(const PreviewNotify&) override
        {
            if (gone)
                ++late;
            ++calls;
            // The sleep slows each call, so notifications are still queued when the observer
            // leaves.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    StartCamera();
    auto counting = std::make_unique<Counting>();
    preview.RegisterObserver(counting.get());
    // 200 open/close pairs flood the observers with notifications.
    for (int i = 0; i < 200; ++i) {
        preview.OpenSound();
        preview.CloseSound();
    }
    ASSERT_TRUE(lwtest::WaitUntil([&] { return counting->calls > 10; }));
    preview.SyncUnregisterObserver(counting.get());
    // Set only after SyncUnregisterObserver has returned, so any later call is counted as late.
    counting->gone = true;
    for (int i = 0; i < 50; ++i) {
        preview.OpenSound();
        preview.CloseSound();
    }
    lwtest::ProcessQtEvents(200);
    EXPECT_EQ(counting->late, 0);
    // The observer is deleted while the preview is still running.
    counting.reset();
}

TEST_F(PreviewTest, AWindowDestroyedWhileFramesArriveIsNeverTouched)
{
    auto doomed = std::make_unique<QWidget>();
    doomed->resize(160, 90);
    doomed->show();
    ASSERT_TRUE(preview.SetParam(site.Camera(2)));
    ASSERT_TRUE(preview.StartPreview(doomed.get(), Livewell::ThirdStream, static_cast<unsigned>(-1)));
    Mediafen::SetLibraryDrawing(doomed.get(), true);
    ASSERT_TRUE(observer.WaitKind(Livewell::kFirstPicture));
    // The window is destroyed while the preview keeps running and frames keep arriving for it.
    doomed.reset();
    lwtest::ProcessQtEvents(500); // frames keep coming; nothing paints a dead window
    EXPECT_TRUE(preview.IsPreview());
}

// Each switch restarts the stream while the old one's thread still takes
// pictures: what was told carries over (one first picture), nothing races.
TEST_F(PreviewTest, SwitchingTheStreamTypeWhilePicturesArriveTellsOnlyTheNewSize)
{
    StartCamera();
    for (const Livewell::StreamType type :
         {Livewell::SubStream, Livewell::ThirdStream, Livewell::SubStream, Livewell::ThirdStream}) {
        observer.notes.Clear();
        // After each switch the new picture size must be told again, but no second first-picture
        // notification may appear.
        ASSERT_TRUE(preview.SetStreamType(type));
        ASSERT_TRUE(observer.WaitKind(Livewell::kPictureSize));
        const std::vector<int> kinds = observer.Kinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Livewell::kFirstPicture), 0);
    }
}

TEST_F(PreviewTest, AFrameOverTheLimitEndsTheStreamWithItsPair)
{
    // A device that accepts, then announces a frame of 9 MiB.
    StandinNet::CFrameServer device([](const std::shared_ptr<StandinNet::CFrameConnection>& connection) {
        lwmedia::Hello hello;
        // The fake device sends its hello, reads one request and answers it with ok. It then
        // raises its own frame limit to 16 MiB so that it can send a 9 MiB frame.
        hello.set_nonce("0123456789abcdef");
        StandinNet::SendMessage(*connection, hello);
        lwmedia::ClientMessage request;
        if (StandinNet::ReceiveMessage(*connection, request, 5000) != StandinNet::EResult::Ok)
            return;
        lwmedia::ServerMessage reply;
        reply.mutable_open_reply()->set_ok(true);
        StandinNet::SendMessage(*connection, reply);
        connection->SetMaxFrameSize(16u * 1024u * 1024u);
        connection->SendFrame(std::string(9u * 1024u * 1024u, '\0'));
        std::string ignored;
        connection->ReceiveFrame(ignored, 5000);
    });
    ASSERT_TRUE(device.Start());
    // The site description holds one encoder on the fake device's port and one camera on that
    // encoder.
    sitesim::SiteDescription description;
    sitesim::SiteEncodeDevice encoder;
    encoder.id = 1;
    encoder.port = device.Port();
    encoder.password = "x";
    description.encodeDevices.push_back(encoder);
    sitesim::SiteCamera camera;
    camera.id = 1;
    camera.deviceId = 1;
    description.cameras.push_back(camera);
    sitesim::CSiteTessel tessel(description);
    ASSERT_TRUE(preview.SetParam(tessel.Camera(1)));
    ASSERT_TRUE(preview.StartPreview(&window, Livewell::ThirdStream, 0));
    PreviewNotify failed;
    ASSERT_TRUE(observer.WaitKind(Livewell::kReconnecting, &failed));
    EXPECT_EQ(failed.errorModule, 1);
    // The oversized frame must surface as reconnecting with the pair (1, 11).
    EXPECT_EQ(failed.errorCode, 11);
    preview.StopPreview();
    device.Stop();
}

} // namespace
