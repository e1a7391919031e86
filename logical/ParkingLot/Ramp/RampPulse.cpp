/*
 * Ends relay and GPIO pulses off the caller's thread. A worker thread, started on the first pulse,
 * holds at most one pending second edge per owner and runs each once its kPulseMs are up. Schedule
 * first ends the owner's running pulse. EndNow runs an owner's edge on the caller's thread, and
 * waits while the worker is writing it. WaitIdle waits for all edges to finish. One mutex and one
 * condition variable guard the map, the owner being written and the stop flag, and every edge runs
 * with that mutex released.
 */
#include "logical/ParkingLot/Ramp/RampPulse.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace ParkingLot {
namespace details {

namespace {

using Clock = std::chrono::steady_clock;

// The second edges still to come, one per controller, and the thread that
// writes them when they are due. At exit every pending edge is written at
// once: no relay stays switched on.
class CPulseEnds {
public:
    static CPulseEnds& Instance()
    {
        static CPulseEnds s_ends;
        return s_ends;
    }

    ~CPulseEnds()
    {
        std::map<const void*, Pending> left;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_bStop = true;
            // The pending edges are taken out before the worker stops, so it cannot run them; they
            // are written on this thread after the join.
            left.swap(m_pending);
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        for (auto& entry : left)
            entry.second.end();
    }

    void Schedule(const void* owner, std::function<void()> end)
    {
        // Ending the old edge before inserting keeps the owner's writes in order and leaves a
        // single entry per owner.
        EndNow(owner); // a pulse of the owner that still runs ends first
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        // An edge scheduled at time t falls due at t plus 500 ms.
        m_pending[owner] = Pending{Clock::now() + std::chrono::milliseconds(kPulseMs), std::move(end)};
        m_changed.notify_all();
    }

    void EndNow(const void* owner)
    {
        std::function<void()> end;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            // While the worker writes this owner's edge, this waits, so that owner's edges never
            // run on two threads at once; afterwards the edge is either written and gone or still
            // pending.
            m_changed.wait(guard, [&] { return m_pWriting != owner; });
            const auto it = m_pending.find(owner);
            if (it == m_pending.end())
                return;
            end = std::move(it->second.end);
            m_pending.erase(it);
        }
        // The edge runs outside the lock, so a slow port write holds up neither the worker nor
        // other owners.
        end();
        m_changed.notify_all();
    }

    bool WaitIdle(int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // True as soon as nothing is pending and nothing is being written; false if timeoutMs
        // passes first.
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [this] { return m_pending.empty() && !m_pWriting; });
    }

private:
    struct Pending {
        Clock::time_point due;
        std::function<void()> end;
    };

    CPulseEnds() = default;

    void Run()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        while (!m_bStop) {
            if (m_pending.empty()) {
                m_changed.wait(guard);
                continue;
            }
            auto next = m_pending.begin();
            // Linear search for the earliest due edge; the map is ordered by owner, not by time.
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
                if (it->second.due < next->second.due)
                    next = it;
            const Clock::time_point due = next->second.due; // the entry may go while waiting
            if (Clock::now() < due) {
                // Wakes at the due time or on any change, then chooses again, since a new or ended
                // edge may change which one is next.
                m_changed.wait_until(guard, due);
                continue;
            }
            const void* owner = next->first;
            std::function<void()> end = std::move(next->second.end);
            m_pending.erase(next);
            // Marks the owner so that EndNow waits instead of finding nothing pending and letting
            // the owner's next command overtake this edge.
            m_pWriting = owner;
            guard.unlock();
            end();
            guard.lock();
            m_pWriting = nullptr;
            // Wakes EndNow and WaitIdle callers that wait for the write to finish.
            m_changed.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<const void*, Pending> m_pending;
    const void* m_pWriting = nullptr;
    bool m_bStop = false;
    std::thread m_thread;
};

} // namespace

void SchedulePulseEnd(const void* owner, std::function<void()> end)
{
    CPulseEnds::Instance().Schedule(owner, std::move(end));
}

void EndPulseNow(const void* owner)
{
    CPulseEnds::Instance().EndNow(owner);
}

bool WaitPulsesEnded(int timeoutMs)
{
    return CPulseEnds::Instance().WaitIdle(timeoutMs);
}

} // namespace details
} // namespace ParkingLot
