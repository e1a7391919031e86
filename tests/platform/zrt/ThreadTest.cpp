/*
 * Tests zrt threads. ZRT_Thread_Create runs a procedure with one void* argument on a new thread
 * and can report its id. ZRT_Thread_Wait joins the thread and releases its handle, and
 * ZRT_Thread_Exit ends the calling thread while still running local destructors. Job's fields are
 * atomic because the thread writes them while the test reads them.
 */
#include <zrt/zrt.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Job {
    std::atomic<int> ran{0};
    std::atomic<int> threadId{0};
    std::atomic<bool> passedExit{false};
    std::atomic<bool> cleanedUp{false};
    std::atomic<ZRT_THREAD> self{nullptr};
    std::atomic<int> selfWait{0};
};

void RunJob(void* p)
{
    auto* job = static_cast<Job*>(p);
    job->threadId = ZRT_Thread_GetSelfId();
    ++job->ran;
}

struct Cleanup {
    Job* job;
    ~Cleanup() { job->cleanedUp = true; }
};

void RunAndExit(void* p)
{
    auto* job = static_cast<Job*>(p);
    Cleanup cleanup{job};
    ++job->ran;
    // The thread ends here, so passedExit stays false, yet Cleanup's destructor must still run.
    ZRT_Thread_Exit();
    job->passedExit = true;
}

TEST(ZrtThread, RunsTheProcedureAndWaits)
{
    Job job;
    int reportedId = 0;
    ZRT_THREAD thread = ZRT_Thread_Create(&RunJob, &job, 0, 0, 0, &reportedId);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(ZRT_Thread_Wait(thread), 0);
    EXPECT_EQ(job.ran, 1);
    EXPECT_NE(job.threadId, ZRT_Thread_GetSelfId());
    // The id reported through Create's last argument must match the id the thread sees for itself.
    EXPECT_EQ(job.threadId, reportedId);
    // The handle is released by the wait and never stands for another thread.
    EXPECT_EQ(ZRT_Thread_Wait(thread), -1);
}

TEST(ZrtThread, ExitEndsTheThreadAndUnwindsIt)
{
    Job job;
    ZRT_THREAD thread = ZRT_Thread_Create(&RunAndExit, &job, 64 * 1024, 0, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(ZRT_Thread_Wait(thread), 0);
    EXPECT_EQ(job.ran, 1);
    EXPECT_FALSE(job.passedExit);
    EXPECT_TRUE(job.cleanedUp);
}

void WaitForSelf(void* p)
{
    auto* job = static_cast<Job*>(p);
    // Polls until the test has stored the handle, which only exists once Create has returned.
    while (!job->self)
        ZRT_Sleep(1);
    job->selfWait = ZRT_Thread_Wait(job->self);
}

TEST(ZrtThread, RefusesBadHandlesAndSelfWait)
{
    EXPECT_EQ(ZRT_Thread_Wait(nullptr), -1);
    EXPECT_EQ(ZRT_Thread_Wait(reinterpret_cast<ZRT_THREAD>(~uintptr_t(0))), -1);
    EXPECT_EQ(ZRT_Thread_Create(nullptr, nullptr, 0, 0, 0, nullptr), nullptr);
    Job job;
    EXPECT_EQ(ZRT_Thread_Create(&RunJob, &job, 0, 0, 1, nullptr), nullptr);

    Job selfJob;
    ZRT_THREAD thread = ZRT_Thread_Create(&WaitForSelf, &selfJob, 0, 0, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    selfJob.self = thread;
    ASSERT_EQ(ZRT_Thread_Wait(thread), 0);
    // A thread that waits on its own handle gets -1 instead of blocking, and the outer wait still
    // joins it with 0.
    EXPECT_EQ(selfJob.selfWait, -1);
}

} // namespace
