/*
 * Writes each failed assertion to the log at Error level under the "Assert" logger, then hands it
 * to an optional report hook that SetReportHook swaps under its own mutex.
 */
#include <Plinth/Assert.h>

#include <Plinth/Log.h>

#include <mutex>

namespace Plinth {
namespace AssertEx {

namespace {
std::mutex& HookLock()
{
    static std::mutex m;
    return m;
}
ReportHook& Hook()
{
    static ReportHook hook;
    return hook;
}
} // namespace

void AssertFailed(const char* expression, const char* file, int line)
{
    if (!expression)
        expression = "";
    if (!file)
        file = "";
    details::CLog::Instance().Log(LogLevel::Error, "Assert", file, "", line, "Assertion failed: %s (%s:%d)",
                                  expression, file, line);
    // The hook is copied under the lock but called outside it, so a hook that calls SetReportHook
    // does not deadlock.
    ReportHook hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        hook = Hook();
    }
    if (hook)
        hook(expression, file, line);
}

ReportHook SetReportHook(ReportHook hook)
{
    std::lock_guard<std::mutex> guard(HookLock());
    ReportHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace AssertEx
} // namespace Plinth
