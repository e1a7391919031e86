// From a live-view controller's StartPreview to its first picture (the
// notification of kind 13 handled on the GUI thread), 64 starts of a test
// site camera's third stream, against the live view's own time from
// StartPreview to its first decoded picture (kind 13 on its thread) in the
// same run, the two interleaved. A start that showed no picture within 10 s
// is lost and fails the run.
// Figures: controller_start_p50_ms, controller_start_p99_ms,
// library_start_p50_ms, library_start_p99_ms, controller_library_ratio_p50.
#include <CorvelPlayWindow/controller/LiveView/LiveViewController.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>

#include <Datawick/ClientServiceProvider.h>
#include <Livewell/Livewell.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/Mediafen.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/tessel/SiteTessel.h>
#include <tessel/ICamera.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <lwbench/OneCameraSite.h>
#include <lwbench/PlayerSite.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The test command's smoke pass only proves the benchmark runs.
const int kStarts = lwbench::Size(64, 8);
constexpr int kCamera = 1;
constexpr qint64 kTimeoutMs = 10000;

std::vector<double> g_controllerMs;
std::vector<double> g_libraryMs;
int g_controllerMissed = 0;
int g_libraryMissed = 0;

class CFirstPicture : public Livewell::CPreviewObserver {
public:
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override
    {
        if (notify.kind == Livewell::kFirstPicture && !claimed.exchange(true)) {
            elapsedNs = timer.nsecsElapsed();
            seen = true; // after the time: the waiter reads it once this holds
        }
    }
    QElapsedTimer timer;
    std::atomic<bool> claimed{false};
    std::atomic<bool> seen{false};
    std::atomic<qint64> elapsedNs{0};
};

bool WaitFor(const std::atomic<bool>& flag)
{
    QElapsedTimer waited;
    waited.start();
    while (!flag && waited.elapsed() < kTimeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 2);
    return flag;
}

void BM_StartToFirstPicture(benchmark::State& state)
{
    lwbench::OneCameraSite setup;
    if (!setup.started) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    sitesim::CWholeSite& site = setup.site;
    const QTemporaryDir& home = setup.home;
    sitesim::CSiteTessel tessel(site.Site());
    tessel.SetSavedFolders(home.path().toStdString() + "/videos/", home.path().toStdString() + "/pictures/");
    Mediafen::InitMediafen();
    Livewell::InitLivewell(nullptr, tessel.SystemManager(), nullptr, nullptr, tessel.SMSManager(), nullptr, nullptr);
    lwbench::CGrantingHost host;
    Datawick::CClientServiceProvider::Install(&host);
    lwbench::CSiteCameras source(tessel);

    QWidget pane;
    pane.resize(320, 180);
    auto* display = new QWidget(&pane);
    display->resize(320, 180);
    Mediafen::SetLibraryDrawing(display, true);
    pane.show();
    const tessel::CameraStruct record = tessel.Camera(kCamera)->GetCameraStruct();

    for (auto _ : state) {
        for (int i = 0; i < kStarts; ++i) {
            // The library alone.
            {
                Livewell::CPreviewICamera preview;
                CFirstPicture first;
                preview.RegisterObserver(&first);
                preview.SetParam(tessel.Camera(kCamera));
                first.timer.start();
                preview.StartPreview(display, Livewell::ThirdStream, static_cast<unsigned>(-1));
                if (WaitFor(first.seen))
                    g_libraryMs.push_back(static_cast<double>(first.elapsedNs) / 1e6);
                else
                    ++g_libraryMissed;
                preview.StopPreview();
                preview.SyncUnregisterObserver(&first);
            }
            // Through the controller, to its handling on the GUI thread.
            {
                // The receiver outlives the controller: a notice the library
                // thread queues while the controller stops is deleted with it.
                QObject context;
                CLiveViewController controller(&pane, display, nullptr, &source);
                std::atomic<bool> seen{false};
                QElapsedTimer timer;
                qint64 elapsedNs = 0;
                QObject::connect(&controller, &CLiveViewController::SignalUpdateLiveViewState, &context,
                                 [&](const CorvelPlayWindow::CLiveViewEvent& event) {
                                     if (event.GetEventType() == Livewell::kFirstPicture && !seen) {
                                         elapsedNs = timer.nsecsElapsed();
                                         seen = true;
                                     }
                                 });
                timer.start();
                controller.StartPreview(record, Livewell::ThirdStream, static_cast<unsigned>(-1));
                if (WaitFor(seen))
                    g_controllerMs.push_back(static_cast<double>(elapsedNs) / 1e6);
                else
                    ++g_controllerMissed;
                controller.StopPreview();
            }
        }
        state.SetIterationTime(1);
    }

    Datawick::CClientServiceProvider::Install(nullptr);
    Livewell::UninitLivewell();
    Mediafen::UninitMediafen();
    site.Stop();
}
BENCHMARK(BM_StartToFirstPicture)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int PrintFigures()
{
    if (g_controllerMs.empty() || g_libraryMs.empty())
        return 1;
    std::printf("%zu controller starts (%d showed no picture in 10 s), %zu library starts (%d showed none)\n",
                g_controllerMs.size(), g_controllerMissed, g_libraryMs.size(), g_libraryMissed);
    lwbench::PrintAgainstFloor("controller_start", g_controllerMs, "library_start", g_libraryMs,
                               "controller_library_ratio_p50");
    // A start left out of the percentiles would flatter them.
    if (g_controllerMissed + g_libraryMissed > 0)
        lwbench::Fail(std::to_string(g_controllerMissed + g_libraryMissed) + " starts showed no picture");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, PrintFigures);
}
