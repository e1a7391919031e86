#pragma once

// A benchmark's exit code, Qt or not: it fails when a run ended in an error
// (SkipWithError: a step not reached, a measure not taken) or when the
// benchmark judged a figure failed (Fail), and the reasons are printed last.
// Google Benchmark itself reports an errored run and still ends with 0.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lwbench {

inline std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

// Records a failed figure or a lost item; the run ends non-zero.
inline void Fail(const std::string& why)
{
    Failures().push_back(why);
}

// Shows the runs as the flags ask and notes each that ended in an error.
class CErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CErrorCountingReporter(benchmark::BenchmarkReporter* shown) : m_shown(shown) {}
    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                Fail(run.benchmark_name() + ": " + run.error_message);
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }

private:
    benchmark::BenchmarkReporter* m_shown;
};

// Runs the benchmarks the flags select (after benchmark::Initialize).
inline void RunSpecified()
{
    // The library keeps the default reporter for the process.
    CErrorCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// 0 when nothing failed; else each reason goes to the error output and 1.
inline int Verdict()
{
    std::fflush(stdout);
    for (const std::string& why : Failures())
        std::fprintf(stderr, "FAILED: %s\n", why.c_str());
    std::fflush(stderr);
    return Failures().empty() ? 0 : 1;
}

} // namespace lwbench
