// Passages pushed by the simulated park event server over loopback to a hub
// listener: a 10 KB plate picture and a 200 KB vehicle picture each, spread
// over 64 lanes; latency from the simulator's send to the listener's entry
// (steady clock, one process), at a fixed rate.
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
#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;
constexpr int kLanes = 64;

class CLatencyListener : public CParkingDataNotifyListener {
public:
    void OnManualSnapResult(const PlateManualSnapInfo&) override {}
    void OnParkingSpaceCount(const ParkingSpaceCount&) override {}
    void OnLicensePlateRecord(const PlateInfo& info) override
    {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
        const std::int64_t sent = sitesim::SendStampOf(info.struExtInfo.strExtra1);
        std::lock_guard<std::mutex> guard(m_lock);
        if (sent > 0)
            m_latenciesNs.push_back(now - sent);
    }
    std::vector<std::int64_t> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::int64_t> out;
        out.swap(m_latenciesNs);
        return out;
    }

private:
    std::mutex m_lock;
    std::vector<std::int64_t> m_latenciesNs;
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

// p99 per rate, for the figures.
std::map<int, double> g_p99Ms;

double Percentile(std::vector<std::int64_t>& values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return static_cast<double>(values[index]) / 1e6; // ms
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

    std::vector<std::int64_t> latencies;
    for (auto _ : state) {
        channel.listener.Take();
        sitesim::CPassageGenerator generator(channel.pes, config);
        generator.Start();
        generator.WaitDone(600000);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::int64_t> got;
        while (got.size() < static_cast<std::size_t>(config.count) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::vector<std::int64_t> more = channel.listener.Take();
            got.insert(got.end(), more.begin(), more.end());
        }
        latencies.insert(latencies.end(), got.begin(), got.end());
    }
    const std::size_t received = latencies.size();
    state.counters["passages"] = static_cast<double>(received);
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["max_ms"] = latencies.empty() ? 0 : static_cast<double>(latencies.back()) / 1e6;
    g_p99Ms[static_cast<int>(rate)] = latencies.empty() ? -1 : Percentile(latencies, 0.99);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto at2000 = g_p99Ms.find(2000);
    if (at2000 != g_p99Ms.end())
        std::printf("figure push_2000_p99_ms %.2f\n", at2000->second);
    std::fflush(stdout);
    return 0;
}
