/*
 * Tests zrt's mutex, its scoped guard and the counting semaphore. The guard takes a mutex by
 * reference or pointer, holds it for its scope and does nothing for a null pointer. The mutex lets
 * its holder lock it again but keeps other threads out. Semaphore waits take milliseconds, where 0
 * polls, ZRT_INFINITE blocks and expiry answers ZRT_WAIT_TIMEOUT; every call refuses a null handle
 * with -1.
 */
#include <zrt/zrt.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(ZrtMutex, GuardExcludesOtherThreads)
{
    ZRT_Mutex mutex;
    long counter = 0;  // deliberately not atomic: only the guard protects it
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            ZRT_Guard guard(mutex);
            counter = counter + 1;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    // Two threads add 20000 each under the guard, and any lost update would leave the count below
    // 40000.
    EXPECT_EQ(counter, 40000);
}

TEST(ZrtMutex, HolderMayTakeItAgain)
{
    // An observer that unregisters from inside a notification re-enters the
    // list's mutex on the same thread.
    ZRT_Mutex mutex;
    std::atomic<bool> taken{false};
    std::thread other;
    {
        ZRT_Guard outer(mutex);
        {
            ZRT_Guard inner(&mutex);
            EXPECT_EQ(ZRT_MutexLock(&mutex), 0);
            EXPECT_EQ(ZRT_MutexUnlock(&mutex), 0);
        }
        // This thread starts while outer is still held: 20 ms later it must not have the mutex,
        // and after the scope ends the join shows that it got it.
        other = std::thread([&] {
            ZRT_Guard guard(mutex);
            taken = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(taken) << "another thread got the mutex while it was held";
    }
    other.join();
    EXPECT_TRUE(taken);
}

TEST(ZrtMutex, NullMutexIsRefused)
{
    EXPECT_EQ(ZRT_MutexLock(nullptr), -1);
    EXPECT_EQ(ZRT_MutexUnlock(nullptr), -1);
    ZRT_Guard guard(static_cast<ZRT_Mutex*>(nullptr));  // guards nothing, must not crash
}

TEST(ZrtSemaphore, CountsAndTimesOut)
{
    ZRT_SEM sem = nullptr;
    ASSERT_EQ(ZRT_SemCreate(&sem, 2), 0);
    ASSERT_NE(sem, nullptr);
    EXPECT_EQ(ZRT_SemWait(sem, 0), 0);
    EXPECT_EQ(ZRT_SemWait(sem, 0), 0);

    const auto start = Clock::now();
    EXPECT_EQ(ZRT_SemWait(sem, 60), ZRT_WAIT_TIMEOUT);
    // 60 ms are asked for, and the 55 ms bound leaves a little room for clock granularity.
    EXPECT_GE(MsSince(start), 55);

    EXPECT_EQ(ZRT_SemPost(sem), 0);
    EXPECT_EQ(ZRT_SemWait(sem, 0), 0);
    EXPECT_EQ(ZRT_SemDestroy(sem), 0);
}

TEST(ZrtSemaphore, PostFromAnotherThreadWakesAnUnlimitedWait)
{
    ZRT_SEM sem = nullptr;
    ASSERT_EQ(ZRT_SemCreate(&sem, 0), 0);
    std::thread poster([sem] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ZRT_SemPost(sem);
    });
    EXPECT_EQ(ZRT_SemWait(sem, ZRT_INFINITE), 0);
    poster.join();
    ZRT_SemDestroy(sem);
}

TEST(ZrtSemaphore, NullHandleIsRefused)
{
    EXPECT_EQ(ZRT_SemCreate(nullptr, 0), -1);
    EXPECT_EQ(ZRT_SemWait(nullptr, 0), -1);
    EXPECT_EQ(ZRT_SemPost(nullptr), -1);
    EXPECT_EQ(ZRT_SemDestroy(nullptr), -1);
}

} // namespace
