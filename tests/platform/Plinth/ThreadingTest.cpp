/*
 * Tests the threading helpers against real threads: a lazily built singleton under concurrent
 * first use, a marker that checks thread affinity, tasks tied to an owner through a factory that
 * cancels them, weak pointers, and a periodic worker thread. Each test drives a helper from one or
 * more threads and then reads the results through atomics, vectors filled before joining, or a
 * record guarded by a mutex. Ticker keeps the start time of every round under its own mutex, so
 * the test thread can poll counts and timestamps while the worker runs. It can also stretch its
 * first round, or stop after a set number of rounds.
 */
#include <Plinth/MessageLoop.h>
#include <Plinth/NonThreadSafe.h>
#include <Plinth/RunnableMethod.h>
#include <Plinth/SingleBaseThread.h>
#include <Plinth/Singleton.h>
#include <Plinth/WeakPtr.h>

#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// ---- singleton ----

std::atomic<int> g_constructions{0};

// The constructor is private and only the befriended CSingleton can call it, so Instance() is the
// only way to build one, and each build adds one to g_constructions.
class SlowToBuild : public Plinth::CSingleton<SlowToBuild> {
    friend class Plinth::CSingleton<SlowToBuild>;
    SlowToBuild()
    {
        ++g_constructions;
        std::this_thread::sleep_for(20ms); // widens the window for a second creation
    }
};

TEST(Singleton, ConcurrentFirstUseCreatesOneInstance)
{
    // Every thread spins on this flag, so all of them reach Instance() nearly together rather than
    // one by one as they are created.
    std::atomic<bool> go{false};
    std::vector<SlowToBuild*> seen(16, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // i is captured by value, so each thread writes only its own slot; seen is sized before
        // any thread starts and is never resized, so these writes need no lock.
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = &SlowToBuild::Instance();
        });
    }
    go = true;
    // Joining makes every thread's write to seen visible here before the checks read it.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(g_constructions, 1);
    // Putting all 16 pointers into a set leaves one element only if every thread got the same
    // object.
    EXPECT_EQ(std::set<SlowToBuild*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_TRUE(SlowToBuild::Exists());
}

// ---- thread affinity ----

TEST(NonThreadSafe, FirstCallerOwnsUntilDetached)
{
    Plinth::CNonThreadSafe marker;
    // The helper thread is joined before valid is returned, so its write is complete when the
    // result is read.
    auto onOtherThread = [&marker] {
        bool valid = false;
        std::thread([&] { valid = marker.CalledOnValidThread(); }).join();
        return valid;
    };
    EXPECT_TRUE(onOtherThread()); // created here, first asked there
    // The helper thread asked first and became the owner, so the thread that constructed the
    // marker is refused.
    EXPECT_FALSE(marker.CalledOnValidThread());
    // Detaching clears the owner; the next caller, here this thread, takes ownership and keeps it
    // on later calls.
    marker.DetachFromThread();
    EXPECT_TRUE(marker.CalledOnValidThread());
    EXPECT_TRUE(marker.CalledOnValidThread());
    EXPECT_FALSE(onOtherThread());
}

// ---- tasks bound to an owner ----

class Owner {
public:
    explicit Owner(std::vector<int>& calls) : m_calls(calls) {}
    void Add(int a, int b) { m_calls.push_back(a + b); }
    // The factory is a member, so destroying an Owner destroys its factory too; the tests below
    // rely on this to cancel tasks.
    Plinth::CScopedRunnableMethodFactory<Owner> factory{this};

private:
    // Held by reference: the vector must outlive the Owner and any task that still runs against
    // it.
    std::vector<int>& m_calls;
};

TEST(RunnableMethod, TaskOfADestroyedOwnerDoesNothing)
{
    std::vector<int> calls;
    auto owner = std::make_unique<Owner>(calls);
    std::unique_ptr<Plinth::CTask> live(owner->factory.NewRunnableMethod(&Owner::Add, 1, 2));
    std::unique_ptr<Plinth::CTask> orphan(owner->factory.NewRunnableMethod(&Owner::Add, 10, 20));
    EXPECT_TRUE(owner->factory.HasPendingTasks());
    live->Run();
    // The owner and its factory are gone before the orphan runs, so the test expects only 1 + 2 =
    // 3 to be recorded.
    owner.reset();
    orphan->Run();
    EXPECT_EQ(calls, std::vector<int>{3});
}

TEST(RunnableMethod, RevokeAllCancelsOutstandingTasksOnly)
{
    std::vector<int> calls;
    Owner owner(calls);
    std::unique_ptr<Plinth::CTask> before(owner.factory.NewRunnableMethod(&Owner::Add, 1, 1));
    // RevokeAll affects only tasks made before it, so `before` does nothing and only 2 + 2 = 4 is
    // recorded.
    owner.factory.RevokeAll();
    std::unique_ptr<Plinth::CTask> after(owner.factory.NewRunnableMethod(&Owner::Add, 2, 2));
    before->Run();
    after->Run();
    EXPECT_EQ(calls, std::vector<int>{4});
}

TEST(RunnableMethod, PostedTaskOfAnOwnerGoneMeanwhileDoesNothing)
{
    std::vector<int> calls;
    Plinth::CMessageLoopWorkThread loop("owner");
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> release{false};
    // This task keeps the loop's thread busy, for at most 2000 × 5 ms = 10 s, until released, so
    // the next task is still queued when the owner is destroyed.
    loop.PostTask(Plinth::NewTask([&release] {
        for (int i = 0; i < 2000 && !release; ++i)
            std::this_thread::sleep_for(5ms);
    }));
    auto owner = std::make_unique<Owner>(calls);
    loop.PostTask(owner->factory.NewRunnableMethod(&Owner::Add, 5, 6));
    // The owner must be destroyed before the blocker is released; reversing the two steps could
    // let the method run first.
    owner.reset();
    release = true;
    // Both queued tasks have finished once the loop is idle, so calls can be checked without a
    // race.
    ASSERT_TRUE(loop.WaitForIdle());
    EXPECT_TRUE(calls.empty());
}

TEST(WeakPtr, ReadsNullOnceTheFactoryIsGone)
{
    struct Thing {
        Plinth::CWeakPtrFactory<Thing> weak{this};
    };
    auto thing = std::make_unique<Thing>();
    Plinth::CWeakPtr<Thing> p = thing->weak.GetWeakPtr();
    EXPECT_EQ(p.get(), thing.get());
    thing->weak.InvalidateWeakPtrs();
    EXPECT_EQ(p.get(), nullptr);
    // After an invalidation the factory still hands out new pointers, and those are tied to the
    // object's lifetime.
    Plinth::CWeakPtr<Thing> q = thing->weak.GetWeakPtr();
    thing.reset();
    EXPECT_FALSE(q);
}

// ---- periodic thread ----

class Ticker : public Plinth::CSingleBaseThread {
public:
    // A negative stopAfter, the default, means Run never asks to stop; a value of n ends the
    // thread after round n.
    explicit Ticker(int stopAfter = -1) : m_stopAfter(stopAfter) {}
    // Ending the thread here stops the worker before m_times and m_lock, which Run uses, are
    // destroyed.
    ~Ticker() override { EndThread(); }

    using CSingleBaseThread::SetStartLateRoundAtOnce;
    // The first round takes this long.
    std::chrono::milliseconds firstRound{0};

    int Runs() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return static_cast<int>(m_times.size());
    }
    std::vector<std::chrono::steady_clock::time_point> Times() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_times;
    }

protected:
    bool Run() override
    {
        // unique_lock rather than lock_guard, because the lock is released during the long first
        // round so Runs() and Times() are not blocked for its whole length.
        std::unique_lock<std::mutex> guard(m_lock);
        m_times.push_back(std::chrono::steady_clock::now());
        if (m_times.size() == 1 && firstRound.count() > 0) {
            guard.unlock();
            std::this_thread::sleep_for(firstRound);
            guard.lock();
            m_firstEnded = std::chrono::steady_clock::now();
        }
        // With stopAfter 2, round 1 sees size 1 < 2 and continues, and round 2 sees size 2 and
        // returns false.
        return m_stopAfter < 0 || static_cast<int>(m_times.size()) < m_stopAfter;
    }

public:
    std::chrono::steady_clock::time_point FirstEnded() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_firstEnded;
    }

private:
    const int m_stopAfter;
    mutable std::mutex m_lock;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    // Stays at its default value unless a first round with a positive firstRound ends.
    std::chrono::steady_clock::time_point m_firstEnded{};
};

TEST(SingleBaseThread, RunsOncePerPeriodUntilEnded)
{
    constexpr auto kPeriod = 20ms;
    Ticker ticker;
    // The period is passed as a count of milliseconds.
    ASSERT_TRUE(ticker.BeginThread(kPeriod.count()));
    EXPECT_FALSE(ticker.BeginThread(kPeriod.count())) << "already running";
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ticker.Runs() >= 5; }));
    ticker.EndThread();
    EXPECT_FALSE(ticker.IsThreadRunning());

    const auto times = ticker.Times();
    // Round k never comes before k periods have passed.
    for (size_t k = 1; k < times.size(); ++k)
        EXPECT_GE(times[k] - times[0], k * kPeriod - kPeriod / 2) << "round " << k;
    const int runs = ticker.Runs();
    // Waiting three periods gives a worker that has wrongly survived EndThread time for several
    // more rounds.
    std::this_thread::sleep_for(3 * kPeriod);
    EXPECT_EQ(ticker.Runs(), runs) << "ran after EndThread";
}

TEST(SingleBaseThread, AnOverlongRoundDelaysTheNextByAPeriodUnlessAskedToStartAtOnce)
{
    // Wide margins: the two ways differ by a whole second.
    constexpr auto kPeriod = 1000ms;
    // Both modes run with a first round of 1200 ms, longer than the 1000 ms period; gap is
    // measured from the end of that round to the start of the second.
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "at once" : "a period later");
        Ticker ticker;
        ticker.firstRound = 1200ms;
        ticker.SetStartLateRoundAtOnce(atOnce);
        ASSERT_TRUE(ticker.BeginThread(kPeriod.count()));
        ASSERT_TRUE(lwtest::WaitUntil([&] { return ticker.Runs() >= 2; }, std::chrono::seconds(30)));
        ticker.EndThread();
        const auto gap = ticker.Times()[1] - ticker.FirstEnded();
        if (atOnce)
            EXPECT_LT(gap, kPeriod / 2);
        else
            EXPECT_GE(gap, kPeriod - 50ms);
    }
}

TEST(SingleBaseThread, EndThreadWakesALongWait)
{
    Ticker ticker;
    ASSERT_TRUE(ticker.BeginThread(3600 * 1000)); // an hour: only a wake-up ends this in time
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ticker.Runs() == 1; }));
    ticker.EndThread();
    EXPECT_FALSE(ticker.IsThreadRunning());
    EXPECT_EQ(ticker.Runs(), 1);
}

TEST(SingleBaseThread, RunReturningFalseEndsTheThreadWhichCanBeginAgain)
{
    Ticker ticker(2);
    // Period 1 ms and stop after 2 rounds; m_times is never cleared, so after the restart the
    // count goes on from 2 to 3.
    ASSERT_TRUE(ticker.BeginThread(1));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !ticker.IsThreadRunning(); }));
    EXPECT_EQ(ticker.Runs(), 2);
    ASSERT_TRUE(ticker.BeginThread(1));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ticker.Runs() >= 3; }));
}

} // namespace
