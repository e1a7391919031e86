#pragma once

#include <Plinth/Export.h>

#include <cstdint>

namespace Plinth {
namespace MemoryUtil {

// Physical memory and swap of the machine, in bytes.
PLINTH_API bool GetMemoryUsage(uint64_t& totalBytes, uint64_t& availBytes, uint64_t& swapTotal,
                               uint64_t& swapFree);

} // namespace MemoryUtil
} // namespace Plinth
