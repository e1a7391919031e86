#pragma once

// Small socket helpers shared by the client and server sides.

#include <chrono>
#include <string>

namespace StandinNet {
namespace detail {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(const char* what, int error);
void SetNoDelay(int fd);
// Milliseconds left until the deadline, never negative.
int RemainingMs(Clock::time_point deadline);

} // namespace detail
} // namespace StandinNet
