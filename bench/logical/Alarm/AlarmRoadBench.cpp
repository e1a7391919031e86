// Alarms along factory -> alarm worker thread -> alarm centre (500 ms rounds,
// its real thread) -> client alarm listener -> posted event -> event filter on
// the client-wide controller, on this (GUI) thread. Delay is measured from
// the time an alarm was due (start + n x period), not from when the pusher
// got round to it, to the filter (steady clock, one process).
//
// Rising rates, each for a fixed time, every alarm ended a second later by
// its end notice so the active list stays small: a rate is sustained when
// every alarm arrives and ends and the delay stays flat: the least-squares
// trend of the delay over the run (fitted to the medians of round-long slices
// of it, so the 500 ms sawtooth of the rounds cancels out) grows by at most
// kFlatGrowthMs over the run. The ceiling is what the specified 1 ms pauses
// alone allow; the figure is the highest rate below which every rate was
// sustained. Then rates without end notices, long enough for the 20 s
// silence window to fill, show where the 3000-alarm cap starts dropping and
// the most alarms ever active.
// A measuring run fails when a rate was not sustained below one that was,
// neither when run once more (or none was), or when an alarm was lost at
// any rate (overload delays alarms, it must not drop them; end notices that
// overtake their alarm in an overloaded round are part of not sustaining the
// rate); every run fails an assertion on the road or a step not reached.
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
#include <lwbench/Verdict.h>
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
        // No central server here, a normal state: nothing on the road may assert.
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
// The most alarms active at once in the last Push.
std::size_t g_activeMax = 0;

int Push(Road& road, double rate, double seconds, bool withEnds)
{
    road.filter.Reset();
    g_activeMax = 0;
    const int count = std::max(1, static_cast<int>(rate * seconds));
    std::atomic<bool> done{false};
    std::thread pusher([&] {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const Clock::time_point start = Clock::now();
        // An alarm ends a second after it began: an end notice that overtook
        // its alarm into the alarm centre would match nothing.
        const int lag = std::max(1, static_cast<int>(rate));
        for (int n = 0; n < count; ++n) {
            const Clock::time_point due = start + period * n;
            std::this_thread::sleep_until(due);
            linkmoor::VUZIAlarmMsg msg = Message(n, 1);
            msg.struPESAlarm.strExtraText = std::to_string(
                std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count());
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
    Clock::time_point sampled{};
    int lastSeen = -1;
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (Clock::now() - sampled > std::chrono::milliseconds(10)) {
            sampled = Clock::now();
            g_activeMax = std::max(g_activeMax, CAlarmCenter::Instance().ActiveCount());
        }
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

// Growth of the delay's trend over a run that still counts as flat: a tenth
// of a round.
constexpr double kFlatGrowthMs = 50;

// The delay's trend over the run, in ms from its first alarm to its last:
// the least-squares line through the medians of round-long slices of the
// run (by due time); each slice holds every phase of a round once.
double DelayGrowthMs(const std::vector<CDelayFilter::Arrival>& arrivals)
{
    if (arrivals.size() < 2)
        return 0;
    std::int64_t first = arrivals.front().sentNs, last = first;
    for (const auto& a : arrivals) {
        first = std::min(first, a.sentNs);
        last = std::max(last, a.sentNs);
    }
    const std::int64_t slice = static_cast<std::int64_t>(CAlarmCenter::kPeriodMs) * 1000000;
    const std::size_t slices = static_cast<std::size_t>((last - first) / slice); // whole ones only
    if (slices < 2)
        return 0;
    std::vector<std::vector<std::int64_t>> delays(slices);
    for (const auto& a : arrivals) {
        const std::size_t i = static_cast<std::size_t>((a.sentNs - first) / slice);
        if (i < slices)
            delays[i].push_back(a.delayNs);
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    for (std::size_t i = 0; i < slices; ++i) {
        if (delays[i].empty())
            continue;
        const double x = static_cast<double>(i), y = Percentile(delays[i], 0.5);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        n += 1;
    }
    const double denominator = n * sxx - sx * sx;
    if (n < 2 || denominator <= 0)
        return 0;
    const double slopePerSlice = (n * sxy - sx * sy) / denominator;
    return slopePerSlice * static_cast<double>(last - first) / static_cast<double>(slice);
}

struct RateResult {
    double rate = 0;
    bool sustained = false;
    double p50 = 0, p99 = 0;
    double growthMs = 0;
    double reachedPerSecond = 0;
    int lost = 0;
    int unended = 0;
};
std::vector<RateResult> g_results;

// With end notices: per alarm the alarm centre pauses once, the listener
// twice (new, ended).
constexpr double kPausesPerAlarmWithEnds = 3;

// The last run's figures at `rate`, `pushed` alarms.
RateResult Judge(Road& road, double rate, int pushed)
{
    std::vector<std::int64_t> all;
    for (const auto& a : road.filter.arrivals)
        all.push_back(a.delayNs);
    RateResult r;
    r.rate = rate;
    r.p50 = Percentile(all, 0.5);
    r.p99 = Percentile(all, 0.99);
    r.growthMs = DelayGrowthMs(road.filter.arrivals);
    r.lost = pushed - road.filter.fresh;
    r.unended = pushed - road.filter.ended;
    std::vector<std::int64_t> arrivedAt;
    for (const auto& a : road.filter.arrivals)
        arrivedAt.push_back(a.sentNs + a.delayNs);
    std::sort(arrivedAt.begin(), arrivedAt.end());
    r.reachedPerSecond = arrivedAt.size() > 1 && arrivedAt.back() > arrivedAt.front()
                             ? static_cast<double>(arrivedAt.size() - 1) * 1e9 /
                                   static_cast<double>(arrivedAt.back() - arrivedAt.front())
                             : 0;
    r.sustained = r.lost == 0 && r.unended == 0 && r.growthMs <= kFlatGrowthMs;
    return r;
}

void BM_AlarmRoad(benchmark::State& state)
{
    Road& road = TheRoad();
    const double rate = static_cast<double>(state.range(0));
    int pushed = 0;
    for (auto _ : state)
        pushed = Push(road, rate, RunSeconds(), true);
    const double startP50 = Percentile(DelaysOfPart(road.filter.arrivals, 0, 0.25), 0.5);
    const double endP50 = Percentile(DelaysOfPart(road.filter.arrivals, 0.75, 1), 0.5);
    const RateResult r = Judge(road, rate, pushed);
    g_results.push_back(r);
    state.counters["pushed"] = pushed;
    state.counters["arrived"] = road.filter.fresh;
    state.counters["lost"] = r.lost;
    state.counters["reached_per_s"] = r.reachedPerSecond;
    state.counters["p50_ms"] = r.p50;
    state.counters["p99_ms"] = r.p99;
    state.counters["start_p50_ms"] = startP50;
    state.counters["end_p50_ms"] = endP50;
    state.counters["growth_ms"] = r.growthMs;
    state.counters["sustained"] = r.sustained ? 1 : 0;
    CAlarmCenter::Instance().Clear();
}

struct CapResult {
    double rate = 0;
    int pushed = 0;
    int arrived = 0;
    int firstDropped = -1;
    std::size_t activeMax = 0;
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
    CapResult r{rate, pushed, road.filter.fresh, -1, g_activeMax};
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
    state.counters["active_max"] = static_cast<double>(r.activeMax);
    CAlarmCenter::Instance().Clear();
}

double MeasuredPauseMs()
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 200; ++i)
        ZRT_Sleep(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 200;
}

// A rate that failed below one that held runs once more before it counts:
// on a shared machine one run's trend can grow past the limit by noise,
// while a real fall fails again. A lost alarm is never noise.
void RepeatFailedBelowHeld()
{
    for (RateResult& r : g_results) {
        const bool heldAbove = std::any_of(g_results.begin(), g_results.end(), [&r](const RateResult& other) {
            return other.rate > r.rate && other.sustained;
        });
        if (r.sustained || r.lost > 0 || !heldAbove)
            continue;
        Road& road = TheRoad();
        const RateResult again = Judge(road, r.rate, Push(road, r.rate, RunSeconds(), true));
        CAlarmCenter::Instance().Clear();
        std::printf("  %.0f alarms/s again (it failed below a rate that held): reached %.0f/s, %d lost, %d unended, "
                    "delay p50 %.1f ms, p99 %.1f ms, grew %.0f ms: %s\n",
                    again.rate, again.reachedPerSecond, again.lost, again.unended, again.p50, again.p99,
                    again.growthMs, again.sustained ? "sustained" : "not sustained");
        r = again;
    }
}

double g_ceilingFraction = 0;
double g_pauseMs = 0;

void Summary()
{
    const double pauseMs = MeasuredPauseMs();
    const double nominalCeiling = 1000.0 / kPausesPerAlarmWithEnds;
    const double measuredCeiling = 1000.0 / (kPausesPerAlarmWithEnds * pauseMs);
    std::printf("\nAlarm road, with end notices (sustained: nothing lost or left unended, delay trend within "
                "%.0f ms over the run):\n",
                kFlatGrowthMs);
    for (const RateResult& r : g_results)
        std::printf("  %.0f alarms/s: reached %.0f/s, %d lost, %d unended, delay p50 %.1f ms, p99 %.1f ms, "
                    "grew %.0f ms: %s\n",
                    r.rate, r.reachedPerSecond, r.lost, r.unended, r.p50, r.p99, r.growthMs,
                    r.sustained ? "sustained" : "not sustained");
    if (!g_smoke)
        RepeatFailedBelowHeld();
    std::printf("  ceiling of the 1 ms pauses alone: %.0f alarms/s nominal, %.0f alarms/s with the %.3f ms "
                "a pause takes here\n",
                nominalCeiling, measuredCeiling, pauseMs);
    // A rate that failed ends the climb: a higher one that held by luck
    // does not count.
    std::vector<const RateResult*> byRate;
    for (const RateResult& r : g_results)
        byRate.push_back(&r);
    std::sort(byRate.begin(), byRate.end(), [](const RateResult* a, const RateResult* b) { return a->rate < b->rate; });
    const RateResult* best = nullptr;
    const RateResult* firstFailed = nullptr;
    for (const RateResult* r : byRate) {
        if (!r->sustained && !firstFailed)
            firstFailed = r;
        if (r->sustained && !firstFailed)
            best = r;
    }
    if (!g_smoke) {
        const RateResult* heldAbove = nullptr;
        for (const RateResult* r : byRate) {
            if (r->lost > 0)
                lwbench::Fail(std::to_string(static_cast<int>(r->rate)) + " alarms/s: lost " +
                              std::to_string(r->lost) + " of the alarms");
            if (firstFailed && r->rate > firstFailed->rate && r->sustained)
                heldAbove = r;
        }
        if (heldAbove)
            lwbench::Fail(std::to_string(static_cast<int>(firstFailed->rate)) + " alarms/s not sustained, below " +
                          std::to_string(static_cast<int>(heldAbove->rate)) + " alarms/s that was");
        if (!best && !byRate.empty())
            lwbench::Fail("no rate sustained");
    }
    if (best)
        std::printf("  sustained: %.0f alarms/s, delay p50 %.1f ms, p99 %.1f ms, %.0f%% of the nominal ceiling "
                    "(%.0f%% of the measured one)\n",
                    best->rate, best->p50, best->p99, 100 * best->rate / nominalCeiling,
                    100 * best->rate / measuredCeiling);
    else
        std::printf("  no rate sustained\n");
    g_ceilingFraction = best ? best->rate / nominalCeiling : 0;
    g_pauseMs = pauseMs;
    std::printf("Without end notices (20 s silence window; new alarms dropped while more than 3000 are active):\n");
    for (const CapResult& r : g_capResults)
        std::printf("  %.0f alarms/s: %d pushed, %d dispatched, at most %zu active, first drop %s\n", r.rate,
                    r.pushed, r.arrived, r.activeMax,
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    Summary();
    benchmark::Shutdown();
    std::size_t activeMax = 0;
    for (const CapResult& r : g_capResults)
        activeMax = std::max(activeMax, r.activeMax);
    std::printf("figure alarm_pause_ms %.3f\nfigure alarm_ceiling_fraction %.2f\n", g_pauseMs, g_ceilingFraction);
    std::printf("figure alarm_active_max %zu\nfigure alarm_assertions %d\n", activeMax, g_asserts.load());
    if (g_asserts.load() > 0)
        lwbench::Fail(std::to_string(g_asserts.load()) + " assertions on the road");
    std::fflush(stdout);
    // As the logical shut-down does, before the singletons go.
    CClientAlarmListener::Instance().StopListen();
    CAlarmCenter::Instance().Stop();
    CAlarmWorkThread::Instance().Stop();
    return lwbench::Verdict();
}
