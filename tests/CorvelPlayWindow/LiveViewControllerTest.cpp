// The live-view controller of the plug-in build, against the test site's
// cameras through the real video libraries, with a recording host for the
// UI data library's client services: preview and its menu, refusals,
// reconnection notices, stream types, recording with finished files,
// snapshots and printing, sound, voice talk and camera cycles.
#include "LiveViewSite.h"

#include <CorvelPlayWindow/controller/LiveView/RecordFileFinisher.h>
#include <CorvelPlayWindow/controller/PreviewCycle/PreviewCycleWrapper.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/PrintCaptureDialog.h>
#include <Datawick/VoiceTalkControllor.h>
#include <Linkmoor/VoiceInterComm.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/PlayLocalFile.h>
#include <Plinth/Error.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>
#include <Plinth/TimeUtil.h>
#include <TestSupport/RecordingClientServices.h>
#include <sitesim/media/MediaFault.h>

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

#include <stdexcept>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <future>
#include <thread>

namespace {

using lwtest::CEventLog;
using lwtest::CLiveViewSite;
using lwtest::CRecordingClientServices;
using Menu = CLiveViewMenuMgr;
namespace fs = std::filesystem;

// All bits set. Every StartPreview in this file passes it as the area-server argument.
constexpr unsigned kAreaServer = static_cast<unsigned>(-1);

// Linear search by id. It returns a reference, so a row's edit changes the description in place.
// An unknown id throws instead of silently editing nothing.
sitesim::SiteCamera& CameraOf(sitesim::SiteDescription& site, int id)
{
    for (sitesim::SiteCamera& camera : site.cameras)
        if (camera.id == id)
            return camera;
    throw std::out_of_range("no such camera");
}

// Gives each test a menu built with the listed actions, a plug-in controller over the site's pane,
// display, menu and source, and an event log that watches the controller. All client-service calls
// land in `host`, which records logs, right asks and notices.
class LiveViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The voice-talk singleton is created per test and deleted in TearDown, after any talk on
        // camera 1 has been stopped.
        Datawick::CVoiceTalkControllor::CreateInstance(&voiceOwner);
        menu = new Menu(&live.pane);
        // Tests read the state of these action kinds back through GetAction.
        menu->BuildMenu({1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 20});
        controller = std::make_unique<CLiveViewController>(&live.pane, live.display, menu, &live.source);
        // Created after the controller it watches. TearDown resets it only after the controller is
        // gone.
        log = std::make_unique<CEventLog>(*controller);
    }
    void TearDown() override
    {
        // The controller first: once it is gone no notification reaches the
        // log from the library's thread.
        controller.reset();
        log.reset();
        // Ends any device talk a test left on camera 1 before the voice-talk singleton is deleted.
        linkmoor::CVoiceInterComm::Instance()->StopVoice(-1, Camera(1)->GetCameraIndexCode(), true);
        Datawick::CVoiceTalkControllor::DeleteInstance();
        // Drops the scripted dialog handlers and transcript so the next test starts with none.
        CorvelGUIToolkit::CModalScript::Reset();
    }

    tessel::ICamera* Camera(int id) { return live.source.cameras[id]; }
    // Previews a camera's third stream; with `picture`, until its first picture.
    void Preview(int cameraId, bool picture = true)
    {
        // kPreviewStarted is awaited first because the first picture can only follow it. Skipping
        // the picture wait suits faulted streams that never paint.
        ASSERT_TRUE(controller->StartPreview(live.Record(cameraId), Livewell::ThirdStream, kAreaServer));
        ASSERT_TRUE(log->WaitKind(Livewell::kPreviewStarted));
        if (picture)
            ASSERT_TRUE(log->WaitKind(Livewell::kFirstPicture));
    }
    // Previews camera 1 and records about a second of painted pictures.
    void RecordASecond();
    bool Visible(Menu::LiveViewActionType kind) { return menu->GetAction(kind)->isVisible(); }
    bool Enabled(Menu::LiveViewActionType kind) { return menu->GetAction(kind)->isEnabled(); }
    QString Text(Menu::LiveViewActionType kind) { return menu->GetAction(kind)->text(); }
    // Talk on the first device, and IP talk; the device logged in with handle 8.
    void GiveDeviceTalk(int ipTalk = 1)
    {
        // Gives the first encode device one talk channel and sets its IP-talk ability to `ipTalk`.
        // GiveDeviceTalk(0) therefore offers device talk without IP talk.
        sitesim::CSiteTessel& view = live.Variant([ipTalk](sitesim::SiteDescription& site) {
            site.encodeDevices[0].talkChannels = 1;
            site.encodeDevices[0].ipTalkAbility = ipTalk;
        });
        view.SetDeviceLoginHandle(live.site.Description().encodeDevices[0].id, 8);
    }

    // Declared first, so it is destroyed last and outlives the controller and log that report into
    // it.
    CRecordingClientServices host;
    CLiveViewSite live;
    QObject voiceOwner;
    Menu* menu = nullptr;
    std::unique_ptr<CLiveViewController> controller;
    std::unique_ptr<CEventLog> log;
};

TEST_F(LiveViewControllerTest, APreviewIsLoggedAndOpensTheMenuByTheCamerasAbilities)
{
    // One site variant with the expected visibility of the talk, IP-talk, camera-state and
    // fish-eye linkage entries once the preview runs.
    struct Row {
        const char* name;
        std::function<void(sitesim::SiteDescription&)> edit;
        bool talk, ipTalk, state, linkage;
    };
    const Row rows[] = {
        {"no voice channel", [](sitesim::SiteDescription&) {}, false, false, true, false},
        {"device talk", [](sitesim::SiteDescription& s) { s.encodeDevices[0].talkChannels = 1; }, true, false, true,
         false},
        {"device and IP talk on a digital channel",
         [](sitesim::SiteDescription& s) {
             s.encodeDevices[0].talkChannels = 1;
             s.encodeDevices[0].ipTalkAbility = 1;
             CameraOf(s, 1).channelType = 1;
         },
         true, true, true, false},
        {"no IP talk on an analog channel",
         [](sitesim::SiteDescription& s) {
             s.encodeDevices[0].talkChannels = 1;
             s.encodeDevices[0].ipTalkAbility = 1;
             CameraOf(s, 1).channelType = 0;
         },
         true, false, true, false},
        {"a device without a state query", [](sitesim::SiteDescription& s) { s.encodeDevices[0].deviceFamily = 3; },
         false, false, false, false},
        {"a linked camera", [](sitesim::SiteDescription& s) { CameraOf(s, 1).linkedCameraId = 2; }, false, false, true,
         true},
    };
    // Everything but the preview waits for one.
    EXPECT_FALSE(Enabled(Menu::LiveSnapshot));
    EXPECT_FALSE(Enabled(Menu::LiveRecord));
    // Each row clears the host and the event log, so its checks see only its own preview.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        live.Variant(row.edit);
        host.Clear();
        log->events.clear();
        Preview(1, false);
        // Exactly one start entry for camera 1, preceded by exactly one right ask for 10001 with
        // way 0.
        EXPECT_EQ(host.LogTypes(), std::vector<int>{200});
        EXPECT_EQ(host.Logs()[0].cameraId, 1);
        ASSERT_EQ(host.RightAsks().size(), 1u);
        EXPECT_EQ(host.RightAsks()[0].right, 10001);
        EXPECT_EQ(host.RightAsks()[0].way, 0);
        EXPECT_TRUE(controller->IsPreview());
        EXPECT_EQ(controller->GetPreviewCamera(), Camera(1));
        // These entries are enabled by any preview, whatever the camera can do.
        for (Menu::LiveViewActionType kind : {Menu::LivePreview, Menu::LiveSnapshot, Menu::LivePrintSnapshot,
                                              Menu::LiveRecord, Menu::LiveWindowPTZ, Menu::LiveZoom,
                                              Menu::LiveSound, Menu::LiveSyncTime})
            EXPECT_TRUE(Enabled(kind)) << kind;
        EXPECT_EQ(Visible(Menu::LiveTalk), row.talk);
        EXPECT_EQ(Visible(Menu::LiveIPTalk), row.ipTalk);
        // A visible talk entry must also be enabled. Invisible ones are not checked for enabled.
        if (row.talk)
            EXPECT_TRUE(Enabled(Menu::LiveTalk));
        if (row.ipTalk)
            EXPECT_TRUE(Enabled(Menu::LiveIPTalk));
        EXPECT_EQ(Visible(Menu::LiveCameraState), row.state);
        // The state entry is shown and enabled together, so the family without a state query loses
        // both.
        EXPECT_EQ(Enabled(Menu::LiveCameraState), row.state);
        EXPECT_EQ(Visible(Menu::LiveFishEyeLinkage), row.linkage);
        EXPECT_EQ(Text(Menu::LiveRecord), QStringLiteral("Start Recording"));

        controller->StopPreview();
        ASSERT_TRUE(log->WaitKind(Livewell::kPreviewStopped));
        // Stopping appends the stop entry to the start entry.
        EXPECT_EQ(host.LogTypes(), (std::vector<int>{200, 201}));
        EXPECT_FALSE(controller->IsPreview());
        // Every entry listed here is disabled again, including talk entries the row had made
        // visible.
        for (Menu::LiveViewActionType kind : {Menu::LivePreview, Menu::LiveSnapshot, Menu::LiveRecord,
                                              Menu::LiveTalk, Menu::LiveIPTalk, Menu::LiveCameraState})
            EXPECT_FALSE(Enabled(kind)) << kind;
    }
}

TEST_F(LiveViewControllerTest, APreviewWithoutTheRightOrOfAnUnknownCameraDoesNotStart)
{
    // An id the source does not know is refused before any right is asked, with no notice and no
    // log.
    EXPECT_FALSE(controller->StartPreview(live.Record(99), Livewell::MainStream, kAreaServer));
    tessel::CameraStruct unknown = live.Record(1);
    unknown.cameraId = 99;
    EXPECT_FALSE(controller->StartPreview(unknown, Livewell::MainStream, kAreaServer));
    EXPECT_TRUE(host.Notices().empty()); // no message for a camera the source does not know

    // The host now denies the preview right: the start fails, one "infoAndEvent" notice carries
    // the camera name, and nothing is logged.
    host.refusedRights = {10001};
    EXPECT_FALSE(controller->StartPreview(live.Record(1), Livewell::MainStream, kAreaServer));
    EXPECT_FALSE(controller->IsPreview());
    const QString name = QString::fromStdString(Camera(1)->GetCameraName());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{name + QStringLiteral(" No preview privilege.")}));
    EXPECT_TRUE(host.Logs().empty());

    // A controller built without a camera source refuses every start.
    CLiveViewController sourceless(&live.pane, live.display, nullptr, nullptr);
    EXPECT_FALSE(sourceless.StartPreview(live.Record(1), Livewell::MainStream, kAreaServer));
}

TEST_F(LiveViewControllerTest, APreviewTheLibraryRefusesClosesThePaneBeforeTheErrorBox)
{
    // Camera 4 in an area whose stream media server the site does not have.
    live.Variant([](sitesim::SiteDescription& site) {
        site.areas.push_back(sitesim::SiteArea{900, "area-900", "Nowhere", 999});
        CameraOf(site, 4).areaId = 900;
    });
    // Records how many notices existed each time the close signal fired. {0} proves the pane
    // closed before the error notice was added.
    std::vector<std::size_t> noticesAtClose;
    QObject::connect(controller.get(), &CLiveViewController::SignalCloseLiveView,
                     [&] { noticesAtClose.push_back(host.Notices().size()); });
    EXPECT_FALSE(controller->StartPreview(live.Record(4), Livewell::ThirdStream, kAreaServer));
    EXPECT_EQ(noticesAtClose, std::vector<std::size_t>{0});
    const QString name = QString::fromStdString(Camera(4)->GetCameraName());
    // The error notice names the camera and appends the library's error pair.
    EXPECT_EQ(host.NoticeTexts("error"), (std::vector<QString>{name + QStringLiteral(" starts preview failed. error 3,80")}));
    // A stream type no camera offers is refused the same way.
    EXPECT_FALSE(controller->StartPreview(live.Record(1), Livewell::FourthStream, kAreaServer));
    // The refused stream type fires the close signal a second time, and neither refusal was
    // logged.
    EXPECT_EQ(noticesAtClose.size(), 2u);
    EXPECT_TRUE(host.Logs().empty());
}

TEST_F(LiveViewControllerTest, ARefusedLogInAtTheDeviceReachesThePaneOnceWithItsPair)
{
    // Every log-in at camera 1's device is refused until the faults are cleared.
    live.site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::RefuseLogin));
    Preview(1, false);
    ASSERT_TRUE(log->WaitKind(Livewell::kReconnecting));
    // The reconnecting event carries the library's module and code.
    EXPECT_EQ(log->Find(Livewell::kReconnecting)->GetErrorModule(), 1);
    EXPECT_EQ(log->Find(Livewell::kReconnecting)->GetErrorCode(), 1);
    EXPECT_TRUE(controller->IsReconnecting());
    // The library keeps retrying; the pane hears of it once.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        int refused = 0;
        for (const sitesim::MediaRequest& request : live.site.Requests("live"))
            refused += request.outcome == "refused login" ? 1 : 0;
        return refused >= 3;
    }));
    lwtest::ProcessQtEvents(50);
    // The count stays at one despite the retries.
    EXPECT_EQ(log->Count(Livewell::kReconnecting), 1);

    // Once the device lets it in, the first picture clears the mark.
    live.site.Hub().ClearFaults();
    ASSERT_TRUE(log->WaitKind(Livewell::kFirstPicture));
    EXPECT_FALSE(controller->IsReconnecting());
    // Recovery through a first picture adds no "Reconnect successful." notice.
    EXPECT_TRUE(host.NoticeTexts("infoAndEvent").empty());
}

// Notifications as the library's thread would deliver them.
void Deliver(CLiveViewController& controller, const std::vector<int>& kinds, int cameraId, int cmsId)
{
    for (int kind : kinds) {
        Livewell::PreviewNotify notify;
        notify.kind = kind;
        notify.cameraId = cameraId;
        notify.cmsId = cmsId;
        std::thread([&] { controller.OnPreviewNotify(notify); }).join();
        lwtest::ProcessQtEvents();
    }
}

// Rows give raw notification kinds and what must follow. For example, {11, 10} yields one
// reconnecting event, one "Reconnect successful." notice and a cleared mark, while {10} alone
// yields nothing because no mark was set.
TEST_F(LiveViewControllerTest, ReconnectNoticesFollowTheMark)
{
    struct Row {
        const char* name;
        std::vector<int> kinds;
        int events11;
        int notices;
        bool reconnecting;
    };
    const Row rows[] = {
        {"repeated reconnecting gives one event", {11, 11, 11}, 1, 0, true},
        {"reconnected after reconnecting", {11, 10}, 1, 1, false},
        {"reconnected after the connection stopped", {12, 10}, 0, 1, false},
        {"reconnected without a failure shows nothing", {10}, 0, 0, false},
        {"a stop clears the mark", {11, 1, 11}, 2, 0, true},
        {"a picture size clears the mark", {11, 17, 10}, 1, 0, false},
    };
    const tessel::CameraStruct record = live.Record(1);
    const QString name = QString::fromStdString(Camera(1)->GetCameraName());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Resets the mark left by the previous row; rows one and five end with it set.
        Deliver(*controller, {1}, record.cameraId, record.area.cmsId); // a clean start
        log->events.clear();
        host.Clear();
        Deliver(*controller, row.kinds, record.cameraId, record.area.cmsId);
        EXPECT_EQ(log->Count(Livewell::kReconnecting), row.events11);
        const std::vector<QString> notices = host.NoticeTexts("infoAndEvent");
        ASSERT_EQ(static_cast<int>(notices.size()), row.notices);
        if (row.notices)
            EXPECT_EQ(notices[0], name + QStringLiteral(" Reconnect successful."));
        EXPECT_EQ(controller->IsReconnecting(), row.reconnecting);
    }
}

// A second outage that starts before the GUI thread has handled the first
// reconnection: both outages are reported, and both reconnections.
TEST_F(LiveViewControllerTest, AnOutageBeforeTheLastReconnectionIsHandledKeepsItsNotices)
{
    const tessel::CameraStruct record = live.Record(1);
    Deliver(*controller, {1}, record.cameraId, record.area.cmsId);
    log->events.clear();
    host.Clear();
    // All four notifications run back to back on one thread without GUI processing in between, so
    // the second outage arrives before the first reconnection is handled.
    std::thread library([&] {
        for (int kind : {11, 10, 11, 10}) {
            Livewell::PreviewNotify notify;
            notify.kind = kind;
            notify.cameraId = record.cameraId;
            notify.cmsId = record.area.cmsId;
            controller->OnPreviewNotify(notify);
        }
    });
    library.join();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return log->Count(Livewell::kReconnected) == 2; }));
    EXPECT_EQ(log->Count(Livewell::kReconnecting), 2);
    const QString name = QString::fromStdString(Camera(1)->GetCameraName());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"),
              (std::vector<QString>{name + QStringLiteral(" Reconnect successful."),
                                    name + QStringLiteral(" Reconnect successful.")}));
    EXPECT_FALSE(controller->IsReconnecting());
}

TEST_F(LiveViewControllerTest, TheLibrarysSpaceWarningAndZoomShapesReachTheOperatorAndThePicture)
{
    Preview(1);
    host.Clear();
    const tessel::CameraStruct record = live.Record(1);
    // A low record-space notification becomes one "info" notice that is not kept, unlike the kept
    // notice for a finished recording.
    Deliver(*controller, {Livewell::kRecordSpaceLow}, record.cameraId, record.area.cmsId);
    const std::vector<CRecordingClientServices::Notice> notices = host.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, "info");
    EXPECT_EQ(notices[0].text, QStringLiteral("The disk free space is not enough for recording."));
    EXPECT_FALSE(notices[0].keep);

    // A filled red rectangle over the top-left quarter, painted on the
    // pictures until the shapes are taken away.
    Mediafen::Sharp shape;
    shape.type = 1;
    shape.flag = 1;
    shape.color = 0x000000FF;
    shape.points = {QPoint(0, 0), QPoint(160, 90)};
    // The point (40, 22) lies inside the 160x90 corner, so its colour shows whether the shape is
    // painted. The loose thresholds allow for scaling.
    const auto red = [&] {
        const QColor colour = live.display->grab().toImage().pixelColor(40, 22);
        return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
    };
    controller->OnDrawDigitalZoom({shape});
    EXPECT_TRUE(lwtest::WaitUntil(red));
    // An empty shape list removes the painted shape.
    controller->OnDrawDigitalZoom({});
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !red(); }));
}

TEST_F(LiveViewControllerTest, AStreamThePeerEndsAndReopensShowsReconnectSuccessful)
{
    Preview(1);
    // The peer ends camera 1's stream with code 47, which the stopped event then carries.
    live.site.Hub().SetFault(1, sitesim::MediaFault::End(1, 47));
    ASSERT_TRUE(log->WaitKind(Livewell::kConnectionStopped));
    EXPECT_EQ(log->Find(Livewell::kConnectionStopped)->GetErrorCode(), 47);
    EXPECT_TRUE(controller->IsReconnecting());
    live.site.Hub().ClearFaults();
    ASSERT_TRUE(log->WaitKind(Livewell::kReconnected));
    const QString name = QString::fromStdString(Camera(1)->GetCameraName());
    // Stop followed by reconnection gives exactly one success notice, as the {12, 10} row does.
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{name + QStringLiteral(" Reconnect successful.")}));
    EXPECT_FALSE(controller->IsReconnecting());
}

TEST_F(LiveViewControllerTest, TheStreamTypeSwitchesAndATypeTheCameraLacksIsRefused)
{
    Preview(1);
    EXPECT_EQ(controller->GetStreamType(), Livewell::ThirdStream);
    ASSERT_TRUE(controller->SetStreamType(Livewell::SubStream));
    EXPECT_EQ(controller->GetStreamType(), Livewell::SubStream);
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        const std::vector<sitesim::MediaRequest> requests = live.site.Requests("live");
        // The switch is checked at the site: its latest live request asks for the sub stream.
        return !requests.empty() && requests.back().streamType == Livewell::SubStream;
    }));
    // A refused type leaves the current type and the running preview alone.
    EXPECT_FALSE(controller->SetStreamType(Livewell::FourthStream));
    EXPECT_EQ(controller->GetStreamType(), Livewell::SubStream);
    EXPECT_TRUE(controller->IsPreview());
}

TEST_F(LiveViewControllerTest, StopPreviewClosesSoundEndsTheTalkAndLogs)
{
    // Device talk only: IP talk is not offered.
    GiveDeviceTalk(0);
    Preview(1, false);
    ASSERT_TRUE(controller->OpenSound());
    ASSERT_TRUE(controller->StartVoiceTalk(true));
    ASSERT_TRUE(linkmoor::CVoiceInterComm::Instance()->IsCameraVoiceTalk(Camera(1), true));
    EXPECT_EQ(Text(Menu::LiveTalk), QStringLiteral("Stop Talking"));
    controller->StopPreview();
    EXPECT_FALSE(controller->IsOpenSound());
    EXPECT_FALSE(linkmoor::CVoiceInterComm::Instance()->IsCameraVoiceTalk(Camera(1), true));
    // Read right after StopPreview: the talk start (400) sits between start and stop, and ending
    // the talk here adds no entry of its own.
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{200, 400, 201}));
    ASSERT_TRUE(log->WaitKind(Livewell::kPreviewStopped));
    EXPECT_EQ(Text(Menu::LiveTalk), QStringLiteral("Start Talking"));
    EXPECT_EQ(Text(Menu::LiveSound), QStringLiteral("Open Sound"));
    // Stopping again does nothing more.
    controller->StopPreview();
    // The second stop adds no third log entry.
    EXPECT_EQ(host.LogTypes().size(), 3u);
}

TEST_F(LiveViewControllerTest, RecordingIsRefusedWithoutRightRoomOrPreview)
{
    EXPECT_FALSE(controller->StartRecord()); // no preview
    Preview(1, false);
    // The host refuses the record right and shows its own "refusal" notice.
    host.refusedRights = {10002};
    EXPECT_FALSE(controller->StartRecord());
    EXPECT_EQ(host.NoticeTexts("refusal").size(), 1u); // the host told the operator
    host.refusedRights.clear();
    // No record space: the controller shows its own notice instead.
    host.recordSpace = false;
    EXPECT_FALSE(controller->StartRecord());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{QStringLiteral("Insufficient HDD space.")}));
    EXPECT_FALSE(controller->IsRecording());
    // -1 is the idle state; compare 6 while recording.
    EXPECT_EQ(controller->GetRecordState(), -1);
    EXPECT_FALSE(controller->StopRecord());
}

// Pictures painted into the pane since the counter was registered.
std::atomic<int> g_pictures{0};
// Matches the callback type RegisterDrawFun takes. Each call counts one painted picture and
// ignores its arguments.
void CountPicture(long, QPainter*, std::intptr_t)
{
    ++g_pictures;
}

// Previews camera 1, counts painted pictures and starts recording.
void LiveViewControllerTest::RecordASecond()
{
    Preview(1);
    ASSERT_TRUE(controller->RegisterDrawFun(&CountPicture, 0));
    ASSERT_TRUE(controller->StartRecord());
    ASSERT_TRUE(log->WaitKind(Livewell::kRecordStarted));
    // Reset after the recording has started, so only pictures painted while recording count toward
    // the twelve.
    g_pictures = 0;
    ASSERT_TRUE(lwtest::WaitUntil([] { return g_pictures >= 12; }));
}

TEST_F(LiveViewControllerTest, AFinishedRecordingIsRenamedWithItsTimesLoggedAndShown)
{
    Preview(1);
    ASSERT_TRUE(controller->RegisterDrawFun(&CountPicture, 0));
    const std::int64_t asked = std::time(nullptr);
    ASSERT_TRUE(controller->StartRecord());
    // A second start while recording still reports success.
    EXPECT_TRUE(controller->StartRecord()); // already recording
    EXPECT_EQ(controller->GetRecordState(), 6);
    ASSERT_TRUE(log->WaitKind(Livewell::kRecordStarted));
    EXPECT_EQ(Text(Menu::LiveRecord), QStringLiteral("Stop Recording"));
    // About a second of pictures.
    g_pictures = 0;
    ASSERT_TRUE(lwtest::WaitUntil([] { return g_pictures >= 12; }));
    ASSERT_TRUE(controller->StopRecord());
    // The two recording entries arrive after StopRecord returns, so the test polls for three.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return host.LogTypes().size() >= 3; }));
    const std::int64_t finished = std::time(nullptr);
    // Unregisters the counter so later pictures no longer reach it.
    controller->RegisterDrawFun(nullptr, 0);

    const std::vector<CRecordingClientServices::Log> logs = host.Logs();
    ASSERT_EQ(host.LogTypes(), (std::vector<int>{200, 207, 208}));
    const CRecordingClientServices::Log& begin = logs[1];
    const CRecordingClientServices::Log& end = logs[2];
    // The recording's times lie between the request and the moment finishing was seen, and both
    // entries name the same video and picture.
    EXPECT_GE(begin.time, asked);
    EXPECT_LE(begin.time, end.time);
    EXPECT_LE(end.time, finished);
    EXPECT_EQ(begin.video, end.video);
    EXPECT_EQ(begin.picture, end.picture);

    // The renamed file carries the times its player reads, its picture beside it.
    const fs::path video(begin.video);
    ASSERT_TRUE(fs::exists(video)) << begin.video;
    EXPECT_EQ(video.extension(), ".mp4");
    // The picture sits in the video's folder and loads as an image.
    EXPECT_EQ(fs::path(begin.picture).parent_path(), video.parent_path());
    EXPECT_FALSE(QImage(QString::fromStdString(begin.picture)).isNull());
    Mediafen::CPlayLocalFile player;
    ASSERT_TRUE(player.StartPlayLocalFile(begin.video, nullptr));
    EXPECT_EQ(player.GetDecoderCompany(), 0);
    // The player reads back exactly the begin and end times that were logged.
    EXPECT_EQ(player.GetBegTime(), begin.begin);
    EXPECT_EQ(player.GetEndTime(), begin.end);
    player.StopPlay();
    const std::string reported = log->Find(Livewell::kRecordFileFinished)->GetFilePath();
    // The path the library reported is gone after the rename but lies in the same folder.
    EXPECT_FALSE(fs::exists(reported));
    EXPECT_EQ(video.parent_path(), fs::path(reported).parent_path());
    const std::string name = Camera(1)->GetCameraName();

    // Its path is shown and stays.
    const std::vector<CRecordingClientServices::Notice> notices = host.Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().kind, "info");
    EXPECT_EQ(notices.back().text, QString::fromStdString(begin.video));
    // Unlike the space warning, this notice is kept.
    EXPECT_TRUE(notices.back().keep);
    EXPECT_FALSE(controller->IsRecording());
    ASSERT_TRUE(log->WaitKind(Livewell::kRecordStopped));
    EXPECT_EQ(Text(Menu::LiveRecord), QStringLiteral("Start Recording"));

    // Finishing runs off the GUI thread: the call returns before the file is
    // opened, and the rename, the log entries and the notice follow.
    const std::string later = video.parent_path().string() + "/" + Camera(1)->GetCameraName() + "_20240104120000";
    // A second copy under a reported-file name, to be finished through SetRecordFinishFileState.
    fs::copy_file(video, later);
    host.Clear();
    {
        const tessel::CameraStruct record = live.Record(1);
        controller->SetRecordFinishFileState(CorvelPlayWindow::CLiveViewEvent(
            Livewell::kRecordFileFinished, record.cameraId, record.area.cmsId, later, 0, 0));
    }
    // Nothing is logged or shown yet when the call returns; the finishing is queued.
    EXPECT_TRUE(host.Logs().empty());
    EXPECT_TRUE(host.Notices().empty());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !host.Notices().empty(); }));
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{207, 208}));
    // Renamed: the copy's name is gone, and the logged path exists and is the notice's text.
    EXPECT_FALSE(fs::exists(later));
    EXPECT_TRUE(fs::exists(host.Logs()[0].video));
    EXPECT_EQ(host.Notices().back().text, QString::fromStdString(host.Logs()[0].video));

    // A finished file whose rename is refused keeps its reported name,
    // unlogged, and the operator is told.
    const std::string again = video.parent_path().string() + "/" + name + "_20240105120000";
    fs::copy_file(video, again);
    Mediafen::CPlayLocalFile copy;
    ASSERT_TRUE(copy.StartPlayLocalFile(again, nullptr));
    // The name the finisher will rename to: the file's begin and end times inserted into its name,
    // then .mp4.
    const std::string blocked = CorvelPlayWindow::CRecordFileFinisher::InsertIntoName(
        again, "_" + Plinth::TimeUtil::TimeT2StrShortDatetime(copy.GetBegTime()) + "_" +
                   Plinth::TimeUtil::TimeT2StrShortDatetime(copy.GetEndTime())) + ".mp4";
    copy.StopPlay();
    // A directory in place of that name makes the rename fail.
    fs::create_directories(fs::path(blocked) / "keep");
    host.Clear();
    const tessel::CameraStruct record = live.Record(1);
    controller->SetRecordFinishFileState(CorvelPlayWindow::CLiveViewEvent(
        Livewell::kRecordFileFinished, record.cameraId, record.area.cmsId, again, 0, 0));
    ASSERT_TRUE(CorvelPlayWindow::CRecordFileFinisher::WaitForIdle(std::chrono::seconds(10)));
    // Lets the failure notice queued for the GUI thread arrive.
    lwtest::ProcessQtEvents(50);
    EXPECT_TRUE(fs::exists(again));
    EXPECT_TRUE(host.Logs().empty());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"),
              (std::vector<QString>{QStringLiteral("The recording could not be finished; it is kept as %1.")
                                        .arg(QString::fromStdString(again))}));
}

// The pane goes while recording (its page closes, the console quits): the
// file is finished as a stop finishes it, with its times, its picture and
// its two records, though no controller is left to show it.
TEST_F(LiveViewControllerTest, ARecordingRunningWhenTheControllerGoesIsFinished)
{
    ASSERT_NO_FATAL_FAILURE(RecordASecond());
    std::string recording;
    ASSERT_TRUE(controller->GetPreviewObject()->GetRecordFilePath(recording));
    host.Clear();

    // The recording is still running when the controller is destroyed; finishing then runs without
    // it.
    controller.reset();
    ASSERT_TRUE(CorvelPlayWindow::CRecordFileFinisher::WaitForIdle(std::chrono::seconds(20)));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return host.LogTypes().size() >= 3; }));

    // Preview stopped (201), then the recording's two records.
    ASSERT_EQ(host.LogTypes(), (std::vector<int>{201, 207, 208}));
    const CRecordingClientServices::Log end = host.Logs()[2];
    EXPECT_FALSE(fs::exists(recording)) << "left under its recording name";
    EXPECT_EQ(fs::path(end.video).extension(), ".mp4");
    EXPECT_TRUE(fs::exists(end.video)) << end.video;
    EXPECT_FALSE(QImage(QString::fromStdString(end.picture)).isNull());
    EXPECT_LE(end.begin, end.end);
    EXPECT_TRUE(host.Notices().empty()) << "no pane to show it in";
}

// Stopped, then the controller goes before the finishing is done (the
// operator logs out): the records are written all the same.
TEST_F(LiveViewControllerTest, AFinishedRecordingIsLoggedAfterItsControllerIsGone)
{
    ASSERT_NO_FATAL_FAILURE(RecordASecond());
    controller->RegisterDrawFun(nullptr, 0);

    // The finishing waits behind this until the controller is gone.
    Plinth::CMessageLoopWorkThread& finishing = Plinth::CMessageLoopForRecordFinish::Instance();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> holding;
    ASSERT_TRUE(finishing.PostTask(Plinth::NewTask([released, &holding] {
        holding.set_value();
        released.wait();
    })));
    // Once the blocker is known to be running, PendingCount counts only what was queued behind it.
    ASSERT_EQ(holding.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_TRUE(controller->StopRecord());
    // A pending count of 1 is the finish job queued by StopRecord.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return finishing.PendingCount() == 1; })) << "the finishing was asked";
    host.Clear();
    // The controller is gone before the blocker is released and the finish job runs.
    controller.reset();
    release.set_value();
    ASSERT_TRUE(finishing.WaitForIdle(std::chrono::seconds(20)));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return host.LogTypes().size() >= 3; }));
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{201, 207, 208}));
    // The entry after the preview stop is 207, whose video exists.
    EXPECT_TRUE(fs::exists(host.Logs()[1].video));
}

// A second console's start finishes what crashes left in the shared folder,
// never this console's running recording, whose own stop still finishes it.
TEST_F(LiveViewControllerTest, AnotherConsolesStartLeavesARunningRecordingAlone)
{
    ASSERT_NO_FATAL_FAILURE(RecordASecond());
    std::string recording;
    ASSERT_TRUE(controller->GetPreviewObject()->GetRecordFilePath(recording));
    const fs::path folder = fs::path(recording).parent_path();
    // Until its first fragment is out: it then reads as a recording a crash cut.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        Mediafen::CPlayLocalFile player;
        const bool readable = player.StartPlayLocalFile(recording, nullptr) && player.GetDecoderCompany() == 0;
        player.StopPlay();
        return readable;
    }));

    CorvelPlayWindow::CRecordFileFinisher::FinishLeftRecordings(folder.string());
    ASSERT_TRUE(CorvelPlayWindow::CRecordFileFinisher::WaitForIdle(std::chrono::seconds(20)));
    // Exactly one entry remains in the folder: the running recording, untouched.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(recording));

    host.Clear();
    ASSERT_TRUE(controller->StopRecord());
    // Its own stop still finishes it: two entries, the recording name gone, and no failure notice.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return host.LogTypes().size() >= 2; }));
    controller->RegisterDrawFun(nullptr, 0);
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{207, 208}));
    EXPECT_FALSE(fs::exists(recording));
    EXPECT_TRUE(fs::exists(host.Logs()[0].video));
    EXPECT_TRUE(host.NoticeTexts("infoAndEvent").empty());
}

// A recording cut by a crash keeps the name it was recorded under; at the
// next start it is finished as any other, whatever the camera's name holds
// (dots, blanks), and one that cannot be read stays.
TEST_F(LiveViewControllerTest, RecordingsLeftByAnEarlierRunAreFinishedAtTheNextStart)
{
    // A real finished recording supplies the bytes and times for the left files.
    ASSERT_NO_FATAL_FAILURE(RecordASecond());
    ASSERT_TRUE(controller->StopRecord());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return host.LogTypes().size() >= 3; }));
    controller->RegisterDrawFun(nullptr, 0);
    const fs::path finished(host.Logs()[1].video);
    const fs::path folder = finished.parent_path();

    Mediafen::CPlayLocalFile player;
    ASSERT_TRUE(player.StartPlayLocalFile(finished.string(), nullptr));
    // The same "_begin_end" insertion the finisher derives from a file's own times.
    const std::string times = "_" + Plinth::TimeUtil::TimeT2StrShortDatetime(player.GetBegTime()) + "_" +
                              Plinth::TimeUtil::TimeT2StrShortDatetime(player.GetEndTime());
    player.StopPlay();
    struct Left {
        std::string path;
        std::string expected;
    };
    std::vector<Left> left;
    for (const std::string& camera : {Camera(1)->GetCameraName(), std::string("192.168.1.64"), std::string("Gate 1.2")}) {
        const std::string path = (folder / (camera + "_20240108120000")).string();
        fs::copy_file(finished, path);
        // The expected result for each left file: InsertIntoName on its path, then .mp4.
        left.push_back({path, CorvelPlayWindow::CRecordFileFinisher::InsertIntoName(path, times) + ".mp4"});
    }
    const std::string unreadable = (folder / (Camera(1)->GetCameraName() + "_20240108130000")).string();
    {
        // Content no player can read, so the finisher must leave it under its name.
        std::ofstream junk(unreadable, std::ios::binary);
        junk << "not a recording";
    }
    fs::remove(finished); // the same recording's name

    CorvelPlayWindow::CRecordFileFinisher::FinishLeftRecordings(folder.string());
    ASSERT_TRUE(CorvelPlayWindow::CRecordFileFinisher::WaitForIdle(std::chrono::seconds(20)));
    for (const Left& file : left) {
        SCOPED_TRACE(file.path);
        EXPECT_FALSE(fs::exists(file.path));
        EXPECT_TRUE(fs::exists(file.expected)) << file.expected;
        // A .jpg picture is expected beside each finished file.
        EXPECT_TRUE(fs::exists(fs::path(file.expected).replace_extension(".jpg")));
    }
    EXPECT_TRUE(fs::exists(unreadable)) << "kept under its name";
}

TEST_F(LiveViewControllerTest, ASnapshotIsSavedShownAndLogged)
{
    EXPECT_FALSE(controller->Snapshot()); // no preview
    Preview(1);
    // No snapshot room gives its own notice. A refused snapshot right then fails too, and the
    // host's refusal is handled there.
    host.snapshotSpace = false;
    EXPECT_FALSE(controller->Snapshot());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"),
              (std::vector<QString>{QStringLiteral("The disk free space is not enough.")}));
    host.snapshotSpace = true;
    host.refusedRights = {10010};
    EXPECT_FALSE(controller->Snapshot());
    host.refusedRights.clear();

    ASSERT_TRUE(controller->Snapshot());
    // A snapshot is logged as 206 after the preview's 200, and that entry's video field holds the
    // picture path.
    ASSERT_EQ(host.LogTypes(), (std::vector<int>{200, 206}));
    const std::string path = host.Logs()[1].video;
    const QImage picture(QString::fromStdString(path));
    ASSERT_FALSE(picture.isNull()) << path;
    // The picture keeps the third stream's 320x180 size.
    EXPECT_EQ(picture.size(), QSize(320, 180));
    // The path is shown once under the "snapshot" notice kind.
    EXPECT_EQ(host.NoticeTexts("snapshot"), (std::vector<QString>{QString::fromStdString(path)}));
    // The overload given a null target fails.
    EXPECT_FALSE(controller->Snapshot(nullptr));
}

TEST_F(LiveViewControllerTest, ASnapshotWithoutAPictureIsAnErrorBox)
{
    live.site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::RefuseLogin));
    Preview(1, false);
    EXPECT_FALSE(controller->Snapshot());
    const QString name = QString::fromStdString(Camera(1)->GetCameraName());
    // With no picture yet, the failure is an error box naming the camera.
    EXPECT_EQ(host.NoticeTexts("error"), (std::vector<QString>{name + QStringLiteral(" Snapshot failed. error 1,12")}));
}

TEST_F(LiveViewControllerTest, PrintingShowsThePictureWithNameAndTimeAndPrintsIt)
{
    EXPECT_FALSE(controller->PrintSnapshot());
    Preview(1);
    const QString pdf = QString::fromStdString(live.site.Folder()) + QStringLiteral("print.pdf");
    QString shownName;
    QString shownTime;
    bool shownPicture = false;
    // The print dialog: look, then "Print"; the printer chooser: a PDF file.
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog* dialog) {
        auto* print = qobject_cast<CorvelGUIToolkit::CPrintCaptureDialog*>(dialog);
        if (!print)
            return int(QDialog::Rejected);
        shownName = print->GetName();
        shownTime = print->GetTime();
        shownPicture = print->HasPicture();
        print->findChild<QPushButton*>(QStringLiteral("m_pPrintBtn"))->click();
        return print->result();
    });
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog* dialog) {
        auto* chooser = qobject_cast<QPrintDialog*>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        // The printer chooser is sent to a PDF file, so the test can check printed output by the
        // file's size.
        chooser->printer()->setOutputFormat(QPrinter::PdfFormat);
        chooser->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    // One second earlier, because the shown time drops milliseconds: printing at 12:00:00.3 with
    // `before` taken at 12:00:00.2 shows 12:00:00, which is less than `before`.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(controller->PrintSnapshot());
    EXPECT_EQ(shownName, QString::fromStdString(Camera(1)->GetCameraName()));
    const QDateTime shown = QDateTime::fromString(shownTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(shown.isValid()) << shownTime.toStdString();
    EXPECT_GE(shown, before);
    EXPECT_TRUE(shownPicture);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Printing logs the same 206 entry as a snapshot and nothing more.
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{200, 206}));
}

TEST_F(LiveViewControllerTest, SoundOpensAndClosesWithThePreview)
{
    EXPECT_FALSE(controller->OpenSound());
    Preview(1, false);
    ASSERT_TRUE(controller->OpenSound());
    // Opening again while open succeeds without change.
    EXPECT_TRUE(controller->OpenSound()); // open already
    EXPECT_TRUE(controller->IsOpenSound());
    ASSERT_TRUE(log->WaitKind(Livewell::kSoundOpened));
    EXPECT_EQ(Text(Menu::LiveSound), QStringLiteral("Close Sound"));
    ASSERT_TRUE(controller->SetVolume(1234));
    EXPECT_EQ(controller->GetVolume(), 1234);
    EXPECT_TRUE(controller->CloseSound());
    // A second close fails because nothing is open.
    EXPECT_FALSE(controller->CloseSound());
    ASSERT_TRUE(log->WaitKind(Livewell::kSoundClosed));
    EXPECT_EQ(Text(Menu::LiveSound), QStringLiteral("Open Sound"));
}

TEST_F(LiveViewControllerTest, VoiceTalkTogglesSwitchesKindAndReportsFailures)
{
    linkmoor::CVoiceInterComm* intercom = linkmoor::CVoiceInterComm::Instance();
    EXPECT_FALSE(controller->StartVoiceTalk(true)); // no preview
    GiveDeviceTalk();
    Preview(1, false);
    tessel::ICamera* camera = Camera(1);

    struct Step {
        const char* name;
        bool deviceTalk;
        bool result;
        std::vector<int> logs; // added by the step
        bool deviceRuns, ipRuns;
        const char* talkText;
        const char* ipTalkText;
    };
    // Each step gives the expected return value, the log entries it adds, which talk kinds run and
    // both entry texts. For example, step four ends the running IP talk (401) and then starts
    // device talk (400).
    const Step steps[] = {
        {"device talk starts", true, true, {400}, true, false, "Stop Talking", "Start IP Talking"},
        {"device talk again stops it", true, true, {401}, false, false, "Start Talking", "Start IP Talking"},
        {"IP talk starts", false, true, {400}, false, true, "Start Talking", "Stop IP Talking"},
        {"device talk ends the IP talk and starts", true, true, {401, 400}, true, false, "Stop Talking",
         "Start IP Talking"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        host.Clear();
        EXPECT_EQ(controller->StartVoiceTalk(step.deviceTalk), step.result);
        EXPECT_EQ(host.LogTypes(), step.logs);
        EXPECT_EQ(intercom->IsCameraVoiceTalk(camera, true), step.deviceRuns);
        EXPECT_EQ(intercom->IsCameraVoiceTalk(camera, false), step.ipRuns);
        EXPECT_EQ(Text(Menu::LiveTalk), QString::fromLatin1(step.talkText));
        EXPECT_EQ(Text(Menu::LiveIPTalk), QString::fromLatin1(step.ipTalkText));
    }

    // Without the right: the running talk of the other kind ends all the same.
    host.Clear();
    host.refusedRights = {10006};
    // The refused IP talk still ends the running device talk, logging 401.
    EXPECT_FALSE(controller->StartVoiceTalk(false));
    EXPECT_EQ(host.LogTypes(), std::vector<int>{401});
    EXPECT_FALSE(intercom->IsCameraVoiceTalk(camera, true));
    host.refusedRights.clear();

    // Another camera's talk leaves this pane's entries alone.
    tessel::ICamera* other = Camera(2);
    // Started straight on the intercom, outside this pane's controller.
    ASSERT_TRUE(intercom->StartVoice(-1, other, true));
    EXPECT_EQ(Text(Menu::LiveTalk), QStringLiteral("Start Talking"));
    // While it runs, this camera cannot talk: an error box without a resource name.
    host.Clear();
    EXPECT_FALSE(controller->StartVoiceTalk(true));
    // The error text carries no camera name.
    EXPECT_EQ(host.NoticeTexts("error"), (std::vector<QString>{QStringLiteral("Start voice talking failed. error 1,30")}));
    EXPECT_TRUE(intercom->StopVoice(-1, other->GetCameraIndexCode(), true));
}

TEST_F(LiveViewControllerTest, ACycleShowsItsCamerasPausesStepsAndStops)
{
    CorvelPlayWindow::CPreviewCycleWrapper* wrapper = controller->GetPreviewCycleWrapper();
    Preview(1, false);
    // Camera 99 is not in the source, so the cycle skips it.
    std::vector<tessel::CameraStruct> records{live.Record(2), live.Record(3), live.Record(99)};
    records[2].cameraId = 99; // not found: skipped
    records[2].area.cmsId = live.Record(1).area.cmsId;
    host.Clear();
    // 3600 keeps the clock from switching until the test shortens it. 7 and 8 are returned
    // unchanged by GetCycleInfo.
    ASSERT_TRUE(controller->StartCycle(records, Livewell::ThirdStream, 3600, 7, 8));
    // Starting a cycle stops the earlier preview (201) and logs no start of its own.
    EXPECT_EQ(host.LogTypes(), std::vector<int>{201}); // the preview before stopped
    EXPECT_EQ(log->cycleStates, std::vector<CLiveViewController::CycleState>{CLiveViewController::Cycling});
    // The first camera at once.
    EXPECT_EQ(controller->GetPreviewCamera(), Camera(2));
    EXPECT_TRUE(controller->IsCycle());
    EXPECT_TRUE(wrapper->IsTimerActive());
    QList<tessel::ICamera*> queue;
    int value1 = 0;
    int value2 = 0;
    controller->GetCycleInfo(queue, value1, value2);
    // Only the two known cameras are queued.
    EXPECT_EQ(queue, (QList<tessel::ICamera*>{Camera(2), Camera(3)}));
    EXPECT_EQ(std::make_pair(value1, value2), std::make_pair(7, 8));
    EXPECT_TRUE(controller->IsCameraInCycle(live.Record(3)));
    EXPECT_FALSE(controller->IsCameraInCycle(live.Record(4)));

    // The clock switches (a short second for the test).
    wrapper->SetCycleTime(1);
    // One cycle second of 50 ms, so the switch to camera 3 comes quickly.
    wrapper->SetMillisecondsPerSecond(50);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->GetPreviewCamera() == Camera(3); }));

    // Paused: the clock stops; pausing again changes nothing and says so.
    log->cycleStates.clear();
    ASSERT_TRUE(controller->PauseCycle(true));
    EXPECT_TRUE(controller->IsCyclePaused());
    EXPECT_FALSE(wrapper->IsTimerActive());
    EXPECT_FALSE(controller->PauseCycle(true));
    // The second pause fails and is reported as CycleStopped after CyclePaused.
    EXPECT_EQ(log->cycleStates, (std::vector<CLiveViewController::CycleState>{CLiveViewController::CyclePaused,
                                                                                CLiveViewController::CycleStopped}));
    EXPECT_TRUE(controller->IsCycle());
    // A step while paused moves on and leaves the clock stopped.
    tessel::ICamera* before = controller->GetPreviewCamera();
    ASSERT_TRUE(wrapper->NextCycle());
    EXPECT_NE(controller->GetPreviewCamera(), before);
    EXPECT_FALSE(wrapper->IsTimerActive());
    ASSERT_TRUE(controller->PauseCycle(false));
    EXPECT_TRUE(wrapper->IsTimerActive());
    EXPECT_EQ(log->cycleStates.back(), CLiveViewController::Cycling);
    // Restores the long clock so no switch disturbs the steps that follow.
    wrapper->SetCycleTime(3600);
    wrapper->SetMillisecondsPerSecond(1000);

    // A camera joins the queue; another shows for now.
    ASSERT_TRUE(controller->InsertCycleCamera(live.Record(4), 0));
    EXPECT_TRUE(controller->IsCameraInCycle(live.Record(4)));
    tessel::CameraStruct unknown = live.Record(1);
    unknown.cameraId = 99;
    // An unknown camera cannot join the queue.
    EXPECT_FALSE(controller->InsertCycleCamera(unknown, 0));
    // A temporary preview shows camera 1 while the cycle keeps running.
    ASSERT_TRUE(controller->TemporaryPreview(live.Record(1), Livewell::SubStream));
    EXPECT_EQ(controller->GetPreviewCamera(), Camera(1));

    // A removed camera that is not shown leaves the preview running.
    controller->StopPreviewOfCamera(live.Record(3));
    EXPECT_FALSE(controller->IsCameraInCycle(live.Record(3)));
    EXPECT_EQ(controller->GetPreviewCamera(), Camera(1));

    // StopPreview while cycling stops the cycle, without a preview log.
    host.Clear();
    log->cycleStates.clear();
    controller->StopPreview();
    EXPECT_FALSE(controller->IsCycle());
    EXPECT_FALSE(controller->IsPreview());
    EXPECT_EQ(log->cycleStates, std::vector<CLiveViewController::CycleState>{CLiveViewController::CycleStopped});
    // Ending a cycle through StopPreview writes no log entry.
    EXPECT_TRUE(host.Logs().empty());
    EXPECT_FALSE(controller->PauseCycle(true));
    // With the cycle gone, pausing and temporary previews fail.
    EXPECT_FALSE(controller->TemporaryPreview(live.Record(1), Livewell::SubStream));
}

TEST_F(LiveViewControllerTest, StopPreviewOfCameraStopsOnlyTheCameraShownAndEndsAnEmptyCycle)
{
    Preview(1, false);
    controller->StopPreviewOfCamera(live.Record(2)); // not shown: nothing
    EXPECT_TRUE(controller->IsPreview());
    host.Clear();
    controller->StopPreviewOfCamera(live.Record(1));
    EXPECT_FALSE(controller->IsPreview());
    // Stopping the shown camera ends its preview with no log entry.
    EXPECT_TRUE(host.Logs().empty()); // no log, no voice or sound handling

    // A one-camera cycle, so removing that camera leaves the queue empty.
    ASSERT_TRUE(controller->StartCycle({live.Record(2)}, Livewell::ThirdStream, 3600, -1, 0));
    EXPECT_EQ(controller->GetPreviewCamera(), Camera(2));
    log->cycleStates.clear();
    controller->StopPreviewOfCamera(live.Record(2));
    EXPECT_FALSE(controller->IsPreview());
    EXPECT_FALSE(controller->IsCycle());
    EXPECT_EQ(log->cycleStates, std::vector<CLiveViewController::CycleState>{CLiveViewController::CycleStopped});
}

TEST_F(LiveViewControllerTest, DestroyedDuringANotificationStormNothingRunsAfterwards)
{
    Preview(1);
    // Hundreds of notifications queued on the library's thread, and the
    // pictures of the stream, while the controller goes.
    for (int i = 0; i < 200; ++i) {
        // Each call queues notifications that may still be pending when the controller goes.
        controller->OpenSound();
        controller->CloseSound();
    }
    controller.reset();
    log.reset();
    // Runs whatever was queued for the destroyed controller and log; none of it may reach them.
    lwtest::ProcessQtEvents(100);
    // Its stream went with it.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return live.site.Hub().LiveWatchers(1, Livewell::ThirdStream) == 0; }));
}

} // namespace

#include <CorvelPlayWindow/Common/DeviceLoginWait.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWnd.h>

#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

namespace {

TEST(LiveViewWindow, APaneShowsASiteCameraLive)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    CRecordingClientServices host;
    CLiveViewSite live;
    CorvelPlayWindow::CBasePlayWnd frame;
    // The frame is laid out and shown before the preview, so the display has a size to paint into.
    frame.resize(484, 276);
    auto* display = new QWidget;
    display->setObjectName(QStringLiteral("LiveDisplayWnd"));
    frame.SetDisplayWnd(display);
    frame.SetDisplayRatio(16, 9);
    // The library draws into the display, as in the console pane.
    Mediafen::SetLibraryDrawing(display, true);
    frame.show();
    lwtest::ProcessQtEvents();
    CLiveViewController controller(&frame, display, nullptr, &live.source);
    CEventLog log(controller);
    ASSERT_TRUE(controller.StartPreview(live.Record(1), Livewell::SubStream, kAreaServer));
    ASSERT_TRUE(log.WaitKind(Livewell::kFirstPicture));
    // The picture is there: not the black of an empty window.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        const QImage image = display->grab().toImage();
        // Two sample points, so a dark patch at one of them does not fail the check.
        return qGray(image.pixel(image.width() / 2, image.height() / 2)) > 40 ||
               qGray(image.pixel(image.width() / 4, image.height() / 4)) > 40;
    }));
    lwtest::SaveScreenshot(&frame, QStringLiteral("LiveViewController_live_pane"));
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_TRUE(controller.GetPictureSize(width, height));
    // The sub stream's picture size.
    EXPECT_EQ(QSize(int(width), int(height)), QSize(640, 360));
    controller.StopPreview();
    EXPECT_TRUE(log.WaitKind(Livewell::kPreviewStopped));
}

// A log-in manager as the wait drives it: logged in already, or a log-in
// that the waiting function ends.
class CScriptedLogins {
public:
    bool loggedIn = false;
    int result = -1;
    int waits = 0;
    // Returns true only when no log-in is in place; Wait treats that as a log-in it started and
    // shows its dialog.
    bool NoWaitLogin(unsigned, tessel::Device::DeviceCategory) { return !loggedIn; }
    // Counts each call. Its return is what Wait hands back once the log-in ends.
    int EmptyWaiteFunction()
    {
        ++waits;
        return result;
    }
    // The logged-in row reads its handle here, without any waiting.
    int GetLoginResult(unsigned, int) const { return loggedIn ? result : -1; }
};

TEST(DeviceLoginWait, WaitsBehindTheBusyDialogOnlyForALogInItStarted)
{
    QWidget parent;
    const QString picture = QStringLiteral(":/Tessel/Dialog/Images/Public/Control/Dialog/Loading.gif");
    const QString text = QStringLiteral("Processing...");
    struct Row {
        const char* name;
        bool loggedIn;
        int result;
        int dialogs;
        // 2 for a log-in Wait started, 0 for one already in place.
        int waits; // off the GUI thread, then once more on it
    };
    const Row rows[] = {
        {"logged in already: its handle, no dialog", true, 3, 0, 0},
        {"logged in behind the dialog", false, 21, 1, 2},
        {"a failed log-in", false, -1, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CorvelGUIToolkit::CModalScript::Reset();
        CScriptedLogins logins;
        logins.loggedIn = row.loggedIn;
        logins.result = row.result;
        // Returns the handle, or -1 for the failed log-in, in every row.
        EXPECT_EQ(CorvelPlayWindow::CDeviceLoginWait::Wait(logins, 6, tessel::Device::EncodeDevice,
                                                           &CScriptedLogins::EmptyWaiteFunction, &parent, picture,
                                                           text),
                  row.result);
        EXPECT_EQ(logins.waits, row.waits);
        // The transcript lists each busy dialog shown, carrying the passed text.
        const QList<CorvelGUIToolkit::ModalRecord> shown = CorvelGUIToolkit::CModalScript::Transcript();
        ASSERT_EQ(shown.size(), row.dialogs);
        if (row.dialogs)
            EXPECT_EQ(shown[0].text, text);
    }
    CorvelGUIToolkit::CModalScript::Reset();
}

TEST(PreviewCycleWrapper, TheClockFollowsPausesAndSteps)
{
    CLiveViewSite live;
    Livewell::CPreviewICamera preview;
    CorvelPlayWindow::CPreviewCycleWrapper cycle;
    // Not cycling: no pause, the mark unchanged.
    EXPECT_FALSE(cycle.Pause(true));
    EXPECT_FALSE(cycle.IsPaused());
    ASSERT_TRUE(cycle.SetParams({live.display}, {Livewell::ThirdStream}, {&preview}, {live.site.Camera(1)}, 60));
    ASSERT_TRUE(cycle.StartCycle());
    EXPECT_EQ(preview.GetPreviewCamera(), live.site.Camera(1)); // at once
    EXPECT_TRUE(cycle.IsTimerActive());
    EXPECT_TRUE(cycle.Pause(true));
    // Unlike the controller's PauseCycle, a repeated pause here still returns true.
    EXPECT_TRUE(cycle.Pause(true)); // twice: true, nothing changes
    EXPECT_TRUE(cycle.IsPaused());
    EXPECT_FALSE(cycle.IsTimerActive());
    // A step the library cannot make leaves the clock as it was.
    ASSERT_TRUE(cycle.RemoveCamera(live.site.Camera(1)));
    // With the only camera removed, a step fails and the paused clock stays stopped.
    EXPECT_FALSE(cycle.NextCycle());
    EXPECT_FALSE(cycle.IsTimerActive());
    ASSERT_TRUE(cycle.Pause(false));
    EXPECT_TRUE(cycle.IsTimerActive());
    // A failed step while running leaves the clock active.
    EXPECT_FALSE(cycle.PrevCycle());
    EXPECT_TRUE(cycle.IsTimerActive());
    // The mark stays after a stop; the next start clears it.
    ASSERT_TRUE(cycle.InsertCamera(live.site.Camera(2), 0));
    ASSERT_TRUE(cycle.Pause(true));
    cycle.StopCycle();
    EXPECT_FALSE(cycle.IsCycle());
    EXPECT_FALSE(cycle.IsTimerActive());
    EXPECT_FALSE(preview.IsPreview());
    // The paused mark outlives StopCycle; only the next StartCycle clears it.
    EXPECT_TRUE(cycle.IsPaused());
    ASSERT_TRUE(cycle.StartCycle());
    EXPECT_FALSE(cycle.IsPaused());
    EXPECT_EQ(preview.GetPreviewCamera(), live.site.Camera(2));
}

} // namespace
