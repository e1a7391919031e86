#pragma once

#include <zrt/Export.h>

// Initialises the runtime; may be called any number of times. 0.
ZRT_API int ZRT_Init(void);

ZRT_API void ZRT_Sleep(unsigned int milliseconds);

// Milliseconds of a monotonic clock, wrapping at 2^32: differences of two
// ticks taken less than 49 days apart are right in unsigned arithmetic.
ZRT_API unsigned int ZRT_GetTimeTick(void);

// The system error code (errno value) of the calling thread's last failed
// runtime call; successful calls leave it unchanged.
ZRT_API int ZRT_GetLastError(void);

// Writes one printf-formatted debug trace, as a debugger would receive it:
// to the log at Debug level (logger "OutputDebug"), never to the terminal.
ZRT_API void ZRT_OutputDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
