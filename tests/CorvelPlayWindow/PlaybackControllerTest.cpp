// The camera playback controller of the plug-in build against the test
// site's recorders through the real playback library, with a recording host
// for the client services: the state keys and menu through every playback
// state, refusals, the one-reverse rule, stop handling, snapshot, clip,
// sound; the delegates and the playback ability.
#include "PlaybackSite.h"

#include <CorvelPlayWindow/controller/Playback/CameraPlaybackDelegate.h>
#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>
#include <CorvelPlayWindow/controller/Playback/PlaybackAbility.h>
#include <CorvelPlayWindow/controller/Playback/PlaybackAbilityManager.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <Rewindle/PlaybackCamera.h>
#include <TestSupport/RecordingClientServices.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/media/MediaFault.h>

#include <QAction>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace CorvelPlayWindow;
using lwtest::CPlaybackEventLog;
using lwtest::CRecordingClientServices;
using Fault = sitesim::MediaFault;

// The keys in the order of the expected-state strings below.
const int kKeys[] = {ReversePlayEnabled, ReversePlayVisible, PlayEnabled,  PlayVisible, PauseEnabled, PauseVisible,
                     StopEnabled,        StopVisible,        FrameEnabled, FrameVisible, ReverseFrameEnabled,
                     ReverseFrameVisible, FastEnabled,       FastVisible,  SlowEnabled,  SlowVisible, SoundEnabled};

// Visible keys are the even ones. SoundEnabled is excluded by name, so it always binds to
// "enabled" whatever its number.
bool IsVisibleKey(int key)
{
    return key != SoundEnabled && key % 2 == 0;
}

// Each test gets a menu with all 23 action types, one controller on the site's display, an event
// log on that controller, and one QObject per key that the controller drives, as it would a tool
// button.
class PlaybackControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The menu is parented to the site's window, so the fixture keeps only a raw pointer to
        // it.
        menu = new CPlaybackMenuManager(&play.window);
        QList<int> every;
        for (int type = 1; type <= 23; ++type)
            every << type;
        menu->CreateActions(every);
        controller = MakeController();
        // The log is built on the controller, so it is created after it and released before it.
        log = std::make_unique<CPlaybackEventLog>(*controller);
        // Plain objects follow the keys, as tool buttons would.
        for (int key : kKeys) {
            bound[key] = std::make_unique<QObject>();
            // Each object follows its key through the property named by IsVisibleKey, and Keys()
            // later checks that the property matches the key.
            controller->BindObject(key, bound[key].get(), IsVisibleKey(key) ? "visible" : "enabled");
        }
        controller->InitAbility(Record());
        controller->SetPlaybackMenu(menu);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so `bound` would go before the controller.
        // Resetting log and controller here makes sure the controller is gone while the objects it
        // drives still exist.
        log.reset();
        controller.reset();
    }

    std::unique_ptr<CBaseCameraPlaybackController> MakeController()
    {
        // Every controller shares the site's window as parent and its display, which lets a second
        // controller be made for the reverse-playback test.
        auto made = std::make_unique<CBaseCameraPlaybackController>(&play.window);
        made->SetDisplayWindow(play.display);
        return made;
    }
    tessel::CameraStruct Record(int cameraId = 1) { return play.site.Camera(cameraId)->GetCameraStruct(); }
    // Parameters of camera 1's first recorded file.
    std::int64_t SetFirstFile(CBaseCameraPlaybackController& target)
    {
        // Recorded()[0] is the first recorded stretch. The controller gets camera 1 and the site's
        // files for exactly that range, and the stretch's begin time is returned as the base for
        // later start times.
        const auto recorded = lwtest::CPlaybackSite::Recorded();
        EXPECT_TRUE(target.SetParams(play.site.Camera(1), play.Files(recorded[0].begin, recorded[0].end)));
        return recorded[0].begin;
    }
    void Play(std::int64_t from)
    {
        // Kind 2 is the event that the state table treats as "playing", so Play returns only once
        // playback has really started.
        ASSERT_TRUE(controller->StartSequencePlayback(from));
        ASSERT_TRUE(log->WaitKind(2));
    }
    // The keys as a string of 1, 0 and - (no value yet), checking the bound objects.
    std::string Keys()
    {
        std::string text;
        for (int key : kKeys) {
            if (!controller->HasValue(key)) {
                text += '-';
                continue;
            }
            const bool value = controller->GetValue(key).toBool();
            const bool object = bound[key]->property(IsVisibleKey(key) ? "visible" : "enabled").toBool();
            EXPECT_EQ(value, object) << "key " << key;
            text += value ? '1' : '0';
        }
        return text;
    }
    // Menu actions 1 to 8 (as far as the build makes them) follow the keys.
    void ExpectMenuFollowsKeys()
    {
        // Entry n is the enabled key of menu action n, and its visible key is the next number; for
        // example action 5 reads keys 15 and 16. Entry 0 is unused because action types start at
        // 1.
        static const int kEnabledKey[] = {0, 1, 3, 5, 7, 15, 17, 11, 9};
        for (int type = 1; type <= 8; ++type) {
            QAction* action = menu->FindAction(type);
            // Actions the build did not create, and keys not yet set, are skipped rather than
            // compared.
            if (!action || !controller->HasValue(kEnabledKey[type]) || !controller->HasValue(kEnabledKey[type] + 1))
                continue;
            EXPECT_EQ(action->isEnabled(), controller->GetValue(kEnabledKey[type]).toBool()) << "action " << type;
            EXPECT_EQ(action->isVisible(), controller->GetValue(kEnabledKey[type] + 1).toBool()) << "action " << type;
        }
        // The sound action is checked only for being enabled; it has no visible key of its own.
        if (QAction* sound = menu->FindAction(MenuSound))
            EXPECT_EQ(sound->isEnabled(), controller->GetValue(SoundEnabled).toBool());
    }
    // Kind 12 is the library's notice of a speed change, counted so a step can wait for its own
    // notice.
    int SpeedEvents() const { return log->Count(12); }

    // The recording host is the first member, so it is built before the site and controller and
    // destroyed after them.
    CRecordingClientServices host;
    lwtest::CPlaybackSite play;
    CPlaybackMenuManager* menu = nullptr;
    std::unique_ptr<CBaseCameraPlaybackController> controller;
    std::unique_ptr<CPlaybackEventLog> log;
    std::map<int, std::unique_ptr<QObject>> bound;
};

TEST_F(PlaybackControllerTest, EveryStateSetsTheKeysAndTheMenuReachedByRealCommands)
{
    // begin is filled in by the "ready" row and used by the rows after it.
    std::int64_t begin = 0;
    // Each speed change waits for the library's notice of it.
    auto speed = [&](bool fast, int times) {
        for (int i = 0; i < times; ++i) {
            // Counting before the command means the wait needs a new kind 12 event, not one left
            // over from an earlier step.
            const int before = SpeedEvents();
            ASSERT_TRUE(fast ? controller->Fast() : controller->Slow());
            ASSERT_TRUE(log->WaitKind(12, before + 1));
        }
    };
    struct Row {
        const char* state;
        std::function<void()> reach;
        const char* keys; // kKeys in order
        bool snapshot;    // menu Snapshot enabled
        int speed;
    };
    // The rows run in order and each builds on the state left by the one before. The speed column
    // is a net count of steps: 1 after one fast, 3 after two more, 3 - 6 = -3 after six slow, then
    // -3 + 2 = -1.
    const Row rows[] = {
        {"init", [] {}, "0101000-000001010", false, 0},
        {"ready", [&] { begin = SetFirstFile(*controller); }, "11110001010001010", false, 0},
        {"connecting",
         [&] {
             // A StillStoring fault on camera 1 holds the start in the connecting state: the start
             // call succeeds, but only kind 8 arrives, and the controller reports an
             // abort-to-playback.
             play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::StillStoring));
             ASSERT_TRUE(controller->StartSequencePlayback(begin + 5));
             ASSERT_TRUE(log->WaitKind(8));
             EXPECT_TRUE(controller->IsAbortToPlayback());
         },
         "01010011010001010", false, 0},
        {"playing forward",
         [&] {
             // Clearing the fault lets the pending start finish, so kind 2 now arrives.
             play.site.Hub().ClearFaults();
             ASSERT_TRUE(log->WaitKind(2));
         },
         "11001111110011111", true, 0},
        {"2x", [&] { speed(true, 1); }, "11001111110011111", true, 1},
        {"8x", [&] { speed(true, 2); }, "11001111110001111", true, 3},
        {"1/8x", [&] { speed(false, 6); }, "11001111110011011", true, -3},
        {"1/2x", [&] { speed(true, 2); }, "11001111110011111", true, -1},
        {"normal", [&] { ASSERT_TRUE(controller->Normal()); ASSERT_TRUE(log->WaitKind(14)); }, "11001111110011111",
         true, 0},
        {"paused", [&] { ASSERT_TRUE(controller->Pause(true)); }, "11110011010001011", true, 0},
        {"resumed", [&] { ASSERT_TRUE(controller->Pause(false)); }, "11001111110011111", true, 0},
        {"single frame", [&] { ASSERT_TRUE(controller->Frame()); ASSERT_TRUE(log->WaitKind(13)); },
         "11110011110001011", true, 0},
        {"back to play", [&] { ASSERT_TRUE(controller->Normal()); ASSERT_TRUE(log->WaitKind(14)); },
         "11001111110011111", true, 0},
        {"playing in reverse",
         [&] {
             // Kind 2 was already logged by the forward start, so the wait asks for one more than
             // the current count.
             const int started = log->Count(2);
             ASSERT_TRUE(controller->StartReversePlayback(controller->GetOSDTime()));
             ASSERT_TRUE(log->WaitKind(2, started + 1));
         },
         "00111111001111111", true, 0},
        {"stopped", [&] { controller->StopPlayback(); ASSERT_TRUE(log->WaitKind(5)); }, "11110001000001010", false,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        row.reach();
        // A failed ASSERT inside reach only returns from the lambda, so the loop has to stop here
        // or it would check a state that was never reached.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Keys(), row.keys);
        ExpectMenuFollowsKeys();
        // Snapshot and Record are enabled together, in exactly the rows where something plays.
        EXPECT_EQ(menu->IsActionEnabled(MenuSnapshot), row.snapshot);
        EXPECT_EQ(menu->IsActionEnabled(MenuRecord), row.snapshot);
        EXPECT_EQ(controller->GetPlaybackSpeed(), row.speed);
    }
    // Key 40's changes reach the window as events of kind 23.
    const CPlaybackRemoteEvent* sound = log->Last(CPlaybackRemoteEvent::SoundControlKind);
    // Sound-control events must have arrived at least twice, and the last one says sound is off.
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsSoundEnabled());
    EXPECT_GE(log->Count(CPlaybackRemoteEvent::SoundControlKind), 2);
    // Opened twice (forward, reverse) and stopped once on request.
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{802, 802, 803}));
    // The controller answers for its bases by name.
    QObject* asObject = controller.get();
    // qt_metacast by class name has to give the same pointer as a static cast to that base; the
    // ability and observer names must also resolve.
    EXPECT_EQ(static_cast<CorvelGUIToolkit::CDataObjectMapper*>(asObject->qt_metacast("CorvelGUIToolkit::CDataObjectMapper")),
              static_cast<CorvelGUIToolkit::CDataObjectMapper*>(controller.get()));
    EXPECT_NE(asObject->qt_metacast("CPlaybackAbility"), nullptr);
    EXPECT_NE(asObject->qt_metacast("Rewindle::CPlaybackObserver"), nullptr);
}

TEST_F(PlaybackControllerTest, RefusalsOfBadTimesEarlyCallsAndWrongModesChangeNothing)
{
    // No parameters: key 3 is false.
    EXPECT_FALSE(controller->StartSequencePlayback(std::time(nullptr)));
    const std::int64_t begin = SetFirstFile(*controller);
    // A negative time is refused by each of the start, reverse and seek calls.
    EXPECT_FALSE(controller->StartSequencePlayback(-1));
    EXPECT_FALSE(controller->StartReversePlayback(-1));
    EXPECT_FALSE(controller->SetPlaybackTime(-1));
    // Pause and Frame need a playback, so both fail while nothing plays.
    EXPECT_FALSE(controller->Pause(true)); // nothing plays
    EXPECT_FALSE(controller->Frame());

    // While connecting only Stop is offered.
    play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::StillStoring));
    // Under the StillStoring fault the start hangs in the connecting state (kind 8), where new
    // starts and seeks are refused.
    ASSERT_TRUE(controller->StartSequencePlayback(begin));
    ASSERT_TRUE(log->WaitKind(8));
    EXPECT_FALSE(controller->StartSequencePlayback(begin));
    EXPECT_FALSE(controller->StartReversePlayback(begin));
    EXPECT_FALSE(controller->SetPlaybackTime(begin + 1));
    play.site.Hub().ClearFaults();
    ASSERT_TRUE(log->WaitKind(2));

    // A second forward start while already going forward is refused.
    EXPECT_FALSE(controller->StartSequencePlayback(begin)); // already forward
    ASSERT_TRUE(controller->Pause(true));
    // While paused, stepping and speeding up are both refused.
    EXPECT_FALSE(controller->Frame()); // no step while paused
    EXPECT_FALSE(controller->Fast());
    ASSERT_TRUE(controller->Pause(false));
    ASSERT_TRUE(controller->Frame());
    // Once in single-frame mode, pausing is refused but another step is accepted.
    EXPECT_FALSE(controller->Pause(true)); // no pause in single-frame mode
    EXPECT_TRUE(controller->Frame());      // but the next step
    // The connecting spell gives no error notice, only the storing notice, whose text starts with
    // the channel name.
    EXPECT_TRUE(host.NoticeTexts("error").empty());
    const std::vector<QString> storing = host.NoticeTexts("infoAndEvent");
    ASSERT_FALSE(storing.empty());
    EXPECT_EQ(storing.front(), QString::fromStdString(Record().channel.name) +
                                   QStringLiteral(" is storing playback files, wait a moment."));
}

TEST_F(PlaybackControllerTest, WithoutThePlaybackRightNothingStartsAndTheServicesShowTheRefusal)
{
    const std::int64_t begin = SetFirstFile(*controller);
    // Refusing right 10004 in the host is the only change; everything else is set up as in a
    // normal test.
    host.refusedRights = {10004};
    const std::string keys = Keys();
    EXPECT_FALSE(controller->StartSequencePlayback(begin));
    EXPECT_FALSE(controller->StartReversePlayback(begin + 60));
    // Both refused starts leave every key exactly as before, and no playback request reaches the
    // site.
    EXPECT_EQ(Keys(), keys);
    EXPECT_FALSE(controller->IsAbortToPlayback());
    EXPECT_TRUE(play.site.Requests("playback").empty());
    // One right check is made per start: the first asks for right 10004 with way 1. Each refusal
    // also gives a notice.
    ASSERT_EQ(host.RightAsks().size(), 2u);
    EXPECT_EQ(host.RightAsks()[0].right, 10004);
    EXPECT_EQ(host.RightAsks()[0].way, 1);
    EXPECT_EQ(host.NoticeTexts("refusal").size(), 2u);
    // The refused reverse start must not have been entered into the process-wide list.
    EXPECT_FALSE(CPlaybackAbilityManager::Instance()->HasReversePlayback());
}

TEST_F(PlaybackControllerTest, OnlyOneReversePlaybackRunsInTheProcess)
{
    const std::int64_t begin = SetFirstFile(*controller);
    // The second controller has its own log and ability but plays the same file, so both compete
    // for the one reverse slot kept by the singleton manager.
    auto other = MakeController();
    CPlaybackEventLog otherLog(*other);
    other->InitAbility(Record());
    SetFirstFile(*other);

    ASSERT_TRUE(controller->StartReversePlayback(begin + 60));
    ASSERT_TRUE(log->WaitKind(2));
    EXPECT_TRUE(CPlaybackAbilityManager::Instance()->IsReversePlayback(controller->GetPlaybackCamera()));
    // A repeat reverse start by the controller that already reverses is refused without a notice;
    // only another controller's attempt gives the "No more reverse play allowed." notice.
    EXPECT_FALSE(controller->StartReversePlayback(begin + 60)); // the same one again: quietly
    EXPECT_TRUE(host.NoticeTexts("info").empty());
    EXPECT_FALSE(other->StartReversePlayback(begin + 60));
    EXPECT_EQ(host.NoticeTexts("info"), (std::vector<QString>{QStringLiteral("No more reverse play allowed.")}));
    // The limit applies only to reverse, so the other controller may still play forward.
    ASSERT_TRUE(other->StartSequencePlayback(begin)); // forward is fine
    ASSERT_TRUE(otherLog.WaitKind(2));

    // Turned forward, the first lets the other go backwards.
    ASSERT_TRUE(controller->StartSequencePlayback(begin + 30));
    // The second kind 1 event marks the first controller's switch to forward, after which the
    // manager lists no reverse playback.
    ASSERT_TRUE(log->WaitKind(1, 2));
    EXPECT_FALSE(CPlaybackAbilityManager::Instance()->HasReversePlayback());
    ASSERT_TRUE(other->StartReversePlayback(begin + 90));
    ASSERT_TRUE(otherLog.WaitKind(2, 2));
    // The playback pointer is kept before the reset so the manager can be asked about it once its
    // controller is gone.
    Rewindle::CBasePlayback* otherPlayback = other->GetPlaybackCamera();
    other.reset(); // destroyed while reversing: unlisted
    EXPECT_FALSE(CPlaybackAbilityManager::Instance()->IsReversePlayback(otherPlayback));
    EXPECT_FALSE(CPlaybackAbilityManager::Instance()->HasReversePlayback());
}

// Counts the notices after the controller has had them (registered after
// it). Relaxed, so the count orders nothing in the thread sanitizer's eyes.
class CNoticeTail : public Rewindle::CPlaybackObserver {
public:
    // The count only signals that a notice got past the controller; no other data is published
    // through it.
    void OnPlaybackNotify(const Rewindle::PlaybackNotify&) override { count.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<int> count{0};
};

// The library's thread calls the controller for each notice: a controller
// that searches too is off its list before its destruction changes it (the
// thread sanitizer run reports a notice that reached it unordered with that).
TEST_F(PlaybackControllerTest, ASearchingControllerDestroyedWhilePlayingIsNotCalledWhileItGoes)
{
    // tail is declared first, so it is destroyed after the controller whose playback still has it
    // registered.
    CNoticeTail tail;
    auto searching = std::make_unique<CBaseCameraWithSearchController>(&play.window);
    searching->SetDisplayWindow(play.display);
    searching->InitAbility(Record());
    const std::int64_t begin = SetFirstFile(*searching);
    // Registered after the controller's own registration, so a counted notice means the controller
    // was called first.
    ASSERT_TRUE(searching->GetPlaybackCamera()->RegisterObserver(&tail));
    ASSERT_TRUE(searching->StartSequencePlayback(begin));
    // A notice has reached the controller; the GUI thread has handled none.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tail.count.load(std::memory_order_relaxed) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(tail.count.load(std::memory_order_relaxed), 0);
    // Nothing is checked after the reset: the test is the destruction itself happening while the
    // library's thread may still be delivering notices.
    searching.reset(); // its playback and observer list go with it
}

TEST_F(PlaybackControllerTest, SoundIsKeptAcrossADirectionChangeOnlyWhenItWasOpen)
{
    const std::int64_t begin = SetFirstFile(*controller);
    Play(begin + 5);
    // Kinds 20, 21 and 22 are sound opened, sound closed and volume set, as the waits below pair
    // them with OpenSound, CloseSound and SetVolume.
    ASSERT_TRUE(controller->OpenSound());
    ASSERT_TRUE(log->WaitKind(20));
    ASSERT_TRUE(controller->SetVolume(1234));

    // The volume count is taken before the reversal so the wait needs the volume to be applied
    // again on the new stream.
    const int volumes = log->Count(22);
    ASSERT_TRUE(controller->StartReversePlayback(begin + 60));
    ASSERT_TRUE(log->WaitKind(2, 2));
    ASSERT_TRUE(log->WaitKind(20, 2)); // reopened on the new stream
    EXPECT_TRUE(controller->IsOpenSound());
    EXPECT_EQ(controller->GetVolume(), 1234);
    ASSERT_TRUE(log->WaitKind(22, volumes + 1));
    // The reapplied volume is the same 1234 that was set before the switch.
    EXPECT_EQ(log->Last(22)->GetValueC(), 1234);

    ASSERT_TRUE(controller->CloseSound());
    ASSERT_TRUE(log->WaitKind(21));
    const int opened = log->Count(20);
    // With sound closed, the switch back to forward must not open it: after 100 ms of event
    // processing there are still no new kind 20 events.
    ASSERT_TRUE(controller->StartSequencePlayback(begin + 30));
    ASSERT_TRUE(log->WaitKind(2, 3));
    lwtest::ProcessQtEvents(100);
    EXPECT_FALSE(controller->IsOpenSound());
    EXPECT_EQ(log->Count(20), opened);
}

TEST_F(PlaybackControllerTest, AStopInsideTheStartWindowIsAnEarlyStopWithTheLastPicture)
{
    // The delegate is looked up among the controller's children; if there were several, the last
    // one found is kept.
    CCameraPlaybackDelegate* delegate = nullptr;
    for (QObject* child : controller->children())
        if (auto* found = qobject_cast<CCameraPlaybackDelegate*>(child))
            delegate = found;
    ASSERT_NE(delegate, nullptr);
    QStringList deals;
    // Each special deal's path is collected, so the count shows how many early stops happened.
    QObject::connect(controller.get(), &CBaseCameraPlaybackController::SignalSpecialDeal, controller.get(),
                     [&](const QString& path) { deals << path; });
    const QString channel = QString::fromStdString(Record().channel.name);
    const QString storing = channel + QStringLiteral(" is storing playback files, wait a moment.");
    const auto recorded = lwtest::CPlaybackSite::Recorded();
    ASSERT_TRUE(controller->SetParams(play.site.Camera(1), play.Files(recorded[0].begin, recorded[0].end)));

    // A short stretch: it ends within the start window.
    Play(recorded[0].end - 1);
    ASSERT_TRUE(log->WaitKind(6));
    // One early stop gives one deal, with either an empty path or a file that exists.
    ASSERT_EQ(deals.size(), 1);
    EXPECT_TRUE(deals.front().isEmpty() || QFileInfo::exists(deals.front()));
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{storing}));
    // The delegate is still running because it was never told of the stop; the log shows one open
    // (802) and one stop (803).
    EXPECT_TRUE(delegate->IsPlaybackRunning()); // the early stop was not passed on
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{802, 803}));

    // Past the window: finished, and the delegate tells so.
    host.Clear();
    controller->SetTimerPeriods(300, 150);
    // Starting two seconds before the end with the changed periods gives a normal end: playback
    // stops on its own, no new deal is made, and the notice reads "Playback complete."
    Play(recorded[0].end - 2);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !controller->IsPlaybackStarted(); }));
    ASSERT_TRUE(log->WaitKind(6));
    EXPECT_EQ(deals.size(), 1);
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{channel + QStringLiteral(" Playback complete.")}));

    // A window closed by hand: the stop is no early stop.
    host.Clear();
    controller->SetTimerPeriods(300, 60000);
    Play(recorded[0].begin + 5);
    EXPECT_TRUE(controller->IsPlaybackStarted());
    // Marking the playback as not started before stopping takes the stop out of the start window,
    // so no deal is made and no notice is given.
    controller->SetPlaybackStarted(false);
    controller->StopPlayback();
    ASSERT_TRUE(log->WaitKind(5));
    EXPECT_EQ(deals.size(), 1);
    EXPECT_TRUE(host.NoticeTexts("infoAndEvent").empty());

    // A recorder still storing: nothing started, the window was never open.
    host.Clear();
    // Under StillStoring only kind 8 arrives, so the later stop (kind 5) finds no started playback
    // and makes no deal.
    play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::StillStoring));
    ASSERT_TRUE(controller->StartSequencePlayback(recorded[0].begin + 5));
    ASSERT_TRUE(log->WaitKind(8));
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{storing}));
    controller->StopPlayback();
    ASSERT_TRUE(log->WaitKind(5));
    EXPECT_EQ(deals.size(), 1);
}

TEST_F(PlaybackControllerTest, AFailureIsReportedAndStopsUnlessItsMessageIsHidden)
{
    const std::int64_t begin = SetFirstFile(*controller);
    // Failures are counted through SignalLPRPicPlayback, which fires once per failure in both
    // rows.
    int failures = 0;
    QObject::connect(controller.get(), &CBaseCameraPlaybackController::SignalLPRPicPlayback, controller.get(),
                     [&] { ++failures; });
    controller->SetTimerPeriods(300, 100);
    struct Row {
        bool hide;
        std::vector<QString> errors;
        bool controlsReset;
    };
    const QString channel = QString::fromStdString(Record().channel.name);
    // With the message shown, the failure gives an error notice carrying its code, turns
    // PauseEnabled off and logs a stop (803). With it hidden, there is no notice, the controls
    // stay as they were and only the open (802) is logged.
    const Row rows[] = {
        {false, {channel + QStringLiteral(" Playback failed! error 1,47")}, true},
        {true, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hide);
        host.Clear();
        // Both the host and the faults are cleared each row, so the second row does not see the
        // first row's notices or EndStream fault.
        play.site.Hub().ClearFaults();
        controller->SetHideExceptionMessage(row.hide);
        Play(begin + 5);
        ASSERT_TRUE(lwtest::WaitUntil([&] { return !controller->IsPlaybackStarted(); }));
        const int before = failures;
        // The EndStream fault ends the stream, which shows up as a kind 7 event.
        play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::EndStream));
        ASSERT_TRUE(log->WaitKind(7));
        EXPECT_EQ(failures, before + 1);
        EXPECT_EQ(host.NoticeTexts("error"), row.errors);
        EXPECT_TRUE(host.NoticeTexts("infoAndEvent").empty());
        EXPECT_EQ(controller->GetValue(PauseEnabled).toBool(), !row.controlsReset);
        EXPECT_EQ(host.LogTypes(), row.controlsReset ? (std::vector<int>{802, 803}) : (std::vector<int>{802}));
    }
}

TEST_F(PlaybackControllerTest, SnapshotNeedsTheRightAndSpaceAndIsShownAndLogged)
{
    const std::int64_t begin = SetFirstFile(*controller);
    // With nothing playing, a snapshot is refused before any right or space check.
    EXPECT_FALSE(controller->Snapshot()); // nothing plays
    Play(begin + 5);
    // Waiting for a non-zero OSD time means the playback has reported a picture time before
    // snapshots are tried.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->GetOSDTime() > 0; }));

    host.Clear();
    // A refused right 10010 gives one refusal notice; no space gives the "Insufficient HDD space."
    // notice, and neither case writes a log.
    host.refusedRights = {10010};
    EXPECT_FALSE(controller->Snapshot());
    EXPECT_EQ(host.NoticeTexts("refusal").size(), 1u);
    host.refusedRights.clear();
    host.snapshotSpace = false;
    EXPECT_FALSE(controller->Snapshot());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{QStringLiteral("Insufficient HDD space.")}));
    EXPECT_TRUE(host.Logs().empty());

    host.snapshotSpace = true;
    ASSERT_TRUE(controller->Snapshot());
    std::string path;
    // On success the saved path loads as an image, is shown in a snapshot notice, and is logged
    // once as type 806 for camera 1.
    ASSERT_TRUE(controller->GetLastSnapshotPath(path));
    QImage picture(QString::fromStdString(path));
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(host.NoticeTexts("snapshot"), (std::vector<QString>{QString::fromStdString(path)}));
    ASSERT_EQ(host.LogTypes(), (std::vector<int>{806}));
    EXPECT_EQ(host.Logs()[0].video, path);
    EXPECT_EQ(host.Logs()[0].cameraId, 1);
}

TEST_F(PlaybackControllerTest, AClipIsSavedLoggedAndStoppedWhenTheRecordSpaceRunsOut)
{
    const std::int64_t begin = SetFirstFile(*controller);
    controller->SetTimerPeriods(50, 3000);
    QList<bool> recording;
    QObject::connect(controller.get(), &CBaseCameraPlaybackController::SignalRecordChanged, controller.get(),
                     [&](bool on) { recording << on; });
    Play(begin + 5);

    // Clips check right 10005 first, then the record space, and each refusal stops the start.
    host.refusedRights = {10005};
    EXPECT_FALSE(controller->StartClips());
    host.refusedRights.clear();
    host.recordSpace = false;
    EXPECT_FALSE(controller->StartClips());
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{QStringLiteral("Insufficient HDD space.")}));
    host.recordSpace = true;

    // Started, then stopped by hand.
    host.Clear();
    ASSERT_TRUE(controller->StartClips());
    ASSERT_TRUE(log->WaitKind(15));
    EXPECT_TRUE(controller->IsClips());
    // About 1.2 s of event processing lets the clip record something before it is stopped, so a
    // file can be checked afterwards.
    lwtest::ProcessQtEvents(1200);
    ASSERT_TRUE(controller->StopClips());
    ASSERT_TRUE(log->WaitKind(17));
    EXPECT_EQ(recording, (QList<bool>{true, false}));
    // The last kind 17 event carries the saved .mp4 path, its picture path and begin time. The
    // start is logged as 807 with an empty video, the stop as 808 with those values.
    const CPlaybackRemoteEvent* saved = log->Last(17);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(saved->GetFilePath())));
    EXPECT_TRUE(QString::fromStdString(saved->GetFilePath()).endsWith(QStringLiteral(".mp4")));
    ASSERT_EQ(host.LogTypes(), (std::vector<int>{807, 808}));
    EXPECT_EQ(host.Logs()[0].video, "");
    EXPECT_EQ(host.Logs()[1].video, saved->GetFilePath());
    EXPECT_EQ(host.Logs()[1].picture, saved->GetPicturePath());
    EXPECT_EQ(host.Logs()[1].begin, saved->GetBeginTime());
    EXPECT_EQ(host.NoticeTexts("info"), (std::vector<QString>{QString::fromStdString(saved->GetFilePath())}));
    // The notice naming the clip file has its keep flag set.
    EXPECT_TRUE(host.Notices().back().keep);

    // The space runs out while clipping: the next tick stops the clip.
    host.Clear();
    ASSERT_TRUE(controller->StartClips());
    // This is the second clip start, so the second kind 15 event is awaited.
    ASSERT_TRUE(log->WaitKind(15, 2));
    // Turning the space off while clipping lets the timer stop the clip with a space notice, but
    // playback itself keeps running.
    host.recordSpace = false;
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !controller->IsClips(); }));
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{QStringLiteral("Insufficient HDD space.")}));
    EXPECT_TRUE(controller->IsPlaybacking());
}

TEST_F(PlaybackControllerTest, TheFirstOsdTimeAfterReadyIsAlsoThePlayTimeAndAnotherMenuTakesOver)
{
    const std::int64_t begin = SetFirstFile(*controller);
    controller->SetTimerPeriods(50, 3000);
    std::vector<time_t> playTimes;
    std::vector<time_t> osdTimes;
    QObject::connect(controller.get(), &CBaseCameraPlaybackController::SignalSetPlayTime, controller.get(),
                     [&](time_t t) { playTimes.push_back(t); });
    QObject::connect(controller.get(), &CBaseCameraPlaybackController::SignalUpdateOSDTime, controller.get(),
                     [&](time_t t) { osdTimes.push_back(t); });
    Play(begin + 5);
    // Three OSD times arrive but only one play time, equal to the first OSD time and not before
    // the start point.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return osdTimes.size() >= 3; }));
    ASSERT_EQ(playTimes.size(), 1u);
    EXPECT_EQ(playTimes[0], osdTimes[0]);
    EXPECT_GE(osdTimes[0], begin + 5);

    // Another menu: the old one's actions stop following the keys.
    CPlaybackMenuManager other(&play.window);
    other.CreateActions({1, 2, 3, 4, 5, 6, 7, 8, 20});
    controller->SetPlaybackMenu(&other);
    // Handing over the same menu a second time must change nothing.
    controller->SetPlaybackMenu(&other); // the same again: nothing
    QAction* oldStop = menu->FindAction(MenuStop);
    // The old menu's Stop state is saved before stopping and must be unchanged afterwards. The new
    // menu's Stop turns disabled, and its visibility follows StopVisible.
    const bool oldStopEnabled = oldStop->isEnabled();
    controller->StopPlayback();
    EXPECT_EQ(oldStop->isEnabled(), oldStopEnabled);
    EXPECT_FALSE(other.FindAction(MenuStop)->isEnabled());
    EXPECT_EQ(other.FindAction(MenuStop)->isVisible(), controller->GetValue(StopVisible).toBool());
}

// ---- Delegate and ability ---------------------------------------------------

TEST(PlaybackDelegateTest, TheEndOfAPlaybackIsToldByWhetherItHadStarted)
{
    CRecordingClientServices host;
    CCameraPlaybackDelegate delegate(nullptr);
    tessel::CameraStruct camera;
    camera.channel.name = "Gate 2";
    // Each event wraps a notice of the given kind for a camera whose channel is named "Gate 2", so
    // the expected texts start with that name.
    auto event = [&](int kind) {
        Rewindle::PlaybackNotify notify;
        notify.kind = kind;
        notify.camera = camera;
        return CPlaybackRemoteEvent(notify);
    };
    struct Row {
        std::vector<int> kinds;
        const char* told;
    };
    // A kind 6 after kind 2 reads as complete, but a kind 6 alone, or with a 5 in between, reads
    // as still storing; a 14 in between does not change that. Every row ends with the delegate not
    // running, so no row leaks state into the next.
    const Row rows[] = {
        {{2, 6}, "Gate 2 Playback complete."},
        {{6}, "Gate 2 is storing playback files, wait a moment."},
        {{2, 5, 6}, "Gate 2 is storing playback files, wait a moment."},
        {{2, 14, 6}, "Gate 2 Playback complete."},
    };
    for (const Row& row : rows) {
        host.Clear();
        for (int kind : row.kinds)
            delegate.HandlePlaybackEvent(event(kind));
        EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{QString::fromLatin1(row.told)}));
        EXPECT_FALSE(delegate.IsPlaybackRunning());
    }
}

TEST(PlaybackAbilityManagerTest, OneEntryPerPlaybackAndSyncPlaybackByDeviceKind)
{
    CPlaybackAbilityManager* manager = CPlaybackAbilityManager::Instance();
    // Instance() returns the same manager each time, so every controller in the process shares one
    // reverse list.
    EXPECT_EQ(manager, CPlaybackAbilityManager::Instance());
    Rewindle::CPlaybackCamera a;
    manager->AddReversePlayback(&a);
    // Adding the same playback twice keeps one entry: a single remove empties the list, and a
    // second remove returns false.
    manager->AddReversePlayback(&a);
    EXPECT_TRUE(manager->HasReversePlayback());
    EXPECT_TRUE(manager->RemoveReversePlayback(&a));
    EXPECT_FALSE(manager->HasReversePlayback());
    EXPECT_FALSE(manager->RemoveReversePlayback(&a));

    tessel::CameraStruct camera;
    struct Row {
        int kind, variant;
        bool sync;
    };
    // Only family 999 with variant 2 is denied sync playback; 999/1, 1/2 and 3/-1 are allowed.
    for (const Row& row : {Row{999, 2, false}, Row{999, 1, true}, Row{1, 2, true}, Row{3, -1, true}}) {
        camera.channel.device.deviceFamily = row.kind;
        camera.channel.device.deviceVariant = row.variant;
        EXPECT_EQ(manager->IsSupportSyncPlayback(camera), row.sync) << row.kind << "/" << row.variant;
    }
}

class PlaybackAbilityTest : public ::testing::Test {
protected:
    // The SDK is set up in each test; TearDown logs out only after a successful login, then cleans
    // up.
    void SetUp() override { ASSERT_TRUE(VNS_Init()); }
    void TearDown() override
    {
        if (handle >= 0)
            VNS_Logout(handle);
        VNS_Cleanup();
    }
    int Login()
    {
        // Login uses the site's first encoder device and the port the simulator serves it on, and
        // keeps the handle, which is negative on failure.
        const sitesim::SiteEncodeDevice& device = site.Description().encodeDevices.front();
        VNS_DEVICE_INFO info;
        std::memset(&info, 0, sizeof info);
        handle = VNS_Login("127.0.0.1", site.Site().Devices()->PortOf(device.id), device.userName.c_str(),
                           device.password.c_str(), &info);
        return handle;
    }

    lwtest::MediaTestSite site{1};
    int handle = -1;
};

TEST_F(PlaybackAbilityTest, KindModeAndTheDevicesRecordAbilityDecide)
{
    ASSERT_GE(Login(), 0);
    const int deviceId = site.Description().encodeDevices.front().id;
    struct Row {
        const char* name;
        int cameraId, kind, variant, mode;
        bool loggedIn;
        bool deviceRefuses;
        bool reverse, tags;
    };
    const Row rows[] = {
        {"no camera", -1, 3, -1, 1, true, false, false, false},
        {"other kind", 1, 3, -1, 0, false, false, true, false},
        {"platform", 1, 999, 1, 0, false, false, true, true},
        {"platform without reverse", 1, 999, 2, 0, false, false, false, true},
        {"encoder, mode 1", 1, 1, -1, 1, false, false, true, true},
        {"encoder, mode 2", 1, 1, -1, 2, false, false, false, true},
        {"encoder, other mode", 1, 1, -1, 0, false, false, false, false},
        {"encoder answering its record ability", 1, 1, -1, 0, true, false, false, true},
        {"encoder refusing it", 1, 1, -1, 0, true, true, false, false},
        {"other kind answering", 1, 3, -1, 0, true, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets the device to answer or refuse the ability query, so rows do not inherit
        // the previous row's fault.
        site.Site().Devices()->SetAbilityFault(
            deviceId, sitesim::AbilityFault::Make(row.deviceRefuses ? sitesim::AbilityFault::Kind::NotSupported
                                                                    : sitesim::AbilityFault::Kind::None));
        tessel::CameraStruct camera;
        camera.cameraId = row.cameraId;
        camera.channel.device.deviceFamily = row.kind;
        camera.channel.device.deviceVariant = row.variant;
        camera.channel.device.reservedValue = row.mode;
        // The login handle is passed only for logged-in rows; the others get -1.
        camera.channel.device.loginHandle = row.loggedIn ? handle : -1;
        CPlaybackAbility ability;
        // Each ability starts from a default-built value, so only InitAbility can turn reverse or
        // tags on.
        ability.SetPlaybackAbility(PlaybackAbility());
        ability.InitAbility(camera);
        // The query may finish later, so the results are read only once it is no longer pending.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return !ability.IsAbilityQueryPending(); }));
        EXPECT_EQ(ability.GetPlaybackAbility().IsSupportReversePlay(), row.reverse);
        EXPECT_EQ(ability.GetPlaybackAbility().IsSupportTag(), row.tags);
        // ResetAbility clears both reverse play and tag support, whatever the row had turned on.
        ability.ResetAbility();
        EXPECT_FALSE(ability.GetPlaybackAbility().IsSupportReversePlay());
        EXPECT_FALSE(ability.GetPlaybackAbility().IsSupportTag());
    }
}

} // namespace
