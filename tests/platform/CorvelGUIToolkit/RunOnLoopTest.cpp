// Work on a loop with its result on the GUI thread, and the one road to the
// GUI thread that the result takes.
#include <CorvelGUIToolkit/GuiHandOff.h>
#include <CorvelGUIToolkit/RunOnLoop.h>

#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include "LogCapture.h"

#include <TestSupport/EventLoops.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Compares the calling thread with the thread that owns the application object, so it needs a
// QCoreApplication to exist.
bool OnGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Holds a loop inside a task until released.
struct Hold {
    std::promise<void> release;
    // Shared, so that the task's copy and the Hold can both wait on the one release.
    std::shared_future<void> released = release.get_future().share();
    bool On(Plinth::CMessageLoopWorkThread& loop)
    {
        // Blocks the loop's thread until release is set; returns whatever PostTask returns.
        return loop.PostTask(Plinth::NewTask([released = released] { released.wait(); }));
    }
};

TEST(RunOnLoop, ResultsReachTheGuiThreadInOrderWhileTheirReceiverLives)
{
    Plinth::CMessageLoopWorkThread loop("test-work");
    ASSERT_TRUE(loop.Start());
    Hold hold;
    // With the loop held, all six jobs queue up and `gone` can be deleted before any work or
    // result runs.
    ASSERT_TRUE(hold.On(loop));
    QObject kept;
    auto gone = std::make_unique<QObject>();
    std::vector<int> seen;
    std::vector<bool> onGui;
    std::atomic<int> worked{0};
    // Each round posts one job for `kept` that returns i and one for `gone` that returns nothing,
    // so `worked` should end at 2 × 3 = 6.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(CorvelGUIToolkit::RunOnLoop(
            loop, "a test's work", &kept,
            [i, &worked] {
                ++worked;
                return i;
            },
            [&](QObject* receiver, int result) {
                EXPECT_EQ(receiver, &kept);
                seen.push_back(result);
                onGui.push_back(OnGuiThread());
            }));
        ASSERT_TRUE(CorvelGUIToolkit::RunOnLoop(
            loop, "a test's work", gone.get(), [&worked] { ++worked; },
            [&](QObject*) { seen.push_back(-1); }));
    }
    // The three results for `gone` must now be dropped on the GUI side, so a -1 must never reach
    // `seen`.
    gone.reset(); // before any result came
    hold.release.set_value();
    ASSERT_TRUE(loop.WaitForIdle());
    EXPECT_EQ(worked, 6) << "the work is done whatever becomes of its receiver";
    ASSERT_TRUE(lwtest::WaitUntil([&] { return seen.size() >= 3; }));
    // Gives any late result, such as a wrongly delivered -1, a chance to arrive before `seen` is
    // checked.
    lwtest::ProcessQtEvents(20);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(onGui, (std::vector<bool>{true, true, true}));
}

TEST(RunOnLoop, WorkTheLoopDoesNotRunIsLoggedAndHasNoResult)
{
    lwtest::CRootLogCapture log;
    std::atomic<int> worked{0};
    int results = 0;
    {
        // Never started, so RunOnLoop refuses the work and logs its description.
        Plinth::CMessageLoopWorkThread idle("test-idle");
        EXPECT_FALSE(CorvelGUIToolkit::RunOnLoop(
            idle, "an acknowledgement", [&worked] { ++worked; }, [&results] { ++results; }));
    }
    EXPECT_TRUE(log.Contains("Not done, its loop stopped or does not run: an acknowledgement"));

    // Waiting behind another task when its loop stops.
    Plinth::CMessageLoopWorkThread loop("test-stopping");
    ASSERT_TRUE(loop.Start());
    Hold hold;
    ASSERT_TRUE(hold.On(loop));
    // Queued behind the held task, so it is still waiting when the loop is told to stop.
    ASSERT_TRUE(CorvelGUIToolkit::RunOnLoop(
        loop, "a module's closing", [&worked] { ++worked; }, [&results] { ++results; }));
    std::thread releaser([&] {
        // Releases the hold once IsRunning reads false, or at most after 2000 polls of 5 ms (10
        // s).
        for (int i = 0; i < 2000 && loop.IsRunning(); ++i)
            std::this_thread::sleep_for(5ms);
        hold.release.set_value();
    });
    loop.Stop();
    releaser.join();
    lwtest::ProcessQtEvents(20);
    // The queued work was dropped with the loop, so neither the work nor its result ran.
    EXPECT_EQ(worked, 0);
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(log.Contains("Not done, its loop stopped or does not run: a module's closing"));
}

// Once the application closes the hand-off (as it goes), nothing handed
// over from then on, or still waiting, runs.
TEST(GuiHandOffClosed, NothingHandedOverRunsAnyMore)
{
    int ran = 0;
    ASSERT_TRUE(CorvelGUIToolkit::PostToGuiThread([&ran] { ++ran; }));
    CorvelGUIToolkit::RunGuiHandOffs();
    EXPECT_EQ(ran, 1);

    // Still waiting when the hand-off closes, so it never runs and `ran` stays at 1.
    ASSERT_TRUE(CorvelGUIToolkit::PostToGuiThread([&ran] { ++ran; }));
    CorvelGUIToolkit::CloseGuiHandOff();
    EXPECT_FALSE(CorvelGUIToolkit::PostToGuiThread([&ran] { ++ran; }));

    Plinth::CMessageLoopWorkThread loop("test-closed");
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> worked{false};
    // The work itself still runs on the loop; only its result, handed to the closed GUI side, is
    // lost.
    ASSERT_TRUE(CorvelGUIToolkit::RunOnLoop(
        loop, "a late result", [&worked] { worked = true; }, [&ran] { ++ran; }));
    ASSERT_TRUE(loop.WaitForIdle());
    lwtest::ProcessQtEvents(50);
    // Run explicitly after the close to show that nothing queued before or after it runs.
    CorvelGUIToolkit::RunGuiHandOffs();
    EXPECT_TRUE(worked);
    EXPECT_EQ(ran, 1);
}

} // namespace
