/*
 * Reads memory figures from Linux's /proc text files and converts their kB values to bytes.
 * GetMemoryUsage succeeds only when both MemTotal and MemAvailable appear, while the swap figures
 * stay 0 when absent; the process figure sums RssAnon and VmSwap.
 */
#include <Plinth/MemoryUtil.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Plinth {
namespace MemoryUtil {

bool GetMemoryUsage(uint64_t& totalBytes, uint64_t& availBytes, uint64_t& swapTotal, uint64_t& swapFree)
{
    totalBytes = availBytes = swapTotal = swapFree = 0;
    std::ifstream in("/proc/meminfo");
    if (!in)
        return false;
    bool haveTotal = false, haveAvail = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        uint64_t kib = 0;
        // Lines whose second field is not a number are skipped; the unit after it is not read and
        // is taken as kB.
        if (!(fields >> key >> kib))
            continue;
        const uint64_t bytes = kib * 1024;
        if (key == "MemTotal:") {
            totalBytes = bytes;
            haveTotal = true;
        } else if (key == "MemAvailable:") {
            availBytes = bytes;
            haveAvail = true;
        } else if (key == "SwapTotal:") {
            swapTotal = bytes;
        } else if (key == "SwapFree:") {
            swapFree = bytes;
        }
    }
    // Without a MemAvailable line this is false even when MemTotal was found.
    return haveTotal && haveAvail;
}

uint64_t ParseProcessPagefileUsage(const std::string& statusText)
{
    std::istringstream in(statusText);
    uint64_t bytes = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, unit;
        uint64_t value = 0;
        // Only lines in kB count; e.g. "RssAnon: 2048 kB" adds 2097152 bytes.
        if (!(fields >> key >> value >> unit) || unit != "kB")
            continue;
        if (key == "RssAnon:" || key == "VmSwap:")
            bytes += value * 1024;
    }
    return bytes;
}

uint64_t GetProcessPagefileUsage()
{
    std::ifstream in("/proc/self/status");
    if (!in)
        return 0;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseProcessPagefileUsage(text.str());
}

} // namespace MemoryUtil
} // namespace Plinth
