#include <Plinth/MessageLoop.h>

#include <Plinth/Log.h>
#include <Plinth/Task.h>

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace Plinth {

CMessageLoopBase::~CMessageLoopBase() = default;

namespace {

void DeleteAll(std::deque<CTask*>& tasks)
{
    for (CTask* t : tasks)
        delete t;
    tasks.clear();
}

// Signals its waiter when it runs or is deleted unrun (loop stopped).
struct IdleMarker {
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;

    void Signal()
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        cv.notify_all();
    }
};

class CIdleTask : public CTask {
public:
    explicit CIdleTask(std::shared_ptr<IdleMarker> marker) : m_marker(std::move(marker)) {}
    ~CIdleTask() override { m_marker->Signal(); }
    void Run() override {}

private:
    std::shared_ptr<IdleMarker> m_marker;
};

// The quit's marker: only DrainWorkLoops posts it.
class CDrainMarker final : public CIdleTask {
public:
    using CIdleTask::CIdleTask;
};

// How long a loop's thread may still take once the drain aborted the calls
// it waits in; an aborted exchange returns at once.
constexpr std::chrono::milliseconds kAbandonGrace(1000);

// Work asked of a loop that stops first is not done: said once per stop
// (a waiter's marker is no work).
void LogUnrun(const std::string& name, const std::deque<CTask*>& tasks)
{
    const auto count = std::count_if(tasks.begin(), tasks.end(),
                                     [](CTask* task) { return dynamic_cast<CIdleTask*>(task) == nullptr; });
    if (count != 0)
        PLINTH_LOG_WARN("Plinth", "Loop '%s' stopped with %ld task(s) not run.", name.c_str(),
                        static_cast<long>(count));
}

} // namespace

// The state the loop's thread works on. The thread holds it too, so a loop
// destroyed from one of its own tasks leaves the thread a valid state to end on.
struct LoopState {
    std::string name;
    mutable std::mutex lock;
    std::condition_variable cv;
    std::deque<CTask*> priority;
    std::deque<CTask*> ordinary;
    bool accepting = false; // posts are taken
    bool stopping = false;  // the thread ends after its current task
    bool ended = false;     // the thread is past its last task
    bool abandoned = false; // a drain gave up on the running task
    CTask* current = nullptr;
    std::thread::id threadId;

    void RunLoop();
};

namespace {

// The state of the loop whose thread this is.
thread_local LoopState* t_loopState = nullptr;

} // namespace

void LoopState::RunLoop()
{
    if (!name.empty())
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());

    t_loopState = this;
    std::unique_lock<std::mutex> guard(lock);
    threadId = std::this_thread::get_id(); // before any task can ask IsCurrentThread
    for (;;) {
        cv.wait(guard, [this] { return stopping || !priority.empty() || !ordinary.empty(); });
        if (stopping)
            break;
        std::deque<CTask*>& queue = priority.empty() ? ordinary : priority;
        CTask* task = queue.front();
        queue.pop_front();
        current = task;
        guard.unlock();
        try {
            task->Run();
        } catch (const std::exception& e) {
            PLINTH_LOG_ERROR("Plinth", "Task on loop '%s' threw: %s", name.c_str(), e.what());
        } catch (...) {
            PLINTH_LOG_ERROR("Plinth", "Task on loop '%s' threw an unknown exception", name.c_str());
        }
        guard.lock();
        current = nullptr;
        guard.unlock();
        delete task;
        guard.lock();
    }
    // Waiting tasks go unrun. Their destructors may post again, so not under the lock.
    std::deque<CTask*> left;
    left.swap(priority);
    left.insert(left.end(), ordinary.begin(), ordinary.end());
    ordinary.clear();
    guard.unlock();
    LogUnrun(name, left);
    DeleteAll(left);
    guard.lock();
    ended = true;
    cv.notify_all();
}

struct CMessageLoopWorkThread::Impl {
    std::shared_ptr<LoopState> state = std::make_shared<LoopState>();
    std::mutex control; // serialises Start and Stop from outside threads
    std::thread thread;

    bool Post(CTask* task, bool first);
    // Joins an ended (or ending) thread; detaches when called on that thread.
    void Reap();
    // Waits at most `grace` for the thread to end, then joins it; otherwise
    // leaves it to end on the state it holds and takes a fresh one. False
    // when it was left.
    bool ReapWithin(std::chrono::milliseconds grace);
    // Ends the thread (Reap or ReapWithin) and deletes what still waits.
    bool StopOutside(const std::chrono::milliseconds* grace);
};

bool CMessageLoopWorkThread::Impl::Post(CTask* task, bool first)
{
    if (!task)
        return false;
    {
        std::lock_guard<std::mutex> guard(state->lock);
        if (state->accepting) {
            (first ? state->priority : state->ordinary).push_back(task);
            state->cv.notify_one();
            return true;
        }
    }
    delete task;
    return false;
}

void CMessageLoopWorkThread::Impl::Reap()
{
    if (!thread.joinable())
        return;
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
    // Thread ids are reused once a thread has ended.
    std::lock_guard<std::mutex> guard(state->lock);
    state->threadId = std::thread::id();
}

bool CMessageLoopWorkThread::Impl::ReapWithin(std::chrono::milliseconds grace)
{
    if (!thread.joinable())
        return true;
    {
        std::unique_lock<std::mutex> guard(state->lock);
        if (!state->cv.wait_for(guard, grace, [this] { return state->ended; })) {
            const std::string what = state->current ? state->current->What() : std::string();
            PLINTH_LOG_ERROR("Plinth", "Loop '%s' left its thread behind, still in %s.", state->name.c_str(),
                             what.empty() ? "a task" : what.c_str());
            guard.unlock();
            thread.detach();
            auto fresh = std::make_shared<LoopState>();
            fresh->name = state->name;
            state = std::move(fresh);
            return false;
        }
    }
    Reap();
    return true;
}

bool CMessageLoopWorkThread::Impl::StopOutside(const std::chrono::milliseconds* grace)
{
    const std::shared_ptr<LoopState> stopped = state;
    bool ended = true;
    if (grace)
        ended = ReapWithin(*grace);
    else
        Reap();
    std::deque<CTask*> left;
    {
        std::lock_guard<std::mutex> guard(stopped->lock);
        left.swap(stopped->priority);
        left.insert(left.end(), stopped->ordinary.begin(), stopped->ordinary.end());
        stopped->ordinary.clear();
    }
    LogUnrun(stopped->name, left);
    DeleteAll(left);
    return ended;
}

CMessageLoopWorkThread::CMessageLoopWorkThread(std::string name) : m_impl(std::make_unique<Impl>())
{
    m_impl->state->name = std::move(name);
}

CMessageLoopWorkThread::~CMessageLoopWorkThread()
{
    Stop();
    if (IsCurrentThread()) {
        // Destroyed by one of its own tasks: the thread ends on the shared state.
        m_impl->Reap();
        return;
    }
    std::lock_guard<std::mutex> control(m_impl->control);
    m_impl->Reap();
}

bool CMessageLoopWorkThread::Start()
{
    if (IsCurrentThread())
        return false;
    std::lock_guard<std::mutex> control(m_impl->control);
    LoopState& s = *m_impl->state;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.accepting)
            return false;
    }
    // A thread asked to end from inside one of its tasks may still be winding down.
    m_impl->Reap();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.accepting = true;
        s.stopping = false;
        s.ended = false;
        s.abandoned = false;
    }
    try {
        std::shared_ptr<LoopState> state = m_impl->state;
        m_impl->thread = std::thread([state] { state->RunLoop(); });
    } catch (const std::system_error& e) {
        PLINTH_LOG_ERROR("Plinth", "Cannot start loop '%s': %s", s.name.c_str(), e.what());
        std::lock_guard<std::mutex> guard(s.lock);
        s.accepting = false;
        return false;
    }
    return true;
}

void CMessageLoopWorkThread::Stop()
{
    LoopState& s = *m_impl->state;
    auto requestEnd = [&s] {
        std::lock_guard<std::mutex> guard(s.lock);
        s.accepting = false;
        s.stopping = true;
        s.cv.notify_all();
    };
    if (IsCurrentThread()) {
        requestEnd();
        return;
    }
    std::lock_guard<std::mutex> control(m_impl->control);
    requestEnd();
    (void)m_impl->StopOutside(nullptr);
}

bool CMessageLoopWorkThread::StopWithin(std::chrono::milliseconds grace)
{
    if (IsCurrentThread()) {
        Stop();
        return true;
    }
    std::lock_guard<std::mutex> control(m_impl->control);
    {
        LoopState& s = *m_impl->state;
        std::lock_guard<std::mutex> guard(s.lock);
        s.accepting = false;
        s.stopping = true;
        s.cv.notify_all();
    }
    return m_impl->StopOutside(&grace);
}

bool CMessageLoopWorkThread::IsRunning() const
{
    std::lock_guard<std::mutex> guard(m_impl->state->lock);
    return m_impl->state->accepting;
}

bool CMessageLoopWorkThread::PostTask(CTask* task)
{
    return m_impl->Post(task, false);
}

bool CMessageLoopWorkThread::PostPriorityTask(CTask* task)
{
    return m_impl->Post(task, true);
}

bool CMessageLoopWorkThread::IsCurrentThread() const
{
    std::lock_guard<std::mutex> guard(m_impl->state->lock);
    return m_impl->state->threadId != std::thread::id() &&
           m_impl->state->threadId == std::this_thread::get_id();
}

bool CMessageLoopWorkThread::WaitForIdle(std::chrono::milliseconds timeout)
{
    if (IsCurrentThread())
        return false;
    auto marker = std::make_shared<IdleMarker>();
    // An ordinary task runs after every task already waiting, priority ones included.
    // When the loop does not run it is deleted at once, which also ends the wait.
    PostTask(new CIdleTask(marker));
    std::unique_lock<std::mutex> guard(marker->lock);
    return marker->cv.wait_for(guard, timeout, [&] { return marker->done; });
}

std::size_t CMessageLoopWorkThread::PendingCount() const
{
    std::lock_guard<std::mutex> guard(m_impl->state->lock);
    return m_impl->state->priority.size() + m_impl->state->ordinary.size();
}

const std::string& CMessageLoopWorkThread::Name() const
{
    return m_impl->state->name;
}

std::size_t CMessageLoopWorkThread::DropQueuedAtQuit()
{
    std::deque<CTask*> dropped;
    {
        LoopState& s = *m_impl->state;
        std::lock_guard<std::mutex> guard(s.lock);
        for (std::deque<CTask*>* queue : {&s.priority, &s.ordinary}) {
            const auto kept = std::stable_partition(queue->begin(), queue->end(),
                                                    [](CTask* task) { return !task->DroppedAtQuit(); });
            dropped.insert(dropped.end(), kept, queue->end());
            queue->erase(kept, queue->end());
        }
    }
    if (!dropped.empty())
        PLINTH_LOG_INFO("Plinth", "Loop '%s' dropped %zu task(s) at the quit.", Name().c_str(), dropped.size());
    // Their destructors may post again: not under the lock.
    const std::size_t count = dropped.size();
    DeleteAll(dropped);
    return count;
}

bool CMessageLoopWorkThread::IsDrainWaiting() const
{
    const LoopState& s = *m_impl->state;
    std::lock_guard<std::mutex> guard(s.lock);
    for (const std::deque<CTask*>* queue : {&s.priority, &s.ordinary})
        for (CTask* task : *queue)
            if (dynamic_cast<CDrainMarker*>(task))
                return true;
    return false;
}

bool CMessageLoopWorkThread::CurrentTaskAbandoned()
{
    LoopState* s = t_loopState;
    if (!s)
        return false;
    std::lock_guard<std::mutex> guard(s->lock);
    return s->abandoned;
}

std::vector<CMessageLoopWorkThread*> WorkLoops()
{
    return {&CMessageLoopForPlateLink::Instance(), &CMessageLoopForAlarmLink::Instance(),
            &CMessageLoopForAlarmWindow::Instance(), &CMessageLoopForRecordFinish::Instance()};
}

void StartWorkLoops()
{
    for (CMessageLoopWorkThread* loop : WorkLoops())
        (void)loop->Start();
}

bool DrainWorkLoops(std::chrono::milliseconds bound, const std::function<void()>& atBound)
{
    // The loops run side by side: one deadline for all of them.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const std::vector<CMessageLoopWorkThread*> loops = WorkLoops();
    std::vector<std::shared_ptr<IdleMarker>> markers;
    for (CMessageLoopWorkThread* loop : loops) {
        (void)loop->DropQueuedAtQuit();
        auto marker = std::make_shared<IdleMarker>();
        // A loop that does not run deletes the marker at once, which ends the wait.
        (void)loop->PostTask(new CDrainMarker(marker));
        markers.push_back(std::move(marker));
    }
    bool done = true;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        IdleMarker& marker = *markers[i];
        std::unique_lock<std::mutex> wait(marker.lock);
        if (marker.cv.wait_until(wait, deadline, [&marker] { return marker.done; }))
            continue;
        wait.unlock();
        done = false;
        LoopState& s = *loops[i]->m_impl->state;
        std::string what;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            s.abandoned = true;
            what = s.current ? s.current->What() : std::string();
        }
        PLINTH_LOG_WARN("Plinth", "Loop '%s' was not done within %lld ms; abandoning %s.", loops[i]->Name().c_str(),
                        static_cast<long long>(bound.count()), what.empty() ? "its task" : what.c_str());
    }
    // Ends the calls the abandoned tasks wait in, so that their threads end.
    if (!done && atBound)
        atBound();
    for (CMessageLoopWorkThread* loop : loops)
        (void)loop->StopWithin(kAbandonGrace);
    return done;
}

template class CSingleton<CMessageLoopForCleanup>;
template class CSingleton<CMessageLoopForNetSDK>;
template class CSingleton<CMessageLoopForNotify>;
template class CSingleton<CMessageLoopForPlateLink>;
template class CSingleton<CMessageLoopForAlarmLink>;
template class CSingleton<CMessageLoopForAlarmWindow>;
template class CSingleton<CMessageLoopForRecordFinish>;

} // namespace Plinth
