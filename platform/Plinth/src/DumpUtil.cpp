#include <Plinth/DumpUtil.h>

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLINTH_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLINTH_UNDER_ASAN 1
#endif

namespace Plinth {
namespace DumpUtil {

namespace {

#ifndef PLINTH_UNDER_ASAN
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnCrash(int sig)
{
    // Only async-signal-safe calls from here on.
    static const char header[] = "\n*** Lotwarden crashed; backtrace:\n";
    ssize_t ignored = write(STDERR_FILENO, header, sizeof(header) - 1);
    (void)ignored;
    void* frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    // The handler was installed with SA_RESETHAND: the signal now takes its default course.
    raise(sig);
}
#endif

} // namespace

void RunCrashHandler()
{
#ifndef PLINTH_UNDER_ASAN
    // backtrace() loads libgcc on first use, which is not safe inside a handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = &OnCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
#endif
}

} // namespace DumpUtil
} // namespace Plinth
