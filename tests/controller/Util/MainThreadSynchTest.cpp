/*
 * Exercises CBaseMainThreadSynch, which takes CBaseSynchObject results from any thread, runs each
 * once on the GUI thread and then deletes it when autoDelete is set. Posts are refused before
 * Start and after Stop; results queued before Stop or before destruction are deleted without
 * running, and a refused object stays with its poster. Result records runs, off-GUI-thread runs
 * and deletions in an Outcome, which worker threads and the GUI thread share through atomics. The
 * last test checks that CTimer calls back on the GUI thread until stopped.
 */
#include "controller/Util/BaseMainThreadSynch.h"
#include "controller/Util/BaseSynchObject.h"
#include "controller/Util/Timer.h"

#include <TestSupport/EventLoops.h>

#include <Plinth/Assert.h>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using ParkingLot::CBaseMainThreadSynch;
using ParkingLot::CBaseSynchObject;

// What happened to the result objects of one test.
struct Outcome {
    // Atomic because the worker threads and the GUI thread both update and read these counts.
    std::atomic<int> runs{0};
    std::atomic<int> runsOffGuiThread{0};
    std::atomic<int> deleted{0};
};

class Result : public CBaseSynchObject {
public:
    explicit Result(Outcome& outcome) : m_outcome(outcome) {}
    // Counting deletions lets a test tell whether the dispatcher or the poster freed a result.
    ~Result() override { ++m_outcome.deleted; }
    void Run() override
    {
        ++m_outcome.runs;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++m_outcome.runsOffGuiThread;
    }

private:
    Outcome& m_outcome;
};

// Posts from a worker thread and returns the answers once the thread ended.
std::vector<bool> PostFromWorker(CBaseMainThreadSynch& dispatcher, Outcome& outcome, int count, bool autoDelete)
{
    // Only the worker writes to answers, and the caller reads it after join, which orders those
    // writes before the return.
    std::vector<bool> answers;
    std::thread worker([&] {
        for (int i = 0; i < count; ++i) {
            auto* result = new Result(outcome);
            // A true answer hands the result over, and with autoDelete the dispatcher frees it
            // after Run.
            const bool accepted = dispatcher.ThreadSynch(result, autoDelete);
            if (!accepted)
                delete result; // refused: still the poster's
            answers.push_back(accepted);
        }
    });
    worker.join();
    return answers;
}

TEST(MainThreadSynchTest, NeverStartedRefusesAndLeavesTheObjectToThePoster)
{
    CBaseMainThreadSynch dispatcher;
    Outcome outcome;
    Result result(outcome);
    // The result lives on the stack, so deleted staying 0 shows the refusal left it with the
    // poster despite autoDelete.
    EXPECT_FALSE(dispatcher.ThreadSynch(&result, true));
    // Processing events afterwards shows that nothing was queued for later either.
    lwtest::ProcessQtEvents(20);
    EXPECT_EQ(outcome.runs, 0);
    EXPECT_EQ(outcome.deleted, 0);
}

TEST(MainThreadSynchTest, WorkerResultsRunOnceOnTheGuiThreadThenAreDeleted)
{
    CBaseMainThreadSynch dispatcher;
    EXPECT_TRUE(dispatcher.Start());
    EXPECT_FALSE(dispatcher.Start()); // no second connection
    Outcome outcome;
    EXPECT_EQ(PostFromWorker(dispatcher, outcome, 3, true), std::vector<bool>(3, true));
    // The worker has joined, but this thread has handled no events yet, so none of the queued
    // results can have run.
    EXPECT_EQ(outcome.runs, 0) << "ran before the GUI thread handled its events";

    ASSERT_TRUE(lwtest::WaitUntil([&] { return outcome.deleted == 3; }));
    EXPECT_EQ(outcome.runs, 3);
    EXPECT_EQ(outcome.runsOffGuiThread, 0);
    dispatcher.Stop();
}

TEST(MainThreadSynchTest, WithoutAutoDeleteTheObjectStaysAlive)
{
    CBaseMainThreadSynch dispatcher;
    dispatcher.Start();
    Outcome outcome;
    Result result(outcome);
    // With autoDelete false, the stack object survives its run and deleted stays 0.
    std::thread([&] { EXPECT_TRUE(dispatcher.ThreadSynch(&result, false)); }).join();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return outcome.runs == 1; }));
    EXPECT_EQ(outcome.deleted, 0);
    dispatcher.Stop();
}

TEST(MainThreadSynchTest, OnTheGuiThreadTheResultRunsInsideThreadSynch)
{
    CBaseMainThreadSynch dispatcher;
    dispatcher.Start();
    Outcome outcome;
    // Posted from the GUI thread itself, the result runs and is deleted before ThreadSynch
    // returns, with no event processing.
    EXPECT_TRUE(dispatcher.ThreadSynch(new Result(outcome), true));
    EXPECT_EQ(outcome.runs, 1);
    EXPECT_EQ(outcome.deleted, 1);
    dispatcher.Stop();
}

TEST(MainThreadSynchTest, ResultsQueuedBeforeStopAreDeletedUnrun)
{
    CBaseMainThreadSynch dispatcher;
    dispatcher.Start();
    Outcome outcome;
    // Two results are queued and Stop comes before any event is handled. The post after Stop is
    // refused and freed by PostFromWorker.
    PostFromWorker(dispatcher, outcome, 2, true);
    dispatcher.Stop();
    EXPECT_EQ(PostFromWorker(dispatcher, outcome, 1, true), std::vector<bool>{false});
    EXPECT_EQ(outcome.deleted, 1); // the refused one, by its poster

    // Handling events later deletes the two queued results without running them, which brings the
    // count to three.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return outcome.deleted == 3; }));
    EXPECT_EQ(outcome.runs, 0);
}

TEST(MainThreadSynchTest, ResultsStillQueuedWhenTheDispatcherDiesAreDeleted)
{
    Outcome outcome;
    {
        CBaseMainThreadSynch dispatcher;
        dispatcher.Start();
        PostFromWorker(dispatcher, outcome, 2, true);
        Outcome kept;
        Result notOwned(kept);
        // A queued object without autoDelete. Its own Outcome is not checked; only the
        // auto-deleted pair is counted.
        std::thread([&] { dispatcher.ThreadSynch(&notOwned, false); }).join();
        dispatcher.Stop();
    }
    // Events handled after the dispatcher's destruction neither run the two queued results nor
    // leave them undeleted.
    lwtest::ProcessQtEvents(20);
    EXPECT_EQ(outcome.deleted, 2);
    EXPECT_EQ(outcome.runs, 0);
}

TEST(MainThreadSynchTest, StartAndStopOffTheGuiThreadAreReported)
{
    CBaseMainThreadSynch dispatcher;
    dispatcher.Start(); // the GUI thread owns it now
    std::vector<std::string> asserts;
    // The hook records the failed assertion's expression instead of reporting it. The previous
    // hook is restored right after the worker ends.
    auto previous = Plinth::AssertEx::SetReportHook(
        [&](const char* expr, const char*, int) { asserts.push_back(expr); });
    std::thread([&] { dispatcher.Stop(); }).join();
    Plinth::AssertEx::SetReportHook(previous);
    EXPECT_EQ(asserts, std::vector<std::string>{"CalledOnValidThread()"});
    Outcome outcome;
    EXPECT_EQ(PostFromWorker(dispatcher, outcome, 1, true), std::vector<bool>{false}); // stopped all the same
}

TEST(TimerTest, CallsBackOnItsThreadUntilStopped)
{
    std::atomic<int> calls{0};
    std::atomic<int> offThread{0};
    ParkingLot::CTimer timer([&] {
        ++calls;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offThread;
    });
    // Waits for three calls. After Stop, processing events for a while must add no call, and every
    // call must have run on the GUI thread.
    timer.Start(10);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return calls >= 3; }));
    timer.Stop();
    const int atStop = calls;
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(calls, atStop);
    EXPECT_EQ(offThread, 0);
}

} // namespace
