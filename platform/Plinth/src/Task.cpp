/*
 * Gives tasks an empty default description and runs a function task's callable when one is set.
 */
#include <Plinth/Task.h>

namespace Plinth {

CTask::~CTask() = default;

std::string CTask::What() const
{
    return std::string();
}

void CFunctionTask::Run()
{
    if (m_fn)
        m_fn();
}

} // namespace Plinth
