// The live-view controller of the console build against the console's own
// client services (rights, operation log, notices), and the plug-in build
// loaded into the console reaching the same services through the UI data
// library.
#include "LiveViewSite.h"

#include "FakeUserManager.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/ConsoleClientServices.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"

#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/controller/Playback/PlaybackAbilityManager.h>
#include <CorvelPlayWindow/controller/Playback/SearchCameraFileController.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

#include <Mediafen/LibraryDrawing.h>

#include <Rewindle/PlaybackFile.h>
#include <sitesim/media/RecorderIndex.h>
#include <tessel/ILogManager.h>

#include <QLibrary>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Stands in for the console's operation-log store. Each AddLog call appends the entry's logType to
// `types` in arrival order, with duplicates kept, so a test can compare the whole sequence at
// once. Brief and parking-lot entries are accepted and dropped, and LogManagerReserved3 reports
// false.
class CFakeLogManager : public tessel::ILogManager {
public:
    bool AddLog(const tessel::OperationLogStruct* log) override
    {
        types.push_back(log->logType);
        return true;
    }
    bool AddBriefLog(const tessel::OperationLogBriefStruct*) override { return true; }
    bool LogManagerReserved3() override { return false; }
    bool AddOperationLog(const tessel::ParkingLotOperationStruct&) override { return true; }
    // The order in which AddLog saw log types, for example {200, 201} when one preview starts and
    // then stops.
    std::vector<int> types;
};

// Builds the console's public client controller for each test. It wires the fake user manager into
// the rights controller and the fake log manager into the local log controller, and collects every
// event text the information manager signals. A console-build controller therefore asks `users`
// for rights, writes to `logs` and reports refusals into `events`.
class LiveViewConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The controller is a singleton: SetUp creates it and TearDown deletes it, so no right or
        // log wiring carries over from one test to the next.
        ParkingLot::CPublicClientController* client = ParkingLot::CPublicClientController::CreateInstance(&app);
        users.loggedIn = true;
        // Exactly one right is held: the one a preview start asks for, as the first test checks
        // through lastAsk.
        users.rights = {10001};
        client->GetRightController()->SetUserManager(&users);
        // Log entries pass through the local log controller into `logs`, with `users` supplying
        // the logged-in user.
        client->GetLocalLogController()->SetInterfaces(&logs, &users);
        // Texts are appended in signal order, so a test can expect an exact list, including that a
        // successful preview added none.
        QObject::connect(ParkingLot::CInformationMgr::Instance(), &ParkingLot::CInformationMgr::SignalShowEventInfo,
                         &app, [this](const QString& text) { events << text; });
    }
    void TearDown() override { ParkingLot::CPublicClientController::DeleteInstance(); }

    // Passed to CreateInstance and used as the context object of the event-text connections.
    QObject app;
    lwtest::FakeUserManager users;
    CFakeLogManager logs;
    QStringList events;
    lwtest::CLiveViewSite live;
};

TEST_F(LiveViewConsoleTest, TheConsolesRightsLogAndNoticesServeItsPanes)
{
    // No menu is given, so only the controller's rights, log and notice paths are exercised.
    CLiveViewController controller(&live.pane, live.display, nullptr, &live.source);
    lwtest::CEventLog log(controller);
    // The same all-ones area-server value that the plug-in tests name kAreaServer.
    ASSERT_TRUE(controller.StartPreview(live.Record(1), Livewell::ThirdStream, static_cast<unsigned>(-1)));
    EXPECT_EQ(users.lastAsk.permission, 10001);
    ASSERT_TRUE(log.WaitKind(Livewell::kFirstPicture));
    controller.StopPreview();
    // This is checked as soon as StopPreview returns, before waiting for the stopped event, so the
    // stop entry has already been written synchronously.
    EXPECT_EQ(logs.types, (std::vector<int>{200, 201}));
    // The stream has ended before the log goes.
    ASSERT_TRUE(log.WaitKind(Livewell::kPreviewStopped));

    // With no rights left, the next start is refused before any stream opens.
    users.rights.clear();
    EXPECT_FALSE(controller.StartPreview(live.Record(2), Livewell::ThirdStream, static_cast<unsigned>(-1)));
    // Camera 2 is used so that the refusal text can only come from this second start.
    const QString name = QString::fromStdString(live.site.Camera(2)->GetCameraName());
    EXPECT_EQ(events, QStringList{name + QStringLiteral(" No preview privilege.")});
}

#ifdef LW_PLUGIN_PROBE
TEST_F(LiveViewConsoleTest, APlugInsPanesLoadedInTheConsoleUseTheConsolesServices)
{
    // Console services are installed as the provider through which the loaded plug-in reaches
    // rights, logs and notices.
    ParkingLot::CConsoleClientServices services({});
    Datawick::CClientServiceProvider::Install(&services);
    QLibrary probe(QStringLiteral(LW_PLUGIN_PROBE));
    ASSERT_TRUE(probe.load()) << probe.errorString().toStdString();
    using Start = void* (*)(QWidget*, QWidget*, CLiveViewControllerPlugin*, const tessel::CameraStruct*, int*);
    using Stop = void (*)(void*);
    auto start = reinterpret_cast<Start>(probe.resolve("ProbeStartPreview"));
    auto stop = reinterpret_cast<Stop>(probe.resolve("ProbeStopPreview"));
    ASSERT_TRUE(start && stop);

    const tessel::CameraStruct camera = live.Record(1);
    int started = 0;
    // `started` is an out flag: the probe sets it to 1 when the preview started and to 0 when it
    // was refused.
    void* controller = start(&live.pane, live.display, &live.source, &camera, &started);
    EXPECT_EQ(started, 1);
    stop(controller);
    // The same {200, 201} the console build writes, which shows that the plug-in logs through the
    // console's log manager.
    EXPECT_EQ(logs.types, (std::vector<int>{200, 201}));

    // A refusal is the console's, told in the console's event list.
    users.rights.clear();
    controller = start(&live.pane, live.display, &live.source, &camera, &started);
    EXPECT_EQ(started, 0);
    stop(controller);
    const QString name = QString::fromStdString(live.site.Camera(1)->GetCameraName());
    EXPECT_EQ(events, QStringList{name + QStringLiteral(" No preview privilege.")});
    // Clears the provider so it no longer points at the local `services` once the test returns.
    Datawick::CClientServiceProvider::Install(nullptr);
}

TEST_F(LiveViewConsoleTest, OneReversePlaybackRunsAcrossTheConsoleAndAPlugIn)
{
    ParkingLot::CConsoleClientServices services({});
    Datawick::CClientServiceProvider::Install(&services);
    users.rights = {10004};
    QLibrary probe(QStringLiteral(LW_PLUGIN_PROBE));
    ASSERT_TRUE(probe.load()) << probe.errorString().toStdString();
    using Start = void* (*)(QWidget*, tessel::ICamera*, const std::vector<Rewindle::CPlaybackFile*>*, std::int64_t,
                            int*);
    using Delete = void (*)(void*);
    auto start = reinterpret_cast<Start>(probe.resolve("ProbeStartReversePlayback"));
    auto remove = reinterpret_cast<Delete>(probe.resolve("ProbeDeletePlayback"));
    ASSERT_TRUE(start && remove);

    const std::int64_t now = std::time(nullptr);
    // The first indexed file of camera 1 supplies the window the search uses and the start point
    // of both playbacks.
    const auto recorded = sitesim::CRecorderIndex::Files(1, now - 4 * 3600, now - 3 * 3600, now);
    CorvelPlayWindow::CSearchCameraFileController search;
    bool found = false;
    QObject::connect(&search, &CorvelPlayWindow::CSearchCameraFileController::SignalSearchFileSucc, &search,
                     [&] { found = true; });
    ASSERT_TRUE(search.SearchRecordFiles(live.site.Camera(1), recorded[0].begin, recorded[0].end));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return found; }));
    std::vector<Rewindle::CPlaybackFile*> files;
    ASSERT_TRUE(search.GetFiles(files));

    // The plug-in's playback goes backwards; the console's may not.
    int started = 0;
    // Starts a reverse playback in the plug-in 60 seconds into the recorded file.
    void* plugin = start(live.display, live.site.Camera(1), &files, recorded[0].begin + 60, &started);
    ASSERT_EQ(started, 1);
    EXPECT_TRUE(CorvelPlayWindow::CPlaybackAbilityManager::Instance()->HasReversePlayback());
    QWidget other;
    CorvelPlayWindow::CBaseCameraPlaybackController console;
    console.SetDisplayWindow(&other);
    ASSERT_TRUE(console.SetParams(live.site.Camera(1), files));
    // The ability manager is shared by both builds, so the console's reverse start is refused
    // while the plug-in holds it.
    EXPECT_FALSE(console.StartReversePlayback(recorded[0].begin + 60));
    EXPECT_FALSE(console.IsAbortToPlayback());

    // Gone with the plug-in's controller: the console's may.
    remove(plugin);
    // Deleting the plug-in's controller releases the shared ability, and the console's start then
    // succeeds.
    EXPECT_FALSE(CorvelPlayWindow::CPlaybackAbilityManager::Instance()->HasReversePlayback());
    EXPECT_TRUE(console.StartReversePlayback(recorded[0].begin + 60));
    EXPECT_EQ(users.lastAsk.permission, 10004);
    console.StopPlayback();
    Datawick::CClientServiceProvider::Install(nullptr);
}
#endif

TEST_F(LiveViewConsoleTest, TheConsoleBuildsPaneIsLiveOnly)
{
    // A pane built as the console builds it, over the site's camera source.
    CStreamPlayWindow pane({1, 2, 4, 8, 20}, {1}, &live.source, nullptr, nullptr, true);
    pane.resize(400, 300);
    pane.show();
    std::vector<int> kinds;
    QObject::connect(&pane, &CStreamPlayWindow::SignalUpdateLiveViewState, &app,
                     [&kinds](CorvelPlayWindow::CLiveViewEvent event) { kinds.push_back(event.GetEventType()); });
    ASSERT_TRUE(pane.StartPreview(live.Record(1), Livewell::ThirdStream, false));
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] { return std::find(kinds.begin(), kinds.end(), int(Livewell::kFirstPicture)) != kinds.end(); }));
    // Pictures are drawn into the live window by the library.
    EXPECT_TRUE(Mediafen::IsLibraryDrawing(pane.GetLiveViewWindow()));
    // After a good first picture the event tip shows nothing.
    EXPECT_TRUE(pane.GetEventTip()->GetTipText().isEmpty());
    // No instant playback and no bottom bar in this build.
    EXPECT_EQ(pane.GetInstantPlaybackWnd(), nullptr);
    EXPECT_EQ(pane.GetBottomBar(), nullptr);
    EXPECT_FALSE(pane.StartInstantPlayback(pane.GetPreviewCamera(), 60));
    EXPECT_FALSE(pane.IsPlaybackMode());
    // Resetting the play state also ends the preview.
    pane.ResetPlayState();
    EXPECT_FALSE(pane.IsPreview());
}

} // namespace
