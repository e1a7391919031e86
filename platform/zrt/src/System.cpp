#include <zrt/System.h>

#include "LastError.h"

#include <Plinth/Log.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

namespace {
thread_local int t_lastError = 0;
}

namespace zrt_detail {

int Fail(int error)
{
    t_lastError = error;
    return -1;
}

} // namespace zrt_detail

int ZRT_Init(void)
{
    return 0;
}

void ZRT_Sleep(unsigned int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    // A wake-up comes 0.1-0.2 ms after the deadline (timer slack, the
    // scheduler), which made every 1 ms pause 1.1-1.2 ms. The deadline is
    // absolute, the slack minimal, and a pause that follows the thread's
    // previous one closely (within its length) is shortened by how late that
    // one woke (at most by its whole length): back-to-back pauses then
    // average their nominal length. The time spent between pauses is not
    // made up.
    thread_local Clock::time_point t_deadline{};
    thread_local Clock::time_point t_woke{};
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(milliseconds));
    const Clock::time_point now = Clock::now();
    Clock::duration late = t_woke - t_deadline;
    if (t_deadline == Clock::time_point{} || late < Clock::duration::zero() || now - t_woke >= length)
        late = Clock::duration::zero();
    const Clock::time_point end = now + length - std::min(late, length);

    // steady_clock is CLOCK_MONOTONIC here.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(sinceEpoch / 1000000000);
    deadline.tv_nsec = static_cast<long>(sinceEpoch % 1000000000);
    // The slack (50 us by default) is added to every wake-up: minimal for
    // this sleep only, the thread's other timers keep theirs.
    const int oldSlack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    if (oldSlack > 1)
        (void)prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
    if (oldSlack > 1)
        (void)prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(oldSlack), 0, 0, 0);
    t_deadline = end;
    t_woke = Clock::now();
}

unsigned int ZRT_GetTimeTick(void)
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<unsigned int>(static_cast<unsigned long long>(ms));
}

int ZRT_GetLastError(void)
{
    return t_lastError;
}

void ZRT_OutputDebug(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(args);
        return;
    }
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    line.resize(static_cast<size_t>(length));
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    // A trace for a developer with a debugger, not for the operator's terminal.
    PLINTH_LOG_DEBUG("OutputDebug", "%s", line.c_str());
}
