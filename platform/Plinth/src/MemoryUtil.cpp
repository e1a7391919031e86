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
    return haveTotal && haveAvail;
}

} // namespace MemoryUtil
} // namespace Plinth
