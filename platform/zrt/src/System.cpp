#include <zrt/System.h>

#include "LastError.h"

#include <Plinth/Log.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>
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
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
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
