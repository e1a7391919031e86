#pragma once

#include <Plinth/Export.h>

#include <cstdint>
#include <string>

namespace Plinth {
namespace MemoryUtil {

// Physical memory and swap of the machine, in bytes.
PLINTH_API bool GetMemoryUsage(uint64_t& totalBytes, uint64_t& availBytes, uint64_t& swapTotal,
                               uint64_t& swapFree);

// The memory the process holds privately, in bytes: its anonymous resident
// memory and what of it is swapped out ("RssAnon" + "VmSwap" of
// /proc/self/status). 0 when it cannot be read.
PLINTH_API uint64_t GetProcessPagefileUsage();
// The same figure from the text of a status file; 0 when neither line is there.
PLINTH_API uint64_t ParseProcessPagefileUsage(const std::string& statusText);

} // namespace MemoryUtil
} // namespace Plinth
