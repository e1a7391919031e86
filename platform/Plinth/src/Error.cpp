/*
 * Keeps one last error code per thread, so setting it on one thread never changes what another
 * reads.
 */
#include <Plinth/Error.h>

namespace Plinth {
namespace Error {

namespace {
thread_local ErrorCode t_lastError;
}

void SetLastError(int module, int code)
{
    t_lastError = ErrorCode{module, code};
}

void SetLastError(const ErrorCode& error)
{
    t_lastError = error;
}

ErrorCode GetLastError()
{
    return t_lastError;
}

void ClearLastError()
{
    t_lastError = ErrorCode{};
}

} // namespace Error
} // namespace Plinth
