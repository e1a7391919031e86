// The PTZ lock strip and the camera state window against the test site:
// lock, countdown, polls, cancel, unlock, unlock-all with the rebinding and
// an unreachable camera; the channel state rows from the device's work
// state, their limit, failures, camera switches and offline cameras.
#include "PTZFixture.h"

#include <CorvelPlayWindow/controller/PTZ/SDKPTZControl.h>
#include <CorvelPlayWindow/ui/CameraState/CameraStateWindow.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZLockWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/TableWidget.h>
#include <Livewell/PTZCtrlCamera.h>
#include <Livewell/PreviewICamera.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/site/WholeSite.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using CorvelPlayWindow::CLockedPTZCameraList;
using CorvelPlayWindow::CPTZControlWnd;
using CorvelPlayWindow::CPTZLockWnd;
using lwtest::WaitUntil;

class PTZLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lwtest::LoadSkin();
        panel = std::make_unique<CPTZControlWnd>(nullptr);
        lock = panel->LockWnd();
        lock->SetPollingInterval(30);
        panel->SetCamera(ptz.site.Camera(1));
        ASSERT_TRUE(WaitUntil([&] { return panel->Control()->IsPTZConnected(); }));
    }
    void TearDown() override
    {
        panel.reset();
        CLockedPTZCameraList::Instance()->Clear();
    }
    QString Remaining() { return lock->findChild<QLabel*>("m_pRemainTimeLabel")->text(); }
    void Confirm(int item)
    {
        lock->findChild<QComboBox*>("m_pLockTimeComboBox")->setCurrentIndex(item);
        lock->findChild<QToolButton*>("m_pConfirmBtn")->click();
        Settle();
    }
    void Settle() { ASSERT_TRUE(lwtest::Settled(panel->Control())); }
    // The lock as the device reports it now (the layer keeps the last poll's).
    Livewell::PTZLockStatus Status()
    {
        Livewell::CPTZCtrlCamera direct;
        direct.SetStream(ptz.site.Camera(1));
        Livewell::PTZLockStatus status;
        EXPECT_TRUE(direct.GetPTZLockStatus(status));
        return status;
    }

    lwtest::CPTZSite ptz;
    std::unique_ptr<CPTZControlWnd> panel;
    CPTZLockWnd* lock = nullptr;
};

TEST_F(PTZLockTest, LockingCountsDownAndPollsKeepTheLastMinuteChoiceOpen)
{
    struct Row {
        int seconds;
        const char* shown;
    };
    for (const Row& row : {Row{300, "00:05:00"}, Row{1800, "00:30:00"}, Row{3661, "01:01:01"}})
        EXPECT_EQ(CPTZLockWnd::FormatRemainTime(row.seconds), row.shown);

    QSignalSpy states(lock, &CPTZLockWnd::SignalUpdatePTZState);
    emit panel->SignalLockPTZ();
    EXPECT_EQ(lock->ShowState(), 2);
    Confirm(0);
    EXPECT_EQ(lock->ShowState(), 1);
    EXPECT_EQ(Remaining(), "00:05:00");
    EXPECT_TRUE(Status().bLocked);
    const std::vector<std::pair<int, int>> locked{{1, 1}};
    EXPECT_EQ(CLockedPTZCameraList::Instance()->Cameras(), locked);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), QList<QVariant>({true, false, false}));
    lock->resize(216, 70);
    lock->show();
    lwtest::LookOptions options;
    options.skip << QStringLiteral("frame"); // the 1-pixel separator line is one colour by design
    lwtest::ExpectLooksRight(lock, "ptz_lock_counting_down", options);

    // Polls: above the last minute the countdown shows; at it, an open choice stays open.
    panel->StartLockStatusPolling();
    ASSERT_TRUE(WaitUntil([&] { return states.count() >= 3; }));
    EXPECT_EQ(states.last(), QList<QVariant>({true, false, false}));
    ASSERT_TRUE(panel->Control()->PTZLock(60));
    Settle();
    emit panel->SignalLockPTZ();
    EXPECT_EQ(lock->ShowState(), 2);
    states.clear();
    ASSERT_TRUE(WaitUntil([&] { return states.count() >= 2; }));
    EXPECT_EQ(states.last(), QList<QVariant>({true, true, false}));
    EXPECT_EQ(lock->ShowState(), 2);
    lock->findChild<QToolButton*>("m_pCancelBtn")->click();
    EXPECT_EQ(lock->ShowState(), 1); // back to the countdown

    emit panel->SignalUnLockPTZ();
    Settle();
    EXPECT_EQ(lock->ShowState(), 0);
    EXPECT_FALSE(Status().bLocked);
    EXPECT_TRUE(CLockedPTZCameraList::Instance()->Cameras().empty());
    emit panel->SignalLockPTZ();
    lock->findChild<QToolButton*>("m_pCancelBtn")->click();
    EXPECT_EQ(lock->ShowState(), 0); // nothing locked: hidden
}

TEST_F(PTZLockTest, UnlockAllReachesWhatItCanAndRebindsTheLayersOwnCamera)
{
    // Camera 2 locked through another panel, then made unreachable.
    CPTZControlWnd other(nullptr);
    other.SetCamera(ptz.site.Camera(2));
    ASSERT_TRUE(WaitUntil([&] { return other.Control()->IsPTZConnected(); }));
    emit other.SignalLockPTZ();
    other.LockWnd()->findChild<QToolButton*>("m_pConfirmBtn")->click();
    ASSERT_TRUE(lwtest::Settled(other.Control()));
    emit panel->SignalLockPTZ();
    Confirm(1);
    EXPECT_EQ(CLockedPTZCameraList::Instance()->Cameras().size(), 2u);
    ptz.site.Hub().SetPtzOffline(2, true);

    panel->UnLockAllPTZ();
    EXPECT_TRUE(CLockedPTZCameraList::Instance()->Cameras().empty());
    Settle();
    EXPECT_FALSE(Status().bLocked);
    // The panel steers camera 1 again, not the last one unlocked.
    ptz.site.Hub().ClearPtzRecords();
    EXPECT_TRUE(panel->Control()->Control(24, 0, 3));
    Settle();
    EXPECT_EQ(ptz.Records("control", 1).size(), 1u);
    EXPECT_TRUE(ptz.Records("control", 2).empty());
    panel->UnLockAllPTZ(); // a second one has nothing to do
    EXPECT_TRUE(CLockedPTZCameraList::Instance()->Cameras().empty());
}

TEST_F(PTZLockTest, RefusedRightsAndAnOfflineDeviceOfferNoLock)
{
    ptz.host.refusedRights = {10003};
    emit panel->SignalLockPTZ();
    EXPECT_EQ(lock->ShowState(), 0);
    EXPECT_EQ(ptz.host.NoticeTexts("refusal").size(), 1u);
    EXPECT_TRUE(ptz.Records("lock").empty());

    ptz.host.refusedRights.clear();
    ptz.site.Hub().SetPtzOffline(1, true);
    ASSERT_TRUE(WaitUntil([&] { return !panel->Control()->IsPTZConnected(); }));
    emit panel->SignalLockPTZ();
    EXPECT_EQ(lock->ShowState(), 0);
    bool answered = false;
    bool locked = true;
    EXPECT_TRUE(panel->Control()->PTZLock(300, [&](bool ok) {
        answered = true;
        locked = ok;
    }));
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(locked);
}

class CameraStateWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lwtest::LoadSkin();
        const sitesim::SiteEncodeDevice& device = ptz.site.Description().encodeDevices[0];
        ASSERT_TRUE(VNS_Init());
        VNS_DEVICE_INFO info{};
        handle = VNS_Login("127.0.0.1", static_cast<unsigned short>(device.port), device.userName.c_str(),
                           device.password.c_str(), &info);
        ASSERT_GE(handle, 0);
        ptz.site.Tessel().SetDeviceLoginHandle(device.id, handle);
        window.SetPollingInterval(40);
    }
    void TearDown() override
    {
        window.SetCamera(nullptr);
        VNS_Logout(handle);
        VNS_Cleanup();
    }
    CorvelGUIToolkit::CTableWidget* Table()
    {
        return window.findChild<CorvelGUIToolkit::CTableWidget*>("m_pTableStreamState");
    }
    int DeviceRequests() { return ptz.site.Site().Devices()->WorkStateRequests(ptz.site.Description().encodeDevices[0].id); }

    lwtest::CPTZSite ptz;
    CCameraStateWindow window;
    int handle = -1;
};

TEST_F(CameraStateWindowTest, RowsFollowTheDeviceNewestFirstUpToTheLimit)
{
    EXPECT_FALSE(window.StartUpdate());
    QWidget video;
    video.resize(160, 90);
    Livewell::CPreviewICamera preview;
    ASSERT_TRUE(preview.SetParam(ptz.site.Camera(1)));
    ASSERT_TRUE(preview.StartPreview(&video, Livewell::ThirdStream, 0));
    ASSERT_TRUE(WaitUntil([&] { return ptz.site.Hub().LiveWatchers(1, 2) == 1; }));

    window.SetCamera(ptz.site.Camera(1));
    ASSERT_TRUE(window.StartUpdate());
    // Until a row shows the link: a live stream that stalls under load
    // reconnects, and the device counts no link while it does.
    ASSERT_TRUE(WaitUntil([&] { return Table()->TopLevelItemCount() >= 1 && Table()->GetText(0, 4) == "1"; }));
    EXPECT_EQ(Table()->GetText(0, 1), "Record");
    EXPECT_EQ(Table()->GetText(0, 2), "Normal");
    EXPECT_EQ(Table()->GetText(0, 3), "Normal");
    EXPECT_EQ(Table()->GetText(0, 5), "0");
    preview.StopPreview();
    ASSERT_TRUE(WaitUntil([&] { return Table()->GetText(0, 4) == "0"; }));
    ASSERT_TRUE(WaitUntil([&] { return DeviceRequests() >= 12; }));
    lwtest::ProcessQtEvents(100);
    EXPECT_EQ(Table()->TopLevelItemCount(), 10);
    window.show();
    lwtest::ExpectLooksRight(&window, "camera_state_window_rows");

    // A switch drops what is still on its way for the old camera.
    window.OnUpdateFinish(1, 0, 1, 1, 7, 7);
    window.SetCamera(ptz.site.Camera(2));
    EXPECT_EQ(Table()->TopLevelItemCount(), 0);
    window.OnUpdateFinish(1, 0, 1, 1, 7, 7);
    EXPECT_EQ(Table()->TopLevelItemCount(), 0);
}

TEST_F(CameraStateWindowTest, FailuresAreToldAndOfflineCamerasAreNotAsked)
{
    const int deviceId = ptz.site.Description().encodeDevices[0].id;
    ptz.site.Hub().SetWorkStateRefused(deviceId, true);
    window.SetCamera(ptz.site.Camera(1));
    ASSERT_TRUE(window.StartUpdate());
    ASSERT_TRUE(WaitUntil([&] { return !ptz.host.NoticeTexts("error").empty(); }));
    EXPECT_TRUE(ptz.host.NoticeTexts("error").front().contains("Get stream state failed."));
    EXPECT_EQ(Table()->TopLevelItemCount(), 0);
    window.SetCamera(nullptr);
    ptz.site.Hub().SetWorkStateRefused(deviceId, false);

    // A channel outside the record is a failed read, never a read past it.
    ptz.host.Clear();
    CUpdateStreamStateObj worker;
    QSignalSpy failed(&worker, &CUpdateStreamStateObj::SignalUpdateStreamStateFailed);
    worker.SetAcceptedCamera(1);
    worker.OnStartUpdate(handle, 1, 200, 1, QStringLiteral("far"));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.last().at(1).toUInt(), 17u);
    window.OnUpdateFailed(QStringLiteral("far"), 17);
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 17}));

    // An offline camera is not asked.
    sitesim::CSiteTessel& view = ptz.site.Tessel();
    (void)view;
    sitesim::SiteDescription offline = ptz.site.Description();
    for (sitesim::SiteCamera& camera : offline.cameras)
        camera.online = false;
    sitesim::CSiteTessel offlineView(offline);
    const int before = DeviceRequests();
    window.SetCamera(offlineView.Camera(1));
    ASSERT_TRUE(window.StartUpdate());
    lwtest::ProcessQtEvents(200);
    EXPECT_EQ(DeviceRequests(), before);
}

// A late device holds no window: leaving the camera returns at once, the
// exchange in hand ends on the cleanup loop, and its answer shows nowhere.
TEST_F(CameraStateWindowTest, ALateDeviceHoldsNoWindowWhenItsCameraIsLeft)
{
    Plinth::CMessageLoopForCleanup& cleanup = Plinth::CMessageLoopForCleanup::Instance();
    cleanup.Start();
    sitesim::CMediaHub& hub = ptz.site.Hub();
    // The device holds the work state's answer until the test lets it go.
    // The SDK keeps its session when an answer is late and shows nothing of
    // giving up, so its wait is made longer than the hold's own limit: a
    // window that waited for the answer would see it only by that limit.
    const auto hold = std::make_shared<sitesim::CAnswerHold>(std::chrono::seconds(10));
    ASSERT_TRUE(VNS_SetConnectTime(60000, 0));
    hold->Close();
    ptz.site.Site().Devices()->SetWorkStateSource(
        [&hub, hold](int deviceId, std::vector<sitesim::ChannelWorkState>& channels) {
            hold->Pass();
            return hub.WorkStates(deviceId, channels);
        });
    window.SetCamera(ptz.site.Camera(1));
    EXPECT_TRUE(window.StartUpdate());
    EXPECT_TRUE(WaitUntil([&] { return hold->Held() == 1; }));

    window.SetCamera(nullptr);
    EXPECT_EQ(1, hold->Held()) << "leaving the camera waited for the device";
    hold->Open();
    EXPECT_FALSE(hold->Overran()) << "leaving the camera waited for the device";

    EXPECT_TRUE(cleanup.WaitForIdle(std::chrono::seconds(20)));
    cleanup.Stop();
    lwtest::ProcessQtEvents();
    EXPECT_EQ(Table()->TopLevelItemCount(), 0);
    ptz.site.Site().Devices()->SetWorkStateSource(
        [&hub](int deviceId, std::vector<sitesim::ChannelWorkState>& channels) {
            return hub.WorkStates(deviceId, channels);
        });
    EXPECT_TRUE(VNS_SetConnectTime(3000, 0)); // the SDK's default
}

TEST(CameraStateRecordTest, ChannelStatesAreReadWhereTheRecordHoldsThem)
{
    std::vector<unsigned char> record(57760, 0);
    const std::size_t at = 400 + 892 * 3;
    record[at] = 1;
    record[at + 2] = 1;
    record[at + 8] = 0x02;
    record[at + 9] = 0x01; // 258 links
    record[at + 876] = 5;
    CameraChannelState state;
    ASSERT_TRUE(CUpdateStreamStateObj::ReadChannelState(record.data(), record.size(), 3, state));
    EXPECT_EQ(state.record, 1);
    EXPECT_EQ(state.signal, 0);
    EXPECT_EQ(state.hardware, 1);
    EXPECT_EQ(state.links, 258);
    EXPECT_EQ(state.ipLinks, 5);
    for (int index : {-1, 64})
        EXPECT_FALSE(CUpdateStreamStateObj::ReadChannelState(record.data(), record.size(), index, state));
    EXPECT_FALSE(CUpdateStreamStateObj::ReadChannelState(record.data(), 400 + 892 * 3 + 100, 3, state));
}

} // namespace
