#pragma once

// The floor of the log search benchmarks: the log manager alone fetching
// the same page the page shows. Needs the source root on the include path.

#include "logical/log/LogManager.h"

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>

#include <atomic>
#include <chrono>
#include <vector>

namespace lwbench {

// Waits for the log manager's end of a search.
class CLogSearchEndWaiter : public tessel::ILogManagerObserver {
public:
    void OnLogManagerState(const Param& param) override
    {
        if (param.kind == 0 || param.kind == 1) {
            failed = param.kind == 1;
            done = true;
        }
    }
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
};

// Times the log manager fetching pages 2 and 1 by turns (`startSearch(page)`
// asks for one page); each run's milliseconds are appended to `ms`.
template <class StartSearch>
void TimeLogManagerFetches(benchmark::State& state, StartSearch startSearch, std::vector<double>& ms)
{
    CLogSearchEndWaiter waiter;
    ParkingLot::CLogManager::Instance().AddObserver(&waiter);
    int page = 2;
    for (auto _ : state) {
        waiter.done = false;
        const auto start = std::chrono::steady_clock::now();
        startSearch(page);
        if (!WaitWithEvents([&] { return waiter.done.load(); })) {
            state.SkipWithError("the search did not end");
            break;
        }
        // A failed fetch would time no fetch: the floor would be too low.
        if (waiter.failed) {
            state.SkipWithError("the search failed");
            break;
        }
        ms.push_back(MsSince(start));
        page = page == 2 ? 1 : 2;
    }
    ParkingLot::CLogManager::Instance().RemoveObserverAndWait(&waiter);
}

} // namespace lwbench
