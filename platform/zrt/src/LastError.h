#pragma once

namespace zrt_detail {

// Records the error of a failed call for ZRT_GetLastError; returns -1 so
// failure paths can read `return Fail(errno);`.
int Fail(int error);

} // namespace zrt_detail
