/*
 * A work task that records whether it ran and logs an error if it is destroyed without running,
 * plus a check that logs and drops a result when the current message-loop task has been abandoned.
 */
#include <CorvelGUIToolkit/RunOnLoop.h>

#include <Plinth/Log.h>

namespace CorvelGUIToolkit {
namespace details {

CLoopWorkTask::CLoopWorkTask(const char* what, std::function<void()> run)
    : m_what(what ? what : ""), m_run(std::move(run))
{
}

CLoopWorkTask::~CLoopWorkTask()
{
    if (!m_ran)
        PLINTH_LOG_ERROR("RunOnLoop", "Not done, its loop stopped or does not run: %s", m_what.c_str());
}

void CLoopWorkTask::Run()
{
    // Marked as run even when it holds no function, so an empty task logs no error.
    m_ran = true;
    if (m_run)
        m_run();
}

bool DropAbandonedResult(const std::string& what)
{
    if (!Plinth::CMessageLoopWorkThread::CurrentTaskAbandoned())
        return false;
    PLINTH_LOG_WARN("RunOnLoop", "Abandoned at the quit, its result dropped: %s", what.c_str());
    return true;
}

} // namespace details
} // namespace CorvelGUIToolkit
