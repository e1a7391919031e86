#pragma once

#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include <utility>

namespace Plinth {

namespace details {

// Runs its `finish` exactly once: on the loop, or where it is deleted unrun.
template <class Finish>
class CRetiredTask final : public CTask {
public:
    explicit CRetiredTask(Finish finish) : m_finish(std::move(finish)) {}
    ~CRetiredTask() override
    {
        if (!m_done)
            m_finish();
    }
    void Run() override
    {
        m_done = true;
        m_finish();
    }

private:
    Finish m_finish;
    bool m_done = false;
};

} // namespace details

// Hands over what may still wait for a thread to end (a worker whose thread
// waits for a device or a server): `finish` (end the thread, then free what
// it used) runs on the cleanup loop, so nobody waits for it here. Where the
// loop does not take it (not running) `finish` runs here; a loop that stops
// with it still waiting runs it as it ends. Once either way. `finish` holds
// what the thread may still use until it has run.
template <class Finish>
void RetireOnCleanupLoop(Finish finish)
{
    (void)CMessageLoopForCleanup::Instance().PostTask(new details::CRetiredTask<Finish>(std::move(finish)));
}

} // namespace Plinth
