#pragma once

#include <Plinth/Export.h>

#include <cstdint>
#include <string>

namespace Plinth {
namespace TimeUtil {

// Local time as "YYYY-MM-DD HH:MM:SS"; empty when the time cannot be converted.
PLINTH_API std::string TimeT2StrDatetime(int64_t t);
// The inverse of TimeT2StrDatetime; -1 for text not of that form or out of range.
PLINTH_API int64_t StrDatetime2TimeT(const std::string& text);
// Local time as "MM-DD HH:MM:SS".
PLINTH_API std::string TimeT2StrShortDatetime(int64_t t);
// Milliseconds of a monotonic clock.
PLINTH_API int64_t GetTickCountMs();

} // namespace TimeUtil
} // namespace Plinth
