#include <Plinth/MessageLoop.h>
#include <Plinth/Retire.h>
#include <Plinth/Task.h>

#include "LogCapture.h"

#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Plinth::CMessageLoopWorkThread;
using Plinth::CTask;

namespace {

// Counts how often tasks ran and were destroyed.
struct Tally {
    std::atomic<int> runs{0};
    std::atomic<int> deletes{0};
};

class CountedTask : public CTask {
public:
    explicit CountedTask(Tally& tally) : m_tally(tally) {}
    ~CountedTask() override { ++m_tally.deletes; }
    void Run() override { ++m_tally.runs; }

private:
    Tally& m_tally;
};

// Holds the loop's thread inside a task until opened.
class Gate {
public:
    void Open()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_open = true;
        m_cv.notify_all();
    }
    void Enter()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_entered = true;
        m_cv.notify_all();
        m_cv.wait_for(guard, 10s, [this] { return m_open; });
    }
    bool WaitEntered()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_cv.wait_for(guard, 10s, [this] { return m_entered; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    bool m_open = false;
    bool m_entered = false;
};

TEST(MessageLoop, PriorityTasksRunBeforeWaitingOnesFifoWithinEachClass)
{
    CMessageLoopWorkThread loop("order");
    ASSERT_TRUE(loop.Start());
    Gate gate;
    std::vector<std::string> order; // touched on the loop's thread only
    auto note = [&order](const char* name) { return Plinth::NewTask([&order, name] { order.push_back(name); }); };

    ASSERT_TRUE(loop.PostTask(Plinth::NewTask([&gate] { gate.Enter(); })));
    ASSERT_TRUE(gate.WaitEntered());
    loop.PostTask(note("a1"));
    loop.PostPriorityTask(note("p1"));
    loop.PostTask(note("a2"));
    loop.PostPriorityTask(note("p2"));
    loop.PostTask(note("a3"));
    EXPECT_EQ(loop.PendingCount(), 5u);
    gate.Open();
    ASSERT_TRUE(loop.WaitForIdle());

    EXPECT_EQ(order, (std::vector<std::string>{"p1", "p2", "a1", "a2", "a3"}));
}

TEST(MessageLoop, StopRunsNoFurtherTaskAndDeletesWaitingOnesOnce)
{
    Tally tally;
    std::atomic<bool> runningFinished{false};
    auto loop = std::make_unique<CMessageLoopWorkThread>("stop");
    ASSERT_TRUE(loop->Start());
    Gate gate;
    // Keeps the thread busy until Stop has been asked, then finishes normally.
    loop->PostTask(Plinth::NewTask([&] {
        gate.Enter();
        for (int i = 0; i < 2000 && loop->IsRunning(); ++i)
            std::this_thread::sleep_for(5ms);
        runningFinished = true;
    }));
    ASSERT_TRUE(gate.WaitEntered());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(i % 2 ? loop->PostPriorityTask(new CountedTask(tally)) : loop->PostTask(new CountedTask(tally)));
    gate.Open();

    loop->Stop();

    EXPECT_TRUE(runningFinished) << "Stop returned before the running task ended";
    EXPECT_FALSE(loop->IsRunning());
    EXPECT_EQ(tally.runs, 0);
    EXPECT_EQ(tally.deletes, 5);
    EXPECT_EQ(loop->PendingCount(), 0u);

    // A stopped loop refuses tasks and deletes them exactly once.
    EXPECT_FALSE(loop->PostTask(new CountedTask(tally)));
    EXPECT_FALSE(loop->PostPriorityTask(new CountedTask(tally)));
    loop.reset();
    EXPECT_EQ(tally.runs, 0);
    EXPECT_EQ(tally.deletes, 7);
}

TEST(MessageLoop, NeverStartedLoopRefusesTasksAndWaitsForNothing)
{
    Tally tally;
    {
        CMessageLoopWorkThread loop;
        EXPECT_FALSE(loop.IsRunning());
        EXPECT_FALSE(loop.PostTask(new CountedTask(tally)));
        EXPECT_FALSE(loop.PostPriorityTask(new CountedTask(tally)));
        EXPECT_FALSE(loop.PostTask(nullptr));
        EXPECT_TRUE(loop.WaitForIdle(1s));
        loop.Stop(); // harmless
    }
    EXPECT_EQ(tally.runs, 0);
    EXPECT_EQ(tally.deletes, 2);
}

TEST(MessageLoop, DestroyingARunningLoopDeletesWaitingTasks)
{
    Tally tally;
    Gate gate;
    {
        CMessageLoopWorkThread loop;
        ASSERT_TRUE(loop.Start());
        loop.PostTask(Plinth::NewTask([&gate] { gate.Enter(); }));
        ASSERT_TRUE(gate.WaitEntered());
        for (int i = 0; i < 3; ++i)
            loop.PostTask(new CountedTask(tally));
        gate.Open();
    }
    // Some may have run before the destructor stopped the loop; each is deleted once.
    EXPECT_LE(tally.runs, 3);
    EXPECT_EQ(tally.deletes, 3);
}

TEST(MessageLoop, StopFromOwnTaskEndsTheLoopAndItCanBeRestarted)
{
    Tally tally;
    CMessageLoopWorkThread loop("self-stop");
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> wasCurrent{false};
    std::atomic<bool> stoppedInside{false};
    loop.PostTask(Plinth::NewTask([&] {
        wasCurrent = loop.IsCurrentThread();
        loop.Stop(); // must not wait for itself
        stoppedInside = !loop.IsRunning();
    }));
    loop.PostTask(new CountedTask(tally));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return stoppedInside.load(); }));
    EXPECT_TRUE(wasCurrent);
    loop.Stop();
    EXPECT_EQ(tally.runs, 0);
    EXPECT_EQ(tally.deletes, 1);
    EXPECT_FALSE(loop.IsCurrentThread());

    ASSERT_TRUE(loop.Start());
    EXPECT_FALSE(loop.Start()) << "already running";
    ASSERT_TRUE(loop.PostTask(new CountedTask(tally)));
    ASSERT_TRUE(loop.WaitForIdle());
    EXPECT_EQ(tally.runs, 1);
    EXPECT_EQ(tally.deletes, 2);
}

TEST(MessageLoop, PostingFromManyThreadsLosesNothingAndKeepsEachSendersOrder)
{
    constexpr int kSenders = 8;
    constexpr int kPerSender = 500;
    CMessageLoopWorkThread loop("many");
    ASSERT_TRUE(loop.Start());
    std::vector<std::vector<int>> seen(kSenders); // touched on the loop's thread only

    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kPerSender; ++i) {
                CTask* task = Plinth::NewTask([&seen, s, i] { seen[s].push_back(i); });
                EXPECT_TRUE(s % 2 ? loop.PostPriorityTask(task) : loop.PostTask(task));
            }
        });
    }
    for (auto& t : senders)
        t.join();
    ASSERT_TRUE(loop.WaitForIdle());

    for (int s = 0; s < kSenders; ++s) {
        ASSERT_EQ(seen[s].size(), static_cast<size_t>(kPerSender)) << "sender " << s;
        for (int i = 0; i < kPerSender; ++i)
            ASSERT_EQ(seen[s][i], i) << "sender " << s;
    }
}

TEST(MessageLoop, ExceptionInATaskDoesNotEndTheLoop)
{
    Tally tally;
    CMessageLoopWorkThread loop("throw");
    ASSERT_TRUE(loop.Start());
    loop.PostTask(Plinth::NewTask([] { throw std::runtime_error("boom"); }));
    loop.PostTask(new CountedTask(tally));
    ASSERT_TRUE(loop.WaitForIdle());
    EXPECT_EQ(tally.runs, 1);
    EXPECT_TRUE(loop.IsRunning());
}

// The application's quit: what was asked of the work loops before it is
// done, and the loops then take nothing more.
TEST(WorkLoops, ADrainDoesWhatWasAskedBeforeItThenStopsTheLoops)
{
    Plinth::StartWorkLoops();
    Tally tally;
    const std::vector<CMessageLoopWorkThread*> loops = Plinth::WorkLoops();
    for (CMessageLoopWorkThread* loop : loops) {
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(loop->PostTask(Plinth::NewTask([&tally] {
                std::this_thread::sleep_for(30ms);
                ++tally.runs;
            })));
    }

    EXPECT_TRUE(Plinth::DrainWorkLoops(20s));
    EXPECT_EQ(tally.runs, static_cast<int>(2 * loops.size()));
    for (CMessageLoopWorkThread* loop : loops) {
        SCOPED_TRACE(loop->Name());
        EXPECT_FALSE(loop->IsRunning());
        EXPECT_FALSE(loop->PostTask(new CountedTask(tally)));
    }
    EXPECT_EQ(tally.runs, static_cast<int>(2 * loops.size()));
    Plinth::StartWorkLoops();
}

// Past the bound the task in hand still ends before the loop does; what
// waits behind it goes unrun, and the log says so.
TEST(WorkLoops, WorkTheBoundCutsOffIsNotRunAndLogged)
{
    Plinth::StartWorkLoops();
    CMessageLoopWorkThread& loop = Plinth::CMessageLoopForAlarmWindow::Instance();
    Gate gate;
    std::atomic<bool> inHandEnded{false};
    ASSERT_TRUE(loop.PostTask(Plinth::NewTask([&] {
        gate.Enter();
        inHandEnded = true;
    })));
    ASSERT_TRUE(gate.WaitEntered());
    Tally tally;
    ASSERT_TRUE(loop.PostTask(new CountedTask(tally)));
    // The task in hand ends once the loop is being stopped.
    std::thread opener([&] {
        for (int i = 0; i < 2000 && loop.IsRunning(); ++i)
            std::this_thread::sleep_for(5ms);
        gate.Open();
    });

    lwtest::CRootLogCapture log;
    EXPECT_FALSE(Plinth::DrainWorkLoops(100ms));
    opener.join();
    EXPECT_TRUE(inHandEnded) << "the loop ended before the task in hand";
    EXPECT_EQ(tally.runs, 0);
    EXPECT_EQ(tally.deletes, 1);
    EXPECT_TRUE(log.Contains("Loop 'alarm-window' stopped with 1 task(s) not run."));
    Plinth::StartWorkLoops();
}

// At the quit the work a quit may leave undone is dropped while it waits, so
// that what must still go out (a module's close) runs next, in its order.
TEST(WorkLoops, AQuitDropsTheWaitingWorkMarkedSoAndDoesTheRestInOrder)
{
    Plinth::StartWorkLoops();
    CMessageLoopWorkThread& loop = Plinth::CMessageLoopForPlateLink::Instance();
    Gate gate;
    ASSERT_TRUE(loop.PostTask(Plinth::NewTask([&gate] { gate.Enter(); })));
    ASSERT_TRUE(gate.WaitEntered());
    std::mutex lock;
    std::vector<std::string> ran;
    const auto post = [&](const char* name, bool dropped) {
        CTask* task = Plinth::NewTask([&lock, &ran, name] {
            std::lock_guard<std::mutex> guard(lock);
            ran.push_back(name);
        });
        task->SetDroppedAtQuit(dropped);
        return loop.PostTask(task);
    };
    ASSERT_TRUE(post("subscription", true));
    ASSERT_TRUE(post("acknowledgement", false));
    ASSERT_TRUE(post("opening", true));
    ASSERT_TRUE(post("close", false));
    std::thread opener([&] {
        for (int i = 0; i < 2000 && !loop.IsDrainWaiting(); ++i)
            std::this_thread::sleep_for(5ms);
        gate.Open();
    });

    lwtest::CRootLogCapture log;
    EXPECT_TRUE(Plinth::DrainWorkLoops(20s));
    opener.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"acknowledgement", "close"}));
    EXPECT_TRUE(log.Contains("Loop 'plate-link' dropped 2 task(s) at the quit."));
    Plinth::StartWorkLoops();
}

// At the bound the running task is abandoned: the drain's abort reaches the
// call it waits in, and the task learns that its result goes nowhere. A task
// no abort reaches is left behind on its thread after a short grace, and
// the loop runs a fresh thread when it starts again.
TEST(WorkLoops, AtTheBoundTheRunningTaskIsAbandonedAndTheDrainEnds)
{
    Plinth::StartWorkLoops();
    CMessageLoopWorkThread& aborted = Plinth::CMessageLoopForAlarmLink::Instance();
    CMessageLoopWorkThread& deaf = Plinth::CMessageLoopForRecordFinish::Instance();
    Gate call;
    std::atomic<bool> abandonedSeen{false};
    ASSERT_TRUE(aborted.PostTask(Plinth::NewTask([&] {
        call.Enter();
        abandonedSeen = CMessageLoopWorkThread::CurrentTaskAbandoned();
    })));
    ASSERT_TRUE(call.WaitEntered());
    Gate stuck;
    std::atomic<bool> stuckOut{false};
    ASSERT_TRUE(deaf.PostTask(Plinth::NewTask([&] {
        stuck.Enter();
        stuckOut = true;
    })));
    ASSERT_TRUE(stuck.WaitEntered());
    EXPECT_FALSE(CMessageLoopWorkThread::CurrentTaskAbandoned()) << "not on a loop";

    lwtest::CRootLogCapture log;
    int aborts = 0;
    EXPECT_FALSE(Plinth::DrainWorkLoops(100ms, [&] {
        ++aborts;
        call.Open();
    }));
    EXPECT_FALSE(stuckOut) << "the drain waited for a task no abort reaches";
    stuck.Open();
    EXPECT_EQ(aborts, 1);
    EXPECT_TRUE(abandonedSeen);
    EXPECT_TRUE(log.Contains("Loop 'alarm-link' was not done within 100 ms"));
    EXPECT_TRUE(log.Contains("Loop 'record-finish' left its thread behind"));
    EXPECT_FALSE(log.Contains("Loop 'alarm-link' left its thread behind"));
    EXPECT_FALSE(deaf.IsRunning());

    Plinth::StartWorkLoops();
    Tally tally;
    ASSERT_TRUE(deaf.PostTask(new CountedTask(tally)));
    EXPECT_TRUE(deaf.WaitForIdle());
    EXPECT_EQ(tally.runs, 1);
    EXPECT_TRUE(lwtest::WaitUntil([&] { return stuckOut.load(); }));
}

// A retired thread ends on the cleanup loop, or where the loop does not
// take it, once either way.
TEST(RetireOnCleanupLoop, TheFinishRunsOnceOnTheLoopOrWhereItIsDropped)
{
    CMessageLoopWorkThread& cleanup = Plinth::CMessageLoopForCleanup::Instance();
    const bool wasRunning = cleanup.IsRunning();
    cleanup.Stop();

    // Not running: here, at once.
    std::atomic<int> finishes{0};
    std::thread::id where;
    Plinth::RetireOnCleanupLoop([&] {
        ++finishes;
        where = std::this_thread::get_id();
    });
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(where, std::this_thread::get_id());

    // Running: on the loop, and the caller does not wait for it.
    ASSERT_TRUE(cleanup.Start());
    Gate gate;
    std::atomic<bool> onLoop{false};
    Plinth::RetireOnCleanupLoop([&] {
        gate.Enter();
        onLoop = cleanup.IsCurrentThread();
        ++finishes;
    });
    ASSERT_TRUE(gate.WaitEntered());
    EXPECT_EQ(finishes, 1) << "the caller went on while the thread still waited";
    // Stopped with a second one waiting behind: that one ends with the loop.
    Plinth::RetireOnCleanupLoop([&] { ++finishes; });
    gate.Open();
    cleanup.Stop();
    EXPECT_TRUE(onLoop);
    EXPECT_EQ(finishes, 3);
    if (wasRunning)
        cleanup.Start();
}

} // namespace
