/*
 * Runs posted jobs one at a time, in posting order, on a detached worker thread that exists only
 * while the queue has work. Post starts a worker only when none is running; the worker takes jobs
 * under the mutex, runs them outside it, and clears running when it finds the queue empty. Stop
 * drops queued jobs and refuses later posts, but does not wait for a job already running.
 */
#include <Mediafen/engine/JobRunner.h>

#include <deque>
#include <mutex>
#include <thread>

namespace Mediafen {
namespace engine {

struct CJobRunner::State {
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
    bool stopped = false;
    bool running = false;
};

CJobRunner::CJobRunner() : m_state(std::make_shared<State>()) {}

CJobRunner::~CJobRunner()
{
    Stop();
}

void CJobRunner::Post(std::function<void()> job)
{
    // The worker keeps its own copy of this shared state, so the state outlives the runner.
    std::shared_ptr<State> state = m_state;
    bool start = false;
    {
        std::lock_guard<std::mutex> guard(state->mutex);
        if (state->stopped)
            return;
        state->jobs.push_back(std::move(job));
        start = !state->running;
        state->running = true;
    }
    if (!start)
        return; // the running thread takes it
    // The thread lives while there is work; it owns the state it uses.
    std::thread([state] {
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard<std::mutex> guard(state->mutex);
                if (state->stopped || state->jobs.empty()) {
                    state->running = false;
                    return;
                }
                next = std::move(state->jobs.front());
                state->jobs.pop_front();
            }
            next();
        }
    }).detach();
}

void CJobRunner::Stop()
{
    std::lock_guard<std::mutex> guard(m_state->mutex);
    m_state->stopped = true;
    m_state->jobs.clear();
}

} // namespace engine
} // namespace Mediafen
