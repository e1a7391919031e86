#pragma once

#include <zrt/Export.h>

#include <cstdint>

// Time counters of one processor since boot, in clock ticks. The four
// counters after idleTime together cover all the processor's time, idle
// included (idle time is part of kernelTime), so the busy share between two
// samples is (Δ(kernel+user+dpc+interrupt) − Δidle) / Δ(kernel+user+dpc+interrupt).
struct ZRT_CPUPerformance {
    uint64_t idleTime;       // idle and waiting for I/O
    uint64_t kernelTime;     // system work, steal, and the idle time above
    uint64_t userTime;       // user work, niced included
    uint64_t dpcTime;        // deferred interrupt work (soft interrupts)
    uint64_t interruptTime;  // hardware interrupts
};

// Number of processors online (at least 1).
ZRT_API int ZRT_GetCPUNumber(void);

// Fills pInfo[0..count) with the counters of processors 0..count-1; a
// processor that is not online reads as all zero. 0, or -1 (bad arguments,
// counters unreadable).
ZRT_API int ZRT_GetCPUPerformance(ZRT_CPUPerformance* pInfo, int count);
