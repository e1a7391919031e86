// Alarms along factory -> alarm worker thread -> alarm centre (500 ms rounds,
// its real thread) -> client alarm listener -> posted event -> event filter on
// the client-wide controller, on this (GUI) thread. Delay is measured from
// ProduceAlarm to the filter (steady clock, one process).
//
// Rising rates, each for a fixed time, every alarm ended a second later by
// its end notice so the active list stays small: a rate is sustained when every
// alarm arrives and the delay at the end of the run is no worse than at its
// start (no growing queue). The ceiling is what the specified 1 ms pauses
// alone allow. Then rates without end notices, long enough for the 20 s
// silence window to fill, show where the 3000-alarm cap starts dropping.
#include "controller/Public/ClientAlarmListener.h"
#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "logical/Alarm/AlarmCenter.h"
#include "logical/Alarm/AlarmFactory.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/AlarmWorkThread.h"
#include "logical/LogicalResource/ParkEventStruct.h"

#include <Linkmoor/AlarmMsg.h>
#include <Plinth/Assert.h>
#include <zrt/System.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <benchmark/benchmark.h>
#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;
using Clock = std::chrono::steady_clock;
using AlarmEvent = CUserEvent<ParkAlarmEventStruct>;

std::atomic<int> g_asserts{0};

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One run's arrivals, on the GUI thread.
class CDelayFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != AlarmEvent::EventType())
            return QObject::eventFilter(watched, event);
        const ParkAlarmEventStruct data = static_cast<AlarmEvent*>(event)->GetData();
        if (data.kind == ParkAlarmEventStruct::AlarmNew) {
            const AlarmDataBase& base = data.alarm->GetAlarmData()->struBase;
            const std::int64_t sent = std::strtoll(base.strExtraText.c_str(), nullptr, 10);
            const int index = std::atoi(base.strAlarmId.c_str() + 2); // "B-<n>"
            arrivals.push_back({sent, NowNs() - sent, index});
            ++fresh;
        } else {
            ++ended;
        }
        return true;
    }
    void Reset()
    {
        arrivals.clear();
        fresh = ended = 0;
    }
    struct Arrival {
        std::int64_t sentNs;
        std::int64_t delayNs;
        int index; // in order of pushing
    };
    std::vector<Arrival> arrivals;
    int fresh = 0;
    int ended = 0;
};

struct Road {
    CAlarmFactory factory;
    CDelayFilter filter;
    CPublicClientController* controller = nullptr;

    Road()
    {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
        // No central server here: every time-out reports that; count, do not log.
        Plinth::AssertEx::SetReportHook([](const char*, const char*, int) { ++g_asserts; });
        CAlarmFactory::SetEventLookup([](const std::string& id, ParkEventStruct& event) {
            event.eventKey = id;
            event.eventName = "Blocked vehicle";
            event.eventType = 60105;
            event.sourceKind = 6;
            return true;
        });
        CAlarmWorkThread::Instance().Start();
        controller = CPublicClientController::CreateInstance(nullptr);
        controller->installEventFilter(&filter);
        controller->SetRealTimeAlarmReady(true);
        CClientAlarmListener::Instance().StartListen();
        CAlarmCenter::Instance().Start();
    }
};

Road& TheRoad()
{
    static Road* const s_road = new Road; // lives to exit with the threads
    return *s_road;
}

bool g_smoke = false;
double RunSeconds() { return g_smoke ? 0.3 : 6.0; }
double CapRunSeconds() { return g_smoke ? 0.3 : 26.0; }

linkmoor::VUZIAlarmMsg Message(int n, int status)
{
    linkmoor::VUZIAlarmMsg msg;
    msg.nKind = 0;
    msg.struPESAlarm.strAlarmGuid = "B-" + std::to_string(n);
    msg.struPESAlarm.strEventId = "EV-" + std::to_string(n);
    msg.struPESAlarm.nAlarmStatus = status;
    msg.struPESAlarm.strPlateNo = "P" + std::to_string(n);
    msg.struPESAlarm.tmHappenTime = 1767614400 + n;
    msg.struPESAlarm.tmEndTime = 1767614400 + n;
    return msg;
}

// Pushes at `rate` for `seconds` from another thread while this thread
// handles the posted events; then waits for the stragglers. Answers the
// number pushed.
int Push(Road& road, double rate, double seconds, bool withEnds)
{
    road.filter.Reset();
    const int count = std::max(1, static_cast<int>(rate * seconds));
    std::atomic<bool> done{false};
    std::thread pusher([&] {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const Clock::time_point start = Clock::now();
        // An alarm ends a second after it began: an end notice that overtook
        // its alarm into the alarm centre would match nothing.
        const int lag = std::max(1, static_cast<int>(rate));
        for (int n = 0; n < count; ++n) {
            std::this_thread::sleep_until(start + period * n);
            linkmoor::VUZIAlarmMsg msg = Message(n, 1);
            msg.struPESAlarm.strExtraText = std::to_string(NowNs());
            road.factory.ProduceAlarm(msg);
            if (withEnds && n >= lag)
                road.factory.ProduceAlarm(Message(n - lag, 0));
        }
        if (withEnds) {
            std::this_thread::sleep_until(start + period * (count + lag));
            for (int n = std::max(0, count - lag); n < count; ++n)
                road.factory.ProduceAlarm(Message(n, 0));
        }
        done = true;
    });
    // Stragglers: at most a few seconds after the last push, longer when a queue built up.
    Clock::time_point quiet = Clock::now();
    int lastSeen = -1;
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Silent alarms also end (abnormally) while a run without end notices goes on.
        const int seen = road.filter.fresh + (withEnds ? road.filter.ended : 0);
        if (seen != lastSeen) {
            lastSeen = seen;
            quiet = Clock::now();
        }
        const int expected = withEnds ? 2 * count : count;
        if (done && (seen >= expected || Clock::now() - quiet > std::chrono::seconds(3)))
            break;
    }
    pusher.join();
    return count;
}

double Percentile(std::vector<std::int64_t> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return static_cast<double>(values[i]) / 1e6; // ms
}

// Delays of the alarms sent in [from, to) of the run, as fractions of it.
std::vector<std::int64_t> DelaysOfPart(const std::vector<CDelayFilter::Arrival>& arrivals, double from, double to)
{
    if (arrivals.empty())
        return {};
    std::int64_t first = arrivals.front().sentNs, last = first;
    for (const auto& a : arrivals) {
        first = std::min(first, a.sentNs);
        last = std::max(last, a.sentNs);
    }
    const double span = static_cast<double>(last - first);
    std::vector<std::int64_t> out;
    for (const auto& a : arrivals) {
        const double at = span > 0 ? static_cast<double>(a.sentNs - first) / span : 0;
        if (at >= from && at < to + (to >= 1 ? 1e-9 : 0))
            out.push_back(a.delayNs);
    }
    return out;
}

struct RateResult {
    double rate = 0;
    bool sustained = false;
    double p50 = 0, p99 = 0;
};
std::vector<RateResult> g_results;

// With end notices: per alarm the alarm centre pauses once, the listener
// twice (new, ended).
constexpr double kPausesPerAlarmWithEnds = 3;

void BM_AlarmRoad(benchmark::State& state)
{
    Road& road = TheRoad();
    const double rate = static_cast<double>(state.range(0));
    int pushed = 0;
    for (auto _ : state)
        pushed = Push(road, rate, RunSeconds(), true);
    std::vector<std::int64_t> all;
    for (const auto& a : road.filter.arrivals)
        all.push_back(a.delayNs);
    const double startP50 = Percentile(DelaysOfPart(road.filter.arrivals, 0, 0.25), 0.5);
    const double endP50 = Percentile(DelaysOfPart(road.filter.arrivals, 0.75, 1), 0.5);
    // One alarm-centre round of slack: delays swing over the 500 ms period.
    const bool sustained =
        road.filter.fresh == pushed && road.filter.ended == pushed && endP50 <= startP50 + CAlarmCenter::kPeriodMs;
    RateResult r{rate, sustained, Percentile(all, 0.5), Percentile(all, 0.99)};
    g_results.push_back(r);
    state.counters["pushed"] = pushed;
    state.counters["arrived"] = road.filter.fresh;
    state.counters["p50_ms"] = r.p50;
    state.counters["p99_ms"] = r.p99;
    state.counters["start_p50_ms"] = startP50;
    state.counters["end_p50_ms"] = endP50;
    state.counters["sustained"] = sustained ? 1 : 0;
    CAlarmCenter::Instance().Clear();
}

struct CapResult {
    double rate = 0;
    int pushed = 0;
    int arrived = 0;
    int firstDropped = -1;
};
std::vector<CapResult> g_capResults;

void BM_AlarmRoadWithoutEnds(benchmark::State& state)
{
    Road& road = TheRoad();
    const double rate = static_cast<double>(state.range(0));
    int pushed = 0;
    for (auto _ : state)
        pushed = Push(road, rate, CapRunSeconds(), false);
    std::vector<bool> arrived(static_cast<std::size_t>(pushed), false);
    for (const auto& a : road.filter.arrivals)
        if (a.index >= 0 && a.index < pushed)
            arrived[static_cast<std::size_t>(a.index)] = true;
    CapResult r{rate, pushed, road.filter.fresh, -1};
    for (int n = 0; n < pushed; ++n) {
        if (!arrived[static_cast<std::size_t>(n)]) {
            r.firstDropped = n;
            break;
        }
    }
    g_capResults.push_back(r);
    state.counters["pushed"] = pushed;
    state.counters["arrived"] = road.filter.fresh;
    state.counters["dropped"] = pushed - road.filter.fresh;
    state.counters["first_drop_s"] = r.firstDropped < 0 ? -1 : r.firstDropped / rate;
    state.counters["active_after"] = static_cast<double>(CAlarmCenter::Instance().ActiveCount());
    CAlarmCenter::Instance().Clear();
}

double MeasuredPauseMs()
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 200; ++i)
        ZRT_Sleep(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 200;
}

double g_ceilingFraction = 0;
double g_pauseMs = 0;

void Summary()
{
    const double pauseMs = MeasuredPauseMs();
    const double nominalCeiling = 1000.0 / kPausesPerAlarmWithEnds;
    const double measuredCeiling = 1000.0 / (kPausesPerAlarmWithEnds * pauseMs);
    std::printf("\nAlarm road, with end notices:\n");
    std::printf("  ceiling of the 1 ms pauses alone: %.0f alarms/s nominal, %.0f alarms/s with the %.3f ms "
                "a pause takes here\n",
                nominalCeiling, measuredCeiling, pauseMs);
    const RateResult* best = nullptr;
    for (const RateResult& r : g_results)
        if (r.sustained && (!best || r.rate > best->rate))
            best = &r;
    if (best)
        std::printf("  sustained: %.0f alarms/s, delay p50 %.1f ms, p99 %.1f ms, %.0f%% of the nominal ceiling "
                    "(%.0f%% of the measured one)\n",
                    best->rate, best->p50, best->p99, 100 * best->rate / nominalCeiling,
                    100 * best->rate / measuredCeiling);
    else
        std::printf("  no rate sustained\n");
    g_ceilingFraction = best ? best->rate / nominalCeiling : 0;
    g_pauseMs = pauseMs;
    std::printf("Without end notices (20 s silence window, cap 3000):\n");
    for (const CapResult& r : g_capResults)
        std::printf("  %.0f alarms/s: %d pushed, %d dispatched, first drop %s\n", r.rate, r.pushed, r.arrived,
                    r.firstDropped < 0 ? "none"
                                       : ("at alarm " + std::to_string(r.firstDropped) + ", " +
                                          std::to_string(static_cast<int>(r.firstDropped / r.rate)) + " s in")
                                             .c_str());
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 0.5)
            g_smoke = true;
    QCoreApplication app(argc, argv);

    auto* withEnds = benchmark::RegisterBenchmark("BM_AlarmRoad", BM_AlarmRoad);
    auto* withoutEnds = benchmark::RegisterBenchmark("BM_AlarmRoadWithoutEnds", BM_AlarmRoadWithoutEnds);
    if (g_smoke) {
        withEnds->Arg(50);
        withoutEnds->Arg(100);
    } else {
        // Up to the nominal ceiling of the pauses (333/s); 317 is 0.95 of it.
        for (int rate : {50, 100, 150, 200, 250, 300, 317, 325, 333})
            withEnds->Arg(rate);
        for (int rate : {100, 125, 150, 175})
            withoutEnds->Arg(rate);
    }
    for (auto* b : {withEnds, withoutEnds})
        b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Summary();
    benchmark::Shutdown();
    std::printf("figure alarm_pause_ms %.3f\nfigure alarm_ceiling_fraction %.2f\n", g_pauseMs, g_ceilingFraction);
    std::fflush(stdout);
    // As the logical shut-down does, before the singletons go.
    CClientAlarmListener::Instance().StopListen();
    CAlarmCenter::Instance().Stop();
    CAlarmWorkThread::Instance().Stop();
    return 0;
}
