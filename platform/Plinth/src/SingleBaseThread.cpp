/*
 * Calls the derived class's Run over and over on one worker thread, at a fixed period, until Run
 * returns false or EndThread is called. Impl keeps the thread, its id and the stop and running
 * flags under one mutex, with a condition variable that wakes the period wait early on a stop. A
 * second mutex keeps outside BeginThread and EndThread calls from overlapping. A worker that ends
 * by itself is joined by the next BeginThread or EndThread. A call from the worker itself only
 * requests the end, since the worker cannot join itself.
 */
#include <Plinth/SingleBaseThread.h>

#include <Plinth/Log.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace Plinth {

struct CSingleBaseThread::Impl {
    std::mutex control; // serialises BeginThread and EndThread from outside threads
    mutable std::mutex lock;
    std::condition_variable cv;
    std::thread thread;
    std::thread::id threadId;
    bool stop = false;
    bool running = false;
    std::atomic<bool> lateRoundAtOnce{false};

    bool IsCurrentThread() const
    {
        std::lock_guard<std::mutex> guard(lock);
        // A default id means no worker has published its id yet, so no caller counts as the
        // worker.
        return threadId != std::thread::id() && threadId == std::this_thread::get_id();
    }

    void Reap()
    {
        if (!thread.joinable())
            return;
        // Joining a thread from itself would throw, so that case detaches.
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
        std::lock_guard<std::mutex> guard(lock);
        threadId = std::thread::id();
    }
};

CSingleBaseThread::CSingleBaseThread() : m_impl(std::make_unique<Impl>()) {}

CSingleBaseThread::~CSingleBaseThread()
{
    // Derived classes should have ended the thread already: Run is theirs.
    EndThread();
}

bool CSingleBaseThread::BeginThread(unsigned intervalMs)
{
    if (m_impl->IsCurrentThread())
        return false;
    std::lock_guard<std::mutex> control(m_impl->control);
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        if (m_impl->running)
            return false;
    }
    // Assigning a new std::thread over a joinable one terminates the program, so a finished worker
    // is joined first.
    m_impl->Reap(); // a thread that ended by itself
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->stop = false;
        // running is set before the thread exists, so a second BeginThread or an IsThreadRunning
        // call sees it at once.
        m_impl->running = true;
    }
    const auto period = std::chrono::milliseconds(intervalMs);
    try {
        m_impl->thread = std::thread([this, period] {
            Impl& d = *m_impl;
            {
                std::lock_guard<std::mutex> guard(d.lock);
                d.threadId = std::this_thread::get_id();
            }
            auto next = std::chrono::steady_clock::now();
            for (;;) {
                {
                    std::lock_guard<std::mutex> guard(d.lock);
                    if (d.stop)
                        break;
                }
                bool again = false;
                try {
                    again = Run();
                } catch (const std::exception& e) {
                    PLINTH_LOG_ERROR("Plinth", "Thread round threw: %s", e.what());
                    // A round that throws is logged and counted as wanting another, so one failure
                    // does not end the thread.
                    again = true;
                } catch (...) {
                    PLINTH_LOG_ERROR("Plinth", "Thread round threw an unknown exception");
                    again = true;
                }
                if (!again)
                    break;
                // Keep to the period; after an overlong round wait a full one,
                // or none when the thread asked for that.
                next += period;
                const auto now = std::chrono::steady_clock::now();
                // Take a period of 100 ms and a round that lasts 250 ms: next is 150 ms behind
                // now, so the wait ends at now + 100 ms, or at once with
                // SetStartLateRoundAtOnce(true). With intervalMs 0, rounds run back to back.
                if (next < now)
                    next = d.lateRoundAtOnce ? now : now + period;
                std::unique_lock<std::mutex> guard(d.lock);
                // The predicate form returns true when stop was set, even if it was set before the
                // wait began, so the loop leaves without another round.
                if (d.cv.wait_until(guard, next, [&d] { return d.stop; }))
                    break;
            }
            std::lock_guard<std::mutex> guard(d.lock);
            d.running = false;
        });
    } catch (const std::system_error& e) {
        PLINTH_LOG_ERROR("Plinth", "Cannot start thread: %s", e.what());
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->running = false;
        return false;
    }
    return true;
}

void CSingleBaseThread::EndThread()
{
    auto requestEnd = [this] {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->stop = true;
        m_impl->cv.notify_all();
    };
    if (m_impl->IsCurrentThread()) {
        requestEnd();
        return;
    }
    std::lock_guard<std::mutex> control(m_impl->control);
    requestEnd();
    m_impl->Reap();
}

void CSingleBaseThread::SetStartLateRoundAtOnce(bool atOnce)
{
    m_impl->lateRoundAtOnce = atOnce;
}

bool CSingleBaseThread::IsThreadRunning() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // After a stop request the worker may still be finishing a round, yet it already counts as not
    // running.
    return m_impl->running && !m_impl->stop;
}

} // namespace Plinth
