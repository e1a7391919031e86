#pragma once

#include <Plinth/Assert.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ParkingLot {

// The observer list of an owner. Observers are called with the list's lock
// held, so a notification may remove observers of the same list (the removal
// is deferred until the list is free) but cannot add any. Observers are not
// owned.
template <class Owner, class Observer>
class CObserverableWrap {
public:
    CObserverableWrap() = default;
    CObserverableWrap(const CObserverableWrap&) = delete;
    CObserverableWrap& operator=(const CObserverableWrap&) = delete;

    // Appends the observer; added twice, it is called twice per notification.
    bool AddObserver(Observer* pObserver)
    {
        if (!pObserver)
            return false;
        // The list's lock is held by this thread's running notification:
        // waiting for it would never end.
        if (!PLINTH_ASSERT(!IsNotifyingOnThisThread()))
            return false;
        std::lock_guard<std::mutex> guard(m_mutexObserver);
        m_listObserver.push_back(pObserver);
        return true;
    }

    // Removes the first entry of the observer at once when the list is free;
    // while a notification runs (on any thread) the removal is deferred to
    // it, and that notification may still call the observer if it runs on
    // another thread.
    bool RemoveObserver(Observer* pObserver)
    {
        if (!pObserver)
            return false;
        // The removal lock first: a notification ends (empties the removal
        // list and frees the list) under it, so a deferred removal can never
        // land just after the notification that was to apply it.
        std::lock_guard<std::mutex> removeGuard(m_mutexRemove);
        if (!IsNotifyingOnThisThread() && m_mutexObserver.try_lock()) {
            EraseFirst(m_listObserver, pObserver);
            m_mutexObserver.unlock();
            return true;
        }
        m_listRemove.push_back(pObserver);
        return true;
    }

    // Removes the observer at once, waiting for a running notification to
    // end: once it returns the observer is never called again.
    bool RemoveObserverAndWait(Observer* pObserver)
    {
        if (!pObserver)
            return false;
        // From inside a notification of this list the wait would never end;
        // the deferred removal keeps the same promise there, since the rest
        // of that notification runs on this thread and skips the observer.
        if (!PLINTH_ASSERT(!IsNotifyingOnThisThread()))
            return RemoveObserver(pObserver);
        for (;;) {
            {
                std::lock_guard<std::mutex> removeGuard(m_mutexRemove);
                if (m_mutexObserver.try_lock()) {
                    EraseFirst(m_listObserver, pObserver);
                    m_mutexObserver.unlock();
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Calls `notify` on every observer, on the calling thread, with `args`
    // (for example the interface's Param record).
    template <class Notify, class... Args>
    void NotifyObservers(Notify notify, const Args&... args)
    {
        if (!PLINTH_ASSERT(!IsNotifyingOnThisThread()))
            return;
        std::unique_lock<std::mutex> listLock(m_mutexObserver);
        m_notifyingThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
        // An observer that throws ends this pass (the caller's loop reports
        // it), but the list must be left free and usable on every exit.
        const NotifyEnd end{*this};

        for (auto it = m_listObserver.begin(); it != m_listObserver.end();) {
            Observer* pObserver = *it;
            if (TakeFromRemoveList(pObserver)) {
                it = m_listObserver.erase(it);
                continue;
            }
            (pObserver->*notify)(args...);
            ++it;
        }
    }

protected:
    ~CObserverableWrap() = default;

private:
    // Applies the removals deferred during a pass and clears the pass's
    // mark; runs before the list's lock is released.
    struct NotifyEnd {
        CObserverableWrap& list;
        ~NotifyEnd()
        {
            std::lock_guard<std::mutex> removeGuard(list.m_mutexRemove);
            for (Observer* pRemoved : list.m_listRemove)
                EraseFirst(list.m_listObserver, pRemoved);
            list.m_listRemove.clear();
            list.m_notifyingThread.store(std::thread::id(), std::memory_order_relaxed);
        }
    };

    static void EraseFirst(std::vector<Observer*>& list, Observer* pObserver)
    {
        auto it = std::find(list.begin(), list.end(), pObserver);
        if (it != list.end())
            list.erase(it);
    }

    bool TakeFromRemoveList(Observer* pObserver)
    {
        std::lock_guard<std::mutex> removeGuard(m_mutexRemove);
        auto it = std::find(m_listRemove.begin(), m_listRemove.end(), pObserver);
        if (it == m_listRemove.end())
            return false;
        m_listRemove.erase(it);
        return true;
    }

    bool IsNotifyingOnThisThread() const
    {
        return m_notifyingThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    std::vector<Observer*> m_listObserver; // registration order
    std::mutex m_mutexObserver;
    std::vector<Observer*> m_listRemove; // removals requested while the list was busy
    std::mutex m_mutexRemove;
    // The thread whose notification holds the list's lock; lets a notification
    // remove observers without locking its own mutex a second time.
    std::atomic<std::thread::id> m_notifyingThread{};
};

} // namespace ParkingLot
