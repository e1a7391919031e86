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
    std::thread::id threadId;

    void RunLoop();
};

void LoopState::RunLoop()
{
    if (!name.empty())
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());

    std::unique_lock<std::mutex> guard(lock);
    threadId = std::this_thread::get_id(); // before any task can ask IsCurrentThread
    for (;;) {
        cv.wait(guard, [this] { return stopping || !priority.empty() || !ordinary.empty(); });
        if (stopping)
            break;
        std::deque<CTask*>& queue = priority.empty() ? ordinary : priority;
        CTask* task = queue.front();
        queue.pop_front();
        guard.unlock();
        try {
            task->Run();
        } catch (const std::exception& e) {
            PLINTH_LOG_ERROR("Plinth", "Task on loop '%s' threw: %s", name.c_str(), e.what());
        } catch (...) {
            PLINTH_LOG_ERROR("Plinth", "Task on loop '%s' threw an unknown exception", name.c_str());
        }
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
}

struct CMessageLoopWorkThread::Impl {
    std::shared_ptr<LoopState> state = std::make_shared<LoopState>();
    std::mutex control; // serialises Start and Stop from outside threads
    std::thread thread;

    bool Post(CTask* task, bool first);
    // Joins an ended (or ending) thread; detaches when called on that thread.
    void Reap();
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
    m_impl->Reap();
    std::deque<CTask*> left;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        left.swap(s.priority);
        left.insert(left.end(), s.ordinary.begin(), s.ordinary.end());
        s.ordinary.clear();
    }
    LogUnrun(s.name, left);
    DeleteAll(left);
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

bool DrainWorkLoops(std::chrono::milliseconds bound)
{
    // The loops run side by side: one deadline for all of them.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    bool done = true;
    for (CMessageLoopWorkThread* loop : WorkLoops()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!loop->WaitForIdle(std::max(left, std::chrono::milliseconds(0)))) {
            PLINTH_LOG_WARN("Plinth", "Loop '%s' was not done within %lld ms.", loop->Name().c_str(),
                            static_cast<long long>(bound.count()));
            done = false;
        }
    }
    for (CMessageLoopWorkThread* loop : WorkLoops())
        loop->Stop();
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
