// Sixteen main streams (1280x720 at 25) of generated H.264 from a device on
// loopback, in one run:
// - the live view alone painting them into sixteen plain windows (the video
//   stand-ins' own path, the floor);
// - the test host's 4 x 4 grid of live panes, built as the plate plug-in
//   builds them, previewing the same sixteen streams;
// for each, the CPU of decode and paint (the serving device's own CPU taken
// out), and for the panes the time from each unit's send stamp to the paint
// of its picture (a picture never painted counts as late: see
// lwbench::Account) and the resident memory of the process with the sixteen
// streams live.
// Figures: pane_cpu_s, standin_cpu_s, pane_standin_cpu_ratio,
// pane_glass_to_glass_p50_ms, pane_glass_to_glass_p99_ms,
// pane_pictures_dropped, standin_pictures_dropped, pane_rss_mib. A measuring
// run fails a picture lost or pane_glass_to_glass_p99_ms over its goal (100,
// the live view's own); every run fails a stream that never showed or never
// painted a picture.
#include "tests/CorvelPlayWindow/PaneGridHost.h"

#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>

#include <Datawick/ClientServiceProvider.h>
#include <Livewell/Livewell.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/engine/VideoSink.h>
#include <Mediafen/engine/Wire.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/media/H264Encoder.h>
#include <sitesim/media/PictureSource.h>
#include <sitesim/tessel/SiteTessel.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>
#include <tessel/ICamera.h>

#include "lwmedia.pb.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <lwbench/PlayerSite.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>
#include <lwbench/UnitDevice.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const int kPaneStreams = lwbench::Size(16, 2);
const int kPaneFrames = lwbench::Size(75, 10); // three seconds at 25 (the smoke pass: less)
constexpr int kPaneWidth = 1280;
constexpr int kPaneHeight = 720;
constexpr int kPaneFps = 25;
// The panes add nothing a viewer could see to the live view's goal.
constexpr double kGoalPaneP99Ms = 100;

std::vector<std::vector<sitesim::EncodedUnit>> g_paneUnits; // per camera
std::mutex g_paneLatencyMutex;
std::vector<lwbench::PaintedPicture> g_panePainted;
lwbench::CSentPictures g_paneSent;
std::atomic<std::int64_t> g_deviceCpuNs{0};

struct RunFigures {
    double cpu = 0;
    double rssMiB = 0;
    lwbench::GlassToGlass glass;
};
RunFigures g_standIn;
RunFigures g_panes;

void EncodeStreams()
{
    if (!g_paneUnits.empty())
        return;
    g_paneUnits.resize(static_cast<std::size_t>(kPaneStreams));
    for (int camera = 0; camera < kPaneStreams; ++camera) {
        sitesim::CPictureSource source(camera + 1, "Pane camera " + std::to_string(camera + 1), kPaneWidth,
                                       kPaneHeight);
        sitesim::CH264Encoder encoder;
        // Independent cameras: each stream starts with a key frame, then
        // has one every two seconds from a point of its own, not all at once.
        const int gop = kPaneFps * 2;
        const int phase = camera * gop / kPaneStreams;
        if (!encoder.Open(kPaneWidth, kPaneHeight, kPaneFps, 1 << 20))
            return;
        for (int i = 0; i < kPaneFrames; ++i) {
            source.Draw(1700000000000 + i * 40, encoder.Frame());
            encoder.Encode(i, i == 0 || (i > 0 && i % gop == phase), g_paneUnits[static_cast<std::size_t>(camera)]);
        }
    }
}

// A device that plays the prepared units of the channel asked for at 25
// pictures a second, stamping each as it goes out.
void ServeChannel(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    g_deviceCpuNs += lwbench::ServePreparedUnits(
        connection, {kPaneWidth, kPaneHeight, kPaneFps}, "pane-bench-nonce",
        [](int channel) -> const auto& {
            return g_paneUnits[static_cast<std::size_t>((channel - 1) % kPaneStreams)];
        },
        g_paneSent);
}

void OnPanePaint(std::int64_t sendStampNs, std::int64_t paintedNs)
{
    std::lock_guard<std::mutex> guard(g_paneLatencyMutex);
    g_panePainted.push_back({sendStampNs, paintedNs});
}

// Plays the sixteen streams: `prepare` builds the windows (not measured),
// `start` starts the streams, `pictures` says how many show a picture,
// `stop` ends them; the figures of the run are kept. False when a stream
// never showed a picture.
bool PlayStreams(const std::function<void(sitesim::CSiteTessel&)>& prepare,
                 const std::function<void(sitesim::CSiteTessel&)>& start, const std::function<int()>& pictures,
                 const std::function<void()>& stop, RunFigures& figures)
{
    EncodeStreams();
    StandinNet::CFrameServer device(ServeChannel);
    device.Start();
    sitesim::CSiteTessel tessel(
        lwbench::OneEncoderSite(device.Port(), "Pane bench encoder", "Pane camera", kPaneStreams));
    Livewell::InitLivewell(nullptr, tessel.SystemManager(), nullptr, nullptr, tessel.SMSManager(), nullptr, nullptr);
    prepare(tessel);
    QApplication::processEvents();
    {
        std::lock_guard<std::mutex> guard(g_paneLatencyMutex);
        g_panePainted.clear();
    }
    g_paneSent.Clear();
    g_deviceCpuNs = 0;
    Mediafen::engine::SetPaintHook(&OnPanePaint);
    const double cpu0 = lwbench::ProcessCpuSeconds();
    start(tessel);
    double rss = 0;
    QElapsedTimer timer;
    timer.start();
    const qint64 playMs = kPaneFrames * 1000 / kPaneFps + 600;
    // Then until every stream has shown a picture and painted its last, or
    // nothing more was sent or painted for a while.
    std::size_t seen = 0;
    qint64 changedMs = 0;
    const auto ended = [] {
        std::lock_guard<std::mutex> guard(g_paneLatencyMutex);
        return lwbench::EveryStreamEnded(g_paneSent, kPaneStreams, kPaneFrames, g_panePainted);
    };
    while (timer.elapsed() < playMs + lwbench::kSettleLimitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (rss == 0 && pictures() == kPaneStreams && timer.elapsed() > 1000)
            rss = lwbench::ResidentMiB();
        std::size_t now = g_paneSent.Count();
        {
            std::lock_guard<std::mutex> guard(g_paneLatencyMutex);
            now += g_panePainted.size();
        }
        if (now != seen) {
            seen = now;
            changedMs = timer.elapsed();
        }
        if (timer.elapsed() >= playMs && pictures() == kPaneStreams &&
            (ended() || timer.elapsed() - changedMs > lwbench::kQuietMs))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double cpu = lwbench::ProcessCpuSeconds() - cpu0;
    const std::int64_t endNs = lwbench::SteadyNs();
    const bool allShown = pictures() == kPaneStreams;
    stop();
    Mediafen::engine::SetPaintHook(nullptr);
    device.Stop();
    Livewell::UninitLivewell();
    figures.cpu = cpu - static_cast<double>(g_deviceCpuNs.load()) / 1e9;
    figures.rssMiB = rss;
    std::lock_guard<std::mutex> guard(g_paneLatencyMutex);
    figures.glass = lwbench::Account(g_paneSent, g_panePainted, endNs);
    return allShown;
}

void StreamsNeverShown(benchmark::State& state)
{
    state.SkipWithError("a stream never showed a picture");
}

struct FirstPictures : Livewell::CPreviewObserver {
    std::atomic<int> count{0};
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override
    {
        if (notify.kind == Livewell::kFirstPicture)
            ++count;
    }
};

// The floor: the live view alone into sixteen plain windows of a pane's size.
void BM_StandInAlone(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<QWidget>> windows;
        std::vector<std::unique_ptr<Livewell::CPreviewICamera>> previews;
        FirstPictures first;
        const bool shown = PlayStreams(
            [&](sitesim::CSiteTessel&) {
                for (int i = 0; i < kPaneStreams; ++i) {
                    auto window = std::make_unique<QWidget>();
                    window->resize(478, 268);
                    window->show();
                    Mediafen::SetLibraryDrawing(window.get(), true);
                    windows.push_back(std::move(window));
                }
            },
            [&](sitesim::CSiteTessel& tessel) {
                for (int i = 0; i < kPaneStreams; ++i) {
                    auto preview = std::make_unique<Livewell::CPreviewICamera>();
                    preview->RegisterObserver(&first);
                    preview->SetParam(tessel.Camera(i + 1));
                    preview->StartPreview(windows[static_cast<std::size_t>(i)].get(), Livewell::MainStream, 0);
                    previews.push_back(std::move(preview));
                }
            },
            [&] { return first.count.load(); },
            [&] {
                for (auto& preview : previews) {
                    preview->StopPreview();
                    preview->SyncUnregisterObserver(&first);
                }
                previews.clear();
            },
            g_standIn);
        state.SetIterationTime(g_standIn.cpu);
        if (!shown)
            return StreamsNeverShown(state);
    }
    state.counters["cpu_s"] = g_standIn.cpu;
}
BENCHMARK(BM_StandInAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The test host's grid of live panes on the same streams.
void BM_PaneGrid(benchmark::State& state)
{
    lwbench::CGrantingHost host;
    Datawick::CClientServiceProvider::Install(&host);
    for (auto _ : state) {
        std::unique_ptr<lwbench::CSiteCameras> source;
        std::unique_ptr<lwtest::CPaneGrid> grid;
        int pictures = 0;
        const bool shown = PlayStreams(
            [&](sitesim::CSiteTessel& tessel) {
                source = std::make_unique<lwbench::CSiteCameras>(tessel);
                grid = std::make_unique<lwtest::CPaneGrid>(source.get(), lwtest::CPaneGrid::Kind::AsThePlugin);
                grid->resize(1920, 1080);
                grid->show();
            },
            [&](sitesim::CSiteTessel& tessel) {
                for (int i = 0; i < kPaneStreams; ++i) {
                    CStreamPlayWindow* pane = grid->panes.at(i);
                    QObject::connect(pane, &CStreamPlayWindow::SignalUpdateLiveViewState, grid.get(),
                                     [&pictures](CorvelPlayWindow::CLiveViewEvent event) {
                                         pictures += event.GetEventType() == Livewell::kFirstPicture ? 1 : 0;
                                     });
                    // Straight from the device, as the floor's windows.
                    pane->SetCycleIndex(0);
                    pane->StartPreview(tessel.Camera(i + 1)->GetCameraStruct(), Livewell::MainStream, false);
                }
            },
            [&] { return pictures; },
            [&] {
                for (CStreamPlayWindow* pane : grid->panes)
                    pane->ResetPlayState();
                grid.reset();
            },
            g_panes);
        state.SetIterationTime(g_panes.cpu);
        if (!shown) {
            Datawick::CClientServiceProvider::Install(nullptr);
            return StreamsNeverShown(state);
        }
    }
    Datawick::CClientServiceProvider::Install(nullptr);
    state.counters["cpu_s"] = g_panes.cpu;
}
BENCHMARK(BM_PaneGrid)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int PrintFigures()
{
    std::printf("%d main streams %dx%d, %d pictures each\n", kPaneStreams, kPaneWidth, kPaneHeight, kPaneFrames);
    if (g_panes.cpu > 0 && g_standIn.cpu > 0) {
        std::printf("figure pane_cpu_s %.2f\n", g_panes.cpu);
        std::printf("figure standin_cpu_s %.2f\n", g_standIn.cpu);
        std::printf("figure pane_standin_cpu_ratio %.2f\n", g_panes.cpu / g_standIn.cpu);
    }
    const lwbench::GlassToGlass& panes = g_panes.glass;
    const lwbench::GlassToGlass& standIn = g_standIn.glass;
    if (!panes.latenciesMs.empty()) {
        // A live view skips pictures already replaced when it is behind: they
        // are in the percentiles, late until a later one was painted.
        std::printf("panes: %zu of %zu pictures sent painted, %zu dropped, %zu lost; plain windows: %zu of %zu "
                    "painted, %zu dropped, %zu lost\n",
                    panes.painted, panes.sent, panes.dropped, panes.lost, standIn.painted, standIn.sent,
                    standIn.dropped, standIn.lost);
        const double paneP99 = lwbench::Percentile(panes.latenciesMs, 0.99);
        std::printf("figure pane_glass_to_glass_p50_ms %.1f\n", lwbench::Percentile(panes.latenciesMs, 0.50));
        std::printf("figure pane_glass_to_glass_p99_ms %.1f\n", paneP99);
        std::printf("figure pane_pictures_dropped %zu\n", panes.dropped);
        std::printf("figure standin_pictures_dropped %zu\n", standIn.dropped);
        std::printf("standin glass to glass p50 %.1f ms, p99 %.1f ms\n",
                    lwbench::Percentile(standIn.latenciesMs, 0.50), lwbench::Percentile(standIn.latenciesMs, 0.99));
        lwbench::PrintWorstBySlice("panes: ", panes.latenciesMs, panes.sentNs);
        lwbench::PrintWorstBySlice("plain windows: ", standIn.latenciesMs, standIn.sentNs);
        // The smoke pass only proves that it runs.
        if (!lwbench::Smoke() && paneP99 > kGoalPaneP99Ms)
            lwbench::Fail("pane_glass_to_glass_p99_ms " + std::to_string(paneP99) + " over its goal of " +
                          std::to_string(static_cast<int>(kGoalPaneP99Ms)));
        if (!lwbench::Smoke() && panes.lost + standIn.lost > 0)
            lwbench::Fail(std::to_string(panes.lost + standIn.lost) + " pictures never painted, nor any after them");
        if (panes.silentStreams + standIn.silentStreams > 0)
            lwbench::Fail(std::to_string(panes.silentStreams + standIn.silentStreams) +
                          " streams painted no picture");
    }
    if (g_panes.rssMiB > 0)
    {
        std::printf("figure pane_rss_mib %.1f\n", g_panes.rssMiB);
        std::printf("plain windows: process resident %.1f MiB\n", g_standIn.rssMiB);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, PrintFigures);
}
