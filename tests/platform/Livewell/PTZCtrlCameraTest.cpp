// Pan, tilt and zoom of the test site's cameras through the device's PTZ
// session: the head moves at speed until stopped and steers the live
// picture; presets, patrols, the pattern, the lock and the faults.
#include "MediaTestSite.h"

#include <Livewell/PTZCtrlCamera.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/engine/CameraSource.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Mediafen/engine/Wire.h>
#include <Plinth/Error.h>
#include <StandinNet/FrameConnection.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <tessel/ICamera.h>

#include "lwmedia.pb.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>

namespace {

using lwtest::MediaTestSite;
using lwtest::WaitUntil;

class PTZCtrlCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ptz.SetStream(site.Camera(1)));
        ASSERT_TRUE(WaitUntil([&] { return ptz.GetVAGServerHandle() != -1; }));
    }
    sitesim::PtzView View() { return site.Hub().PtzViewOf(1); }
    std::vector<sitesim::PtzRecord> Records(const std::string& op)
    {
        std::vector<sitesim::PtzRecord> found;
        for (const sitesim::PtzRecord& record : site.Hub().PtzRecords())
            if (record.op == op)
                found.push_back(record);
        return found;
    }
    // The pair of the last refusal on this thread.
    static std::pair<int, int> LastError()
    {
        const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
        return {error.module, error.code};
    }

    MediaTestSite site;
    Livewell::CPTZCtrlCamera ptz;
};

TEST_F(PTZCtrlCameraTest, DirectionsMoveTheHeadUntilStoppedAndZoomStaysInItsRange)
{
    struct Row {
        unsigned command;
        int dx, dy; // expected sign of the move
    };
    const Row rows[] = {{24, 1, 0}, {23, -1, 0}, {22, 0, 1}, {21, 0, -1}, {28, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const sitesim::PtzView before = View();
        ASSERT_TRUE(ptz.Control(row.command, false, 7));
        ASSERT_TRUE(WaitUntil([&] {
            const sitesim::PtzView now = View();
            const double dx = now.x - before.x - std::round(now.x - before.x); // x wraps at 1
            return (row.dx == 0 || dx * row.dx > 0.005) &&
                   (row.dy == 0 || (now.y - before.y) * row.dy > 0.005);
        }));
        ASSERT_TRUE(ptz.Control(row.command, true, 7));
        const sitesim::PtzView stopped = View();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_DOUBLE_EQ(View().x, stopped.x);
        EXPECT_DOUBLE_EQ(View().y, stopped.y);
    }
    ASSERT_TRUE(ptz.Control(11, false, 7));
    ASSERT_TRUE(WaitUntil([&] { return View().zoom > 1.3; }));
    ASSERT_TRUE(ptz.Control(11, true, 7));
    ASSERT_TRUE(ptz.ResetLens());
    EXPECT_DOUBLE_EQ(View().zoom, 1.0);
    EXPECT_EQ(Records("control").size(), 2u * (sizeof rows / sizeof rows[0]) + 2u);
}

TEST_F(PTZCtrlCameraTest, TheLivePictureFollowsTheHead)
{
    QWidget window;
    window.resize(320, 180);
    Mediafen::SetLibraryDrawing(&window, true);
    window.show();
    Livewell::CPreviewICamera preview;
    ASSERT_TRUE(preview.SetParam(site.Camera(1)));
    ASSERT_TRUE(preview.StartPreview(&window, Livewell::ThirdStream, static_cast<unsigned>(-1)));
    // A frame taken with a zoomed view differs from one without, beyond the clock and the bar.
    const auto lit = [&] {
        const QImage image = window.grab().toImage();
        return qGray(image.pixel(160, 90)) > 20 || qGray(image.pixel(80, 60)) > 20;
    };
    ASSERT_TRUE(WaitUntil(lit));
    const QImage before = lwtest::GrabScreenshot(&window, "ptz_live_before");
    // Each picture the library gets is painted: a few of them after the
    // move, the device has encoded the zoomed view.
    struct PaintCounter : QObject {
        std::atomic<int> paints{0};
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    VNS_POINT_FRAME frame{64, 64, 128, 128, 0};
    ASSERT_TRUE(ptz.SelZoomIn(&frame));
    EXPECT_NEAR(View().zoom, 255.0 / 64.0, 0.01);
    ASSERT_TRUE(WaitUntil([&] { return counter.paints >= 6; }));
    window.removeEventFilter(&counter);
    const QImage after = lwtest::GrabScreenshot(&window, "ptz_live_after_3d_positioning");
    int differing = 0;
    for (int y = 40; y < 140; y += 4)
        for (int x = 0; x < 300; x += 4)
            differing += std::abs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 24 ? 1 : 0;
    EXPECT_GT(differing, 200);
    preview.StopPreview();
}

TEST_F(PTZCtrlCameraTest, PresetsPatrolsAndThePatternMoveTheHeadAndThePatrolBlockHasItsLayout)
{
    ASSERT_TRUE(ptz.Preset(8, 3)); // here
    ASSERT_TRUE(ptz.ManualTrack(0.9f, 0.5f));
    const double moved = View().x;
    ASSERT_TRUE(ptz.Preset(8, 7));
    ASSERT_TRUE(ptz.Preset(39, 3));
    EXPECT_NE(View().x, moved);
    EXPECT_FALSE(ptz.Preset(39, 9)); // never set
    EXPECT_EQ(LastError(), std::make_pair(1, 17));
    EXPECT_FALSE(ptz.Preset(8, 257));

    // Points 1 and 2 of patrol 5, then the block as the device hands it.
    for (auto [point, preset, dwell, speed] : {std::make_tuple(1, 3, 2, 30), std::make_tuple(2, 7, 4, 40)}) {
        ASSERT_TRUE(ptz.Cruise(30, 5, static_cast<unsigned char>(point), static_cast<unsigned short>(preset)));
        ASSERT_TRUE(ptz.Cruise(31, 5, static_cast<unsigned char>(point), static_cast<unsigned short>(dwell)));
        ASSERT_TRUE(ptz.Cruise(32, 5, static_cast<unsigned char>(point), static_cast<unsigned short>(speed)));
    }
    EXPECT_FALSE(ptz.Cruise(31, 5, 1, 31)); // dwell past 30
    VNS_CRUISEPOINT block;
    std::memset(&block, 0xee, sizeof block);
    ASSERT_TRUE(ptz.GetCruise(block, 5));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
    const auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(u16(4), 3);
    EXPECT_EQ(u16(6), 2);
    EXPECT_EQ(bytes[8], 30);
    EXPECT_EQ(u16(16), 7);
    EXPECT_EQ(u16(18), 4);
    EXPECT_EQ(bytes[20], 40);
    EXPECT_EQ(u16(28), 0); // the list ends

    ASSERT_TRUE(ptz.Cruise(37, 5, 0, 0));
    EXPECT_TRUE(View().patrolRunning);
    ASSERT_TRUE(ptz.Control(24, false, 4)); // a move ends the patrol
    EXPECT_FALSE(View().patrolRunning);
    ASSERT_TRUE(ptz.Control(24, true, 4));
    ASSERT_TRUE(ptz.Cruise(33, 5, 1, 1));
    EXPECT_EQ(site.Hub().PtzPatrol(1, 5).size(), 1u);

    ASSERT_TRUE(ptz.Track(34));
    EXPECT_TRUE(View().patternRecording);
    ASSERT_TRUE(ptz.Track(35));
    ASSERT_TRUE(ptz.Track(36));
    EXPECT_TRUE(View().patternRunning);
    ASSERT_TRUE(ptz.Track(44));
    EXPECT_FALSE(View().patternRunning);
    for (unsigned command : {2u, 3u})
        ASSERT_TRUE(ptz.Control(command, false, 4));
    EXPECT_TRUE(View().light);
    EXPECT_TRUE(View().wiper);
}

// A second client's session to camera 1's device, outside this process's shared one.
std::shared_ptr<StandinNet::CFrameConnection> OtherSession(tessel::ICamera* camera)
{
    Mediafen::engine::MediaEndpoint endpoint;
    if (!Mediafen::engine::DeviceEndpoint(camera, endpoint))
        return nullptr;
    lwmedia::ClientMessage open;
    open.mutable_ptz()->set_op(lwmedia::PtzRequest::OPEN);
    open.mutable_ptz()->mutable_locator()->set_channel(camera->GetChannelNo());
    lwmedia::ServerMessage reply;
    Mediafen::engine::ErrorPair error;
    return Mediafen::engine::Exchange(endpoint, open, reply, 3000, error);
}

TEST_F(PTZCtrlCameraTest, TheLockIsHeldByTheSessionWithACountdownAndRefusesOthers)
{
    Livewell::PTZLockStatus status;
    ASSERT_TRUE(ptz.GetPTZLockStatus(status));
    EXPECT_FALSE(status.bLocked);
    ASSERT_TRUE(ptz.PTZLock(300));
    ASSERT_TRUE(ptz.GetPTZLockStatus(status));
    EXPECT_TRUE(status.bLocked);
    EXPECT_TRUE(status.bLockedBySelf);
    EXPECT_GE(status.iRemainTime, 299);
    EXPECT_LE(status.iRemainTime, 300);

    // Another object of this process shares the session and its lock.
    Livewell::CPTZCtrlCamera second;
    ASSERT_TRUE(second.SetStream(site.Camera(1)));
    EXPECT_TRUE(second.Control(24, false, 3));
    EXPECT_TRUE(second.Control(24, true, 3));

    // Another client is refused until the lock ends.
    auto other = OtherSession(site.Camera(1));
    ASSERT_TRUE(other);
    lwmedia::ClientMessage move;
    move.mutable_ptz()->set_op(lwmedia::PtzRequest::CONTROL);
    move.mutable_ptz()->set_command(24);
    move.mutable_ptz()->set_sequence(1);
    ASSERT_EQ(StandinNet::SendMessage(*other, move), StandinNet::EResult::Ok);
    lwmedia::ServerMessage answer;
    ASSERT_EQ(StandinNet::ReceiveMessage(*other, answer, 3000), StandinNet::EResult::Ok);
    EXPECT_FALSE(answer.ptz_reply().ok());
    EXPECT_EQ(answer.ptz_reply().error().code(), 36);
    EXPECT_EQ(Records("control").back().outcome, "locked");

    ASSERT_TRUE(ptz.PTZUnLock());
    ASSERT_TRUE(ptz.GetPTZLockStatus(status));
    EXPECT_FALSE(status.bLocked);
    EXPECT_EQ(status.iRemainTime, 0);
}

TEST_F(PTZCtrlCameraTest, FaultsRefuseWithTheirPairWithinTheConnectTime)
{
    site.Hub().SetPtzFault(1, sitesim::PtzFault::Refusal(1, 23));
    EXPECT_FALSE(ptz.Control(21, false, 4));
    EXPECT_EQ(LastError(), std::make_pair(1, 23));
    Livewell::PTZLockStatus status;
    EXPECT_TRUE(ptz.GetPTZLockStatus(status)); // reads still answer

    Mediafen::engine::Timings timings = Mediafen::engine::GetTimings();
    Mediafen::engine::Timings quick = timings;
    quick.connectMs = 200;
    Mediafen::engine::SetTimings(quick);
    // The device holds its answer: the command ends by its own time-out
    // while the answer is still held. The hold lets it go after ten connect
    // times, so a command that waits longer gets it and succeeds.
    const auto hold = std::make_shared<sitesim::CAnswerHold>(std::chrono::milliseconds(10 * quick.connectMs));
    hold->Close();
    site.Hub().SetPtzFault(1, sitesim::PtzFault::Held(hold));
    EXPECT_FALSE(ptz.Control(21, false, 4));
    EXPECT_EQ(LastError(), std::make_pair(1, 10));
    EXPECT_EQ(1, hold->Held()) << "the command waited for the device's answer";
    hold->Open();
    EXPECT_FALSE(hold->Overran());
    Mediafen::engine::SetTimings(timings);
    site.Hub().SetPtzFault(1, sitesim::PtzFault());

    // Offline: the session closes, the handle goes, commands fail at once;
    // back online the session opens again by itself.
    site.Hub().SetPtzOffline(1, true);
    ASSERT_TRUE(WaitUntil([&] { return ptz.GetVAGServerHandle() == -1; }));
    EXPECT_FALSE(ptz.Control(21, false, 4));
    EXPECT_EQ(LastError(), std::make_pair(1, 7));
    site.Hub().SetPtzOffline(1, false);
    ASSERT_TRUE(WaitUntil([&] { return ptz.GetVAGServerHandle() != -1; }));
    EXPECT_TRUE(ptz.Control(21, true, 4));

    Livewell::CPTZCtrlCamera unbound;
    EXPECT_EQ(unbound.GetVAGServerHandle(), -1);
    EXPECT_FALSE(unbound.FocusOnePush());
    EXPECT_EQ(LastError(), std::make_pair(1, 17));
    EXPECT_FALSE(ptz.ManualTrack(1.5f, 0.5f));
}

} // namespace

namespace {

// The device SDK's work-state read of the test site's encoder: channel
// states where the channel number puts them, links following live watchers.
TEST(DeviceWorkStateTest, ChannelStatesComeFromTheSiteAndLinksFollowTheLiveWatchers)
{
    lwtest::MediaTestSite site(2);
    const sitesim::SiteEncodeDevice& device = site.Description().encodeDevices[0];
    ASSERT_TRUE(VNS_Init());
    VNS_DEVICE_INFO info{};
    const int handle = VNS_Login("127.0.0.1", static_cast<unsigned short>(device.port), device.userName.c_str(),
                                 device.password.c_str(), &info);
    ASSERT_GE(handle, 0);
    const int camera = 1;
    const int index = site.Camera(camera)->GetChannelNo() -
                      (site.Camera(camera)->GetChannelType() == 1 ? device.digitalStartChannel
                                                                    : device.analogStartChannel);
    ASSERT_GE(index, 0);
    VNS_WORKSTATE state;
    ASSERT_TRUE(VNS_GetDeviceWorkState(handle, &state));
    EXPECT_EQ(state.struChanStatic[index].byRecordStatic, 1);
    EXPECT_EQ(state.struChanStatic[index].dwLinkNum, 0u);

    QWidget window;
    window.resize(160, 90);
    Livewell::CPreviewICamera preview;
    ASSERT_TRUE(preview.SetParam(site.Camera(camera)));
    ASSERT_TRUE(preview.StartPreview(&window, Livewell::ThirdStream, 0));
    // Read until the link shows: a stream that stalls under load reconnects,
    // and its watchers come and go meanwhile.
    EXPECT_TRUE(lwtest::WaitUntil([&] {
        return VNS_GetDeviceWorkState(handle, &state) && state.struChanStatic[index].dwLinkNum == 1u;
    })) << "links: " << state.struChanStatic[index].dwLinkNum;
    preview.StopPreview();

    site.Hub().SetWorkStateRefused(device.id, true);
    EXPECT_FALSE(VNS_GetDeviceWorkState(handle, &state));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_NOT_SUPPORTED));
    EXPECT_FALSE(VNS_GetDeviceWorkState(handle + 100, &state));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_USER_ID));
    VNS_Logout(handle);
    VNS_Cleanup();
}

} // namespace
