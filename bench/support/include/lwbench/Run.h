#pragma once

// What every Qt benchmark of the tree runs and prints the same way: its
// main, waits that keep the GUI thread's events flowing, percentiles, the
// process's CPU and memory, and the figure lines the reports read.

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>
#include <lwbench/Smoke.h>
#include <lwbench/TemporaryFolder.h>
#include <lwbench/Verdict.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lwbench {

// Every benchmark that makes a Qt application calls this first: its widgets
// need no display (without it Qt picks X and aborts where there is none); a
// platform the caller names explicitly is kept.
inline void UseOffscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks in an offscreen application (UseOffscreenUnlessNamed),
// then `report` prints what they measured. The exit code fails when `report`
// answers non-zero, a run ended in an error or a figure failed (Verdict.h).
// `endAtOnce`: the process ends without running destructors (singletons
// whose threads and sockets end with the process).
inline int RunBenchmarks(int argc, char** argv, const std::function<int()>& report, bool endAtOnce = false)
{
    UseOffscreenUnlessNamed();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunSpecified();
    benchmark::Shutdown();
    const int reported = report();
    const int verdict = Verdict();
    const int code = reported != 0 ? reported : verdict;
    if (endAtOnce)
        EndAtOnce(code);
    return code;
}

// Keeps the GUI thread's events flowing until `done` holds or the time is up.
// The smoke pass looks less often: its benchmarks share the cores, and a
// tight poll takes turns from the others.
inline bool WaitWithEvents(const std::function<bool()>& done,
                           std::chrono::seconds timeout = std::chrono::seconds(120))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    const auto pause = Smoke() ? std::chrono::microseconds(1000) : std::chrono::microseconds(100);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(pause);
    }
    return true;
}

inline double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The value at `fraction` of the sorted values, nearest rank; 0 for none.
inline double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

inline void Figure(const char* name, double value, int decimals = 2)
{
    std::printf("figure %s %.*f\n", name, decimals, value);
}

// A measured path against its floor: p50 and p99 of each as
// `<name>_p50_ms` and `<name>_p99_ms`, and the ratio of their p50s.
inline void PrintAgainstFloor(const std::string& path, const std::vector<double>& pathMs, const std::string& floor,
                              const std::vector<double>& floorMs, const std::string& ratio)
{
    const double pathP50 = Percentile(pathMs, 0.50);
    const double floorP50 = Percentile(floorMs, 0.50);
    std::printf("figure %s_p50_ms %.1f\n", path.c_str(), pathP50);
    std::printf("figure %s_p99_ms %.1f\n", path.c_str(), Percentile(pathMs, 0.99));
    std::printf("figure %s_p50_ms %.1f\n", floor.c_str(), floorP50);
    std::printf("figure %s_p99_ms %.1f\n", floor.c_str(), Percentile(floorMs, 0.99));
    std::printf("figure %s %.2f\n", ratio.c_str(), pathP50 / floorP50);
}

inline double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

inline double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Where the tail lies: the worst latency of the pictures sent in each quarter
// second of the run. `prefix` leads the line.
inline void PrintWorstBySlice(const std::string& prefix, const std::vector<double>& latenciesMs,
                              const std::vector<std::int64_t>& sentNs)
{
    if (sentNs.empty() || sentNs.size() != latenciesMs.size())
        return;
    const std::int64_t first = *std::min_element(sentNs.begin(), sentNs.end());
    std::vector<double> worst;
    for (std::size_t i = 0; i < sentNs.size(); ++i) {
        const auto slice = static_cast<std::size_t>((sentNs[i] - first) / 250000000);
        if (worst.size() <= slice)
            worst.resize(slice + 1, 0);
        worst[slice] = std::max(worst[slice], latenciesMs[i]);
    }
    std::printf("%sworst glass to glass by quarter second sent (ms):", prefix.c_str());
    for (double ms : worst)
        std::printf(" %.0f", ms);
    std::printf("\n");
}

} // namespace lwbench
