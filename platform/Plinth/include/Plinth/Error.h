#pragma once

#include <Plinth/Export.h>

namespace Plinth {
namespace Error {

// The last failure of the calling thread: the module that reported it
// (0 for the console's own codes) and its code.
struct ErrorCode {
    int module = 0;
    int code = 0;
    bool operator==(const ErrorCode& o) const { return module == o.module && code == o.code; }
    bool operator!=(const ErrorCode& o) const { return !(*this == o); }
};

PLINTH_API void SetLastError(int module, int code);
PLINTH_API void SetLastError(const ErrorCode& error);
PLINTH_API ErrorCode GetLastError();
PLINTH_API void ClearLastError();

} // namespace Error
} // namespace Plinth
