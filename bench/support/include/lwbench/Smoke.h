#pragma once

// A benchmark's CTest entry (bench.<name>, run by the test command; it sets
// LW_BENCH_SMOKE=1) only proves that the benchmark runs: there it takes
// small sizes, so it stays a few seconds. Figures come from full runs
// (scripts/bench.sh build/release).

#include <cstdlib>
#include <cstring>

namespace lwbench {

inline bool Smoke()
{
    static const bool smoke = [] {
        const char* value = std::getenv("LW_BENCH_SMOKE");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return smoke;
}

// `full` in a measuring run, `small` in the smoke pass.
template <class T>
T Size(T full, T small)
{
    return Smoke() ? small : full;
}

} // namespace lwbench
