#pragma once

#include <Plinth/Export.h>

namespace Plinth {
namespace DumpUtil {

// On a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a backtrace to
// stderr, then lets the signal take its course. Does nothing under AddressSanitizer,
// which reports crashes itself.
PLINTH_API void RunCrashHandler();

} // namespace DumpUtil
} // namespace Plinth
