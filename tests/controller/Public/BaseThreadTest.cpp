/*
 * Exercises the CBaseThread lifecycle through a subclass that counts its rounds and its exits.
 * Start refuses a second start while the worker runs, and Stop may be called any number of times.
 * A RunOnce that returns false ends the worker by itself, and a refusing OnThreadStart makes Start
 * fail. The test thread reads the atomic counters that the worker thread writes.
 */
#include "controller/Public/BaseThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using ParkingLot::CBaseThread;

class CountingThread : public CBaseThread {
public:
    explicit CountingThread(int rounds, bool startOk = true) : m_rounds(rounds), m_startOk(startOk) {}
    // Stops the worker before the members its overrides touch are destroyed.
    ~CountingThread() override { Stop(); }

    std::atomic<int> ran{0};
    std::atomic<int> exits{0};

protected:
    bool OnThreadStart() override { return m_startOk; }
    void OnThreadExit() override { ++exits; }
    bool RunOnce() override
    {
        ++ran;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A negative round count never ends on its own. With rounds 3, the third call sees ran
        // equal to 3 and returns false, so RunOnce runs exactly three times.
        return m_rounds < 0 || ran < m_rounds;
    }

private:
    const int m_rounds;
    const bool m_startOk;
};

bool WaitStopped(const CBaseThread& thread)
{
    // Polls up to 500 times at 2 ms, about one second, for a worker that ends by itself.
    for (int i = 0; i < 500 && thread.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !thread.IsRunning();
}

TEST(BaseThreadTest, StartsOnceAndStopsAfterTheCurrentRound)
{
    CountingThread thread(-1);
    thread.Stop(); // not running: nothing
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.Start());
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.exits, 1);
    thread.Stop();
    EXPECT_EQ(thread.exits, 1);

    // It can run again.
    ASSERT_TRUE(thread.Start());
    thread.Stop();
    EXPECT_EQ(thread.exits, 2);
}

TEST(BaseThreadTest, RunOnceFalseEndsTheThread)
{
    CountingThread thread(3);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(WaitStopped(thread));
    EXPECT_EQ(thread.ran, 3);
    EXPECT_EQ(thread.exits, 1);
    thread.Stop();
}

TEST(BaseThreadTest, RefusedStartIsNotRunning)
{
    CountingThread thread(-1, false);
    EXPECT_FALSE(thread.Start());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.ran, 0);
    // The exit hook still runs once after OnThreadStart refuses, although no round ran.
    EXPECT_EQ(thread.exits, 1);
}

} // namespace
