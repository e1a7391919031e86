/*
 * Delivers observer calls on one shared thread that runs for the whole process, and lets observers
 * be removed while calls are in flight. CObserverRegistry::Post queues a task that snapshots the
 * registered pointers, then for each one still registered marks it busy, calls it outside the lock
 * and unmarks it. Remove and Clear wait on idle until no call of that observer is running. Tasks
 * from every registry run one after another in posting order, and each task's copy of the shared
 * state keeps it alive after the registry is gone.
 */
#include <Mediafen/engine/Notifier.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Mediafen {
namespace engine {
namespace {

// One thread delivers every notification of the rendering libraries.
class CNotifyThread {
public:
    static CNotifyThread& Instance()
    {
        static CNotifyThread* thread = new CNotifyThread; // runs until the process ends
        return *thread;
    }

    void Post(std::function<void()> task)
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_cv.notify_one();
    }

private:
    CNotifyThread()
    {
        std::thread([this] { Run(); }).detach();
    }

    void Run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The task runs outside the lock, so a Post made from within a task does not
                // block.
                m_cv.wait(lock, [this] { return !m_tasks.empty(); });
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_tasks;
};

} // namespace

struct CObserverRegistry::State {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<void*> observers;
    // Calls running now, by observer, and the thread that makes them.
    std::map<void*, int> busy;
    // Only the notify thread sets this, so it names the one thread that can be inside a call.
    std::thread::id caller;

    // On the calling thread, a busy entry for this observer is a call further up this very stack,
    // and waiting for it would never end.
    bool WaitIdle(std::unique_lock<std::mutex>& lock, void* observer)
    {
        // From inside a call of this observer: that call is ours, do not wait.
        idle.wait(lock, [&] {
            auto it = busy.find(observer);
            return it == busy.end() || caller == std::this_thread::get_id();
        });
        return true;
    }
};

CObserverRegistry::CObserverRegistry() : m_state(std::make_shared<State>()) {}

CObserverRegistry::~CObserverRegistry()
{
    Clear();
}

void CObserverRegistry::Clear()
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    // The list is emptied first so no new call of these observers starts, then each is waited on.
    const std::vector<void*> observers = std::move(m_state->observers);
    m_state->observers.clear();
    for (void* observer : observers)
        m_state->WaitIdle(lock, observer);
}

bool CObserverRegistry::Add(void* observer)
{
    if (!observer)
        return false;
    std::lock_guard<std::mutex> guard(m_state->mutex);
    // An already registered pointer is refused, so each observer gets one call per Post.
    if (std::find(m_state->observers.begin(), m_state->observers.end(), observer) != m_state->observers.end())
        return false;
    m_state->observers.push_back(observer);
    return true;
}

bool CObserverRegistry::Remove(void* observer)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    auto it = std::find(m_state->observers.begin(), m_state->observers.end(), observer);
    const bool found = it != m_state->observers.end();
    if (found)
        m_state->observers.erase(it);
    // Waits even when the observer was not registered, in case a call of it is still running.
    m_state->WaitIdle(lock, observer);
    return found;
}

void CObserverRegistry::Post(std::function<void(void*)> call)
{
    std::shared_ptr<State> state = m_state;
    CNotifyThread::Instance().Post([state, call = std::move(call)] {
        std::vector<void*> observers;
        {
            std::lock_guard<std::mutex> guard(state->mutex);
            observers = state->observers;
        }
        for (void* observer : observers) {
            {
                // Still registered? Then mark the call, so removal waits for it.
                std::lock_guard<std::mutex> guard(state->mutex);
                if (std::find(state->observers.begin(), state->observers.end(), observer) == state->observers.end())
                    continue;
                ++state->busy[observer];
                state->caller = std::this_thread::get_id();
            }
            call(observer);
            {
                std::lock_guard<std::mutex> guard(state->mutex);
                if (--state->busy[observer] == 0)
                    state->busy.erase(observer);
            }
            // Wakes every waiter; each rechecks only its own observer.
            state->idle.notify_all();
        }
    });
}

} // namespace engine
} // namespace Mediafen
