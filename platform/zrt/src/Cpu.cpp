/*
 * Reads per-processor time counters from /proc/stat and folds its eight numeric fields into the
 * five ZRT_CPUPerformance totals; the processor count comes from sysconf. Failures record an errno
 * for ZRT_GetLastError through Fail.
 */
#include <zrt/Cpu.h>

#include "LastError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using zrt_detail::Fail;

int ZRT_GetCPUNumber(void)
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 when it cannot tell, so the count is clamped to 1.
    return count < 1 ? 1 : static_cast<int>(count);
}

int ZRT_GetCPUPerformance(ZRT_CPUPerformance* pInfo, int count)
{
    if (!pInfo || count < 1)
        return Fail(EINVAL);
    std::ifstream file("/proc/stat");
    if (!file)
        return Fail(errno ? errno : EIO);

    // Zeroed first so that processors with no line, offline ones, read as all zero.
    std::memset(pInfo, 0, sizeof(ZRT_CPUPerformance) * static_cast<size_t>(count));
    bool any = false;
    std::string line;
    while (std::getline(file, line)) {
        // Lines "cpuN user nice system idle iowait irq softirq steal ..." (in
        // clock ticks); the summary line "cpu " has no number.
        if (line.compare(0, 3, "cpu") != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9')
            continue;
        std::istringstream fields(line.substr(3));
        long cpu = -1;
        uint64_t user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        if (!(fields >> cpu >> user >> nice >> system >> idle))
            continue;
        // Older kernels stop after idle; missing fields stay 0.
        fields >> iowait >> irq >> softirq >> steal;
        if (cpu < 0 || cpu >= count)
            continue;
        // Example: "cpu3 10 2 5 100 4 1 3 0" gives idle 104, kernel 5+0+100+4 = 109, user 12, dpc
        // 3, interrupt 1.
        ZRT_CPUPerformance& info = pInfo[cpu];
        info.idleTime = idle + iowait;
        info.kernelTime = system + steal + idle + iowait;
        info.userTime = user + nice;
        info.dpcTime = softirq;
        info.interruptTime = irq;
        any = true;
    }
    // Fails with EIO when no line named a processor below count.
    return any ? 0 : Fail(EIO);
}
