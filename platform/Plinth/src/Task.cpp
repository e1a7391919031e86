#include <Plinth/Task.h>

namespace Plinth {

CTask::~CTask() = default;

void CFunctionTask::Run()
{
    if (m_fn)
        m_fn();
}

} // namespace Plinth
