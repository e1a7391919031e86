#pragma once

#include <Plinth/Export.h>

#include <functional>

namespace Plinth {
namespace AssertEx {

// Reports a failed assertion (expression, source file, line) through the
// logger and returns: callers carry on with a neutral result.
PLINTH_API void AssertFailed(const char* expression, const char* file, int line);

// Receives every report; tests install one to see what was asserted.
using ReportHook = std::function<void(const char* expression, const char* file, int line)>;
// Returns the hook it replaces.
PLINTH_API ReportHook SetReportHook(ReportHook hook);

} // namespace AssertEx
} // namespace Plinth

// Evaluates to the condition, so `if (!PLINTH_ASSERT(p)) return false;` reads naturally.
#define PLINTH_ASSERT(expr) \
    ((expr) ? true : (::Plinth::AssertEx::AssertFailed(#expr, __FILE__, __LINE__), false))
