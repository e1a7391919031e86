// Passages pushed by the simulated park event server over loopback to a hub
// listener: a 10 KB plate picture and a 200 KB vehicle picture each, spread
// over 64 lanes, at a fixed rate. Latency runs from the time a passage was
// due (start + i x period), not from when the generator got round to it, to
// the listener's entry (steady clock, one process). A passage that never
// arrives is lost: it counts in the percentiles with the time waited for it,
// as a lower bound. A rate is reached when the passages went out and came in
// at it; a step up to the goal rate that falls short of its rate, loses any,
// or whose p99 is over kGoalP99Ms, fails (the smoke run: a step where none
// arrived).
#include "logical/AlarmWorkThread.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotifyListener.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>

#include <benchmark/benchmark.h>
#include <lwbench/Smoke.h>
#include <lwbench/Verdict.h>
#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;
using Clock = std::chrono::steady_clock;
constexpr int kLanes = 64;
// A rate is reached within this share of it.
constexpr double kRateTolerance = 0.95;
// The rate asked of the console; a step above it that falls short is marked
// (its label) but does not fail the program.
constexpr int kGoalRate = 2000;
// A passage reaches the lanes' listener within this of its due time (p99):
// an operator at the barrier sees no wait. Sustained rates measured 6 to
// 24 ms in a dev build under the sanitizers on a loaded machine.
constexpr double kGoalP99Ms = 100;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Arrival times by passage number ("gen-<n>").
class CLatencyListener : public CParkingDataNotifyListener {
public:
    struct Arrival {
        int index;
        std::int64_t sentNs;    // when the generator sent it
        std::int64_t arrivedNs; // at the listener
    };
    void OnManualSnapResult(const PlateManualSnapInfo&) override {}
    void OnParkingSpaceCount(const ParkingSpaceCount&) override {}
    void OnLicensePlateRecord(const PlateInfo& info) override
    {
        const std::int64_t now = NowNs();
        if (info.struPlateBaseInfo.strGuid.compare(0, 4, "gen-") != 0)
            return;
        const int index = std::atoi(info.struPlateBaseInfo.strGuid.c_str() + 4);
        const std::int64_t sent = sitesim::SendStampOf(info.struExtInfo.strExtra1);
        std::lock_guard<std::mutex> guard(m_lock);
        m_arrivals.push_back({index, sent, now});
    }
    std::vector<Arrival> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Arrival> out;
        out.swap(m_arrivals);
        return out;
    }

private:
    std::mutex m_lock;
    std::vector<Arrival> m_arrivals;
};

struct Channel {
    sitesim::CParkEventServer pes{[](const std::string&, const std::string&) { return true; }};
    CLatencyListener listener;
    int handle = -1;

    Channel()
    {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
        CAlarmWorkThread::Instance().Start();
        CParkEventServerCommMgr::Instance().InitLib();
        CParkingDataNotify::Instance()->RegisterListener(&listener);
        if (!pes.Start())
            return;
        auto& wrapper = Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Instance();
        int error = 0;
        handle = wrapper.LoginCommModule("127.0.0.1", pes.Port(), 1, "bench", error);
        for (int i = 0; handle > 0 && i < kLanes; ++i) {
            linkmoor::PESGuardData guard;
            guard.strParkingLotId = "PL1";
            guard.strGatewayId = "G" + std::to_string(i);
            guard.bArm = true;
            wrapper.Guard(handle, guard);
        }
        WarmUp();
    }

    // A fresh loopback connection starts with small socket buffers that the
    // kernel grows only under sustained traffic; measure the steady state.
    void WarmUp()
    {
        sitesim::CPassageGenerator::Config config;
        config.passagesPerSecond = 2000;
        config.count = lwbench::Size(600, 50);
        config.platePicture.assign(10 * 1024, 'p');
        config.vehiclePicture.assign(200 * 1024, 'v');
        for (int i = 0; i < kLanes; ++i)
            config.lanes.push_back({"PL1", "G" + std::to_string(i), "lane-" + std::to_string(i)});
        sitesim::CPassageGenerator generator(pes, config);
        generator.Start();
        generator.WaitDone(60000);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        listener.Take();
    }
};

Channel& TheChannel()
{
    static Channel* const s_channel = new Channel; // lives to exit with the library's threads
    return *s_channel;
}

struct RateResult {
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    double reachedPerSecond = 0;
    int lost = 0;
    bool failed = false;
};
std::map<int, RateResult> g_results;

double Percentile(std::vector<std::int64_t>& values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return static_cast<double>(values[index]) / 1e6; // ms
}

// Passages a second over the span of `stamps` (first to last).
double RateOver(std::vector<std::int64_t> stamps)
{
    if (stamps.size() < 2)
        return 0;
    const auto [first, last] = std::minmax_element(stamps.begin(), stamps.end());
    return *last > *first ? static_cast<double>(stamps.size() - 1) * 1e9 / static_cast<double>(*last - *first) : 0;
}

void BM_PushedPassageLatency(benchmark::State& state)
{
    Channel& channel = TheChannel();
    if (channel.handle < 0) {
        state.SkipWithError("no connection to the simulated park event server");
        return;
    }
    const double rate = static_cast<double>(state.range(0));
    sitesim::CPassageGenerator::Config config;
    config.passagesPerSecond = rate;
    config.count = static_cast<int>(std::max(200.0, rate * 3)); // about three seconds
    config.count = lwbench::Size(config.count, 20);
    config.serverId = "pes-1";
    config.platePicture.assign(10 * 1024, 'p');
    config.vehiclePicture.assign(200 * 1024, 'v');
    for (int i = 0; i < kLanes; ++i)
        config.lanes.push_back({"PL1", "G" + std::to_string(i), "lane-" + std::to_string(i)});
    const std::size_t count = static_cast<std::size_t>(config.count);
    const double periodNs = 1e9 / rate;

    std::vector<std::int64_t> latencies; // from the due time; lost ones as waited
    std::vector<std::int64_t> sendLags;  // generator behind its schedule
    RateResult result;
    for (auto _ : state) {
        channel.listener.Take();
        sitesim::CPassageGenerator generator(channel.pes, config);
        // Taken before the generator's own start: due times are never later
        // than the generator's, so its start-up counts against us.
        const std::int64_t startNs = NowNs();
        generator.Start();
        generator.WaitDone(600000);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        std::vector<CLatencyListener::Arrival> got;
        std::vector<bool> arrived(count, false);
        std::size_t distinct = 0;
        while (distinct < count && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (const CLatencyListener::Arrival& a : channel.listener.Take()) {
                if (a.index < 0 || static_cast<std::size_t>(a.index) >= count || arrived[static_cast<std::size_t>(a.index)])
                    continue;
                arrived[static_cast<std::size_t>(a.index)] = true;
                ++distinct;
                got.push_back(a);
            }
        }
        const std::int64_t waitedUntilNs = NowNs();
        const auto dueNs = [&](int index) { return startNs + static_cast<std::int64_t>(periodNs * index); };
        std::vector<std::int64_t> sent, received;
        for (const CLatencyListener::Arrival& a : got) {
            latencies.push_back(a.arrivedNs - dueNs(a.index));
            sendLags.push_back(a.sentNs - dueNs(a.index));
            sent.push_back(a.sentNs);
            received.push_back(a.arrivedNs);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!arrived[i]) {
                ++result.lost;
                latencies.push_back(waitedUntilNs - dueNs(static_cast<int>(i)));
            }
        }
        // Reached: as fast as the slower of the two ends kept up.
        result.reachedPerSecond = std::min(RateOver(sent), RateOver(received));
    }
    result.p50Ms = Percentile(latencies, 0.50);
    result.p99Ms = Percentile(latencies, 0.99);
    result.maxMs = latencies.empty() ? 0 : static_cast<double>(latencies.back()) / 1e6;
    const double sendLagP99 = Percentile(sendLags, 0.99);
    // The smoke pass proves that the benchmark runs; only a measuring run judges.
    result.failed = lwbench::Smoke() ? result.lost == static_cast<int>(count)
                                     : result.lost > 0 || result.reachedPerSecond < kRateTolerance * rate ||
                                           result.p99Ms > kGoalP99Ms;
    g_results[static_cast<int>(rate)] = result;
    state.counters["passages"] = static_cast<double>(count);
    state.counters["lost"] = result.lost;
    state.counters["reached_per_s"] = result.reachedPerSecond;
    state.counters["p50_ms"] = result.p50Ms;
    state.counters["p99_ms"] = result.p99Ms;
    state.counters["max_ms"] = result.maxMs;
    state.counters["send_lag_p99_ms"] = sendLagP99;
    if (result.failed) {
        char why[256];
        std::snprintf(why, sizeof why,
                      "fell short of %.0f/s within p99 %.0f ms: reached %.0f/s, %d of %zu lost, p99 %.1f ms (send lag "
                      "p99 %.1f ms)",
                      rate, kGoalP99Ms, result.reachedPerSecond, result.lost, count, result.p99Ms, sendLagP99);
        if (rate <= kGoalRate)
            state.SkipWithError(why);
        else
            state.SetLabel(why);
    }
}

void Rates(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100);
    if (!lwbench::Smoke()) {
        for (int rate : {200, 250, 500, 1000, 2000, 4000})
            benchmark->Arg(rate);
    }
}

BENCHMARK(BM_PushedPassageLatency)
    ->Apply(Rates)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    std::printf("\nrate/s  reached/s  lost  p50 ms  p99 ms  max ms\n");
    for (const auto& [rate, r] : g_results)
        std::printf("%6d  %9.0f  %4d  %6.2f  %6.2f  %6.1f%s\n", rate, r.reachedPerSecond, r.lost, r.p50Ms, r.p99Ms,
                    r.maxMs, r.failed ? "  FAILED" : "");
    for (const auto& [rate, r] : g_results) {
        std::printf("figure push_%d_p99_ms %.2f\n", rate, r.p99Ms);
        std::printf("figure push_%d_reached_per_s %.0f\n", rate, r.reachedPerSecond);
        std::printf("figure push_%d_lost %d\n", rate, r.lost);
    }
    return lwbench::Verdict();
}
