#pragma once

#include <zrt/Semaphore.h>
#include <zrt/Thread.h>

#include <atomic>
#include <mutex>

namespace ParkingLot {

// A worker thread on the portable runtime's threads: OnThreadStart, then
// RunOnce until it answers false or Stop is asked, then OnThreadExit. The
// thread must be stopped before the object is destroyed.
class CBaseThread {
public:
    CBaseThread();
    virtual ~CBaseThread();

    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;

    // Returns once the thread has started; false when it already runs, could
    // not be made, or its OnThreadStart refused.
    bool Start();
    // Asks the thread to end after its current round and waits for it.
    void Stop();
    bool IsRunning() const { return m_hThread.load() != nullptr; }

protected:
    virtual bool OnThreadStart() { return true; }
    virtual void OnThreadExit() {}
    // One round of the thread's work; false ends the thread.
    virtual bool RunOnce() = 0;

private:
    static void WorkThread(void* pParam);

    std::atomic<ZRT_THREAD> m_hThread{nullptr};
    std::atomic<int> m_nThreadId{0};
    ZRT_SEM m_hStartSem = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bStartFailed{false};
    // Orders the thread's clearing of its handle after Start stored it.
    std::mutex m_mutexHandle;
};

} // namespace ParkingLot
