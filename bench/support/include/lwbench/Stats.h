#pragma once

// Figures any benchmark takes, Qt or not: the median of its runs and the
// process's resident memory.

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace lwbench {

// The middle value, or the mean of the two middle ones; 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The process's resident set (VmRSS) in KiB; 0 when it cannot be read.
inline long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace lwbench
