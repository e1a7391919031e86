// The alarm search form over a large simulated site (20,000 cameras in 250
// areas, downloaded into the console's managers): building the camera source
// list (the tree of the site's cameras), and collecting the camera root's ids
// into a search condition, each against copying the same 20,000 ids in the
// same process. Figures: figure <name> <value>. A condition that does not
// hold every camera once fails the run.
#include "controller/Service/DownloadResource/DownloadResource.h"
#include "controller/Service/DownloadResource/DownloadResourceObserver.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/InitLogical.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"

#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include <CorvelGUIToolkit/MultilevelComboBox.h>

#include <QComboBox>

#include <benchmark/benchmark.h>
#include <lwbench/ConsoleSite.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;

// The smoke pass of the test command takes a small site.
const int kCameras = lwbench::Size(20000, 500);
constexpr int kCameraKind = 1;
constexpr std::chrono::seconds kWait(300);

sitesim::SiteSize LargeSite()
{
    sitesim::SiteSize size;
    size.encodeDevices = 2000;
    size.cameras = kCameras;
    size.records = 0;
    size.vehicleLists = 0;
    size.logs = 0;
    return size;
}

class CEndWaiter : public CDownloadResourceObserver {
public:
    void UpdateDownloadResourceState(const Param& param) override
    {
        if (param.nState == 0 || param.nState == 1) {
            code = param.nState == 0 ? 0 : param.nErrorCode;
            done = true;
        }
    }
    std::atomic<bool> done{false};
    std::atomic<int> code{-1};
};

// The site in the console's managers, as after a log-in and its download.
struct Site {
    sitesim::CCentralServer server{sitesim::GenerateSite(LargeSite())};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    bool ready = false;

    Site()
    {
        if (!lwbench::PrepareConsoleHome("/tmp/lw-alarm-sources-bench-XXXXXX") || !server.Start())
            return;
        dispatcher = lwbench::StartConsoleThreads();
        if (!lwbench::StartLogIn(server.Port()) ||
            !lwbench::WaitWithEvents([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }, kWait))
            return;
        CEndWaiter waiter;
        CDownloadResource download;
        download.AddObserver(&waiter);
        const bool ended = download.Start() && lwbench::WaitWithEvents([&waiter] { return waiter.done.load(); }, kWait);
        download.RemoveObserver(&waiter);
        if (!ended || waiter.code != 0 || CCameraManager::Instance().GetCount() != static_cast<std::size_t>(kCameras))
            return;
        InstallResourceLookups();
        CInterfaceSet::Instance().Init();
        ready = true;
    }
};

Site& TheSite()
{
    static Site* site = new Site; // lives to the end: singletons hold parts of it
    return *site;
}

// The form as the search page leaves it, with cameras chosen.
struct Form {
    CAlarmSearchConditionWidget widget;
    QComboBox* kinds = nullptr;

    Form()
    {
        widget.ResetAlarmConditions();
        kinds = widget.findChild<QComboBox*>(QStringLiteral("m_pCmbAlarmSourceType"));
        kinds->setCurrentIndex(kinds->findData(kCameraKind));
    }
};

double g_buildMs = 0;
double g_collectMs = 0;
double g_copyMs = 0;
std::size_t g_ids = 0;

// The camera list built anew: the tree of every area and camera, shown on its root.
void BM_BuildTheCameraSourceList(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download failed");
        return;
    }
    Form form;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.widget.OnClearData();
        form.kinds->setCurrentIndex(0);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        form.kinds->setCurrentIndex(form.kinds->findData(kCameraKind));
        ms += lwbench::MsSince(start);
    }
    g_buildMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildTheCameraSourceList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The camera root's ids into a search condition, each camera once.
void BM_CollectTheCameraRootsIds(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download failed");
        return;
    }
    Form form;
    double ms = 0;
    for (auto _ : state) {
        ParkingLotAlarmLogSearchParamStruct param;
        const auto start = std::chrono::steady_clock::now();
        if (!form.widget.GetSearchCondition(param)) {
            state.SkipWithError("the form refused its own time span");
            return;
        }
        ms += lwbench::MsSince(start);
        g_ids = param.sourceIds.size();
        benchmark::DoNotOptimize(param);
    }
    // Fewer ids would be less work, not a faster form.
    if (g_ids != static_cast<std::size_t>(kCameras))
        state.SkipWithError(("the condition holds " + std::to_string(g_ids) + " of " + std::to_string(kCameras) +
                             " cameras")
                                .c_str());
    g_collectMs = ms / static_cast<double>(state.iterations());
    state.counters["ids"] = static_cast<double>(g_ids);
}
BENCHMARK(BM_CollectTheCameraRootsIds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same 20,000 id texts copied.
void BM_CopyTheSameIds(benchmark::State& state)
{
    std::vector<std::string> ids;
    for (int id = 1; id <= kCameras; ++id)
        ids.push_back(std::to_string(id));
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> copy = ids;
        benchmark::DoNotOptimize(copy);
        ms += lwbench::MsSince(start);
    }
    g_copyMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CopyTheSameIds)->Unit(benchmark::kMillisecond)->UseRealTime();

int PrintFigures()
{
    if (g_copyMs > 0) {
        std::printf("figure camera_root_ids %zu\n", g_ids);
        std::printf("figure collect_camera_root_ms %.3f\n", g_collectMs);
        std::printf("figure build_camera_list_ms %.3f\n", g_buildMs);
        std::printf("figure copy_ids_ms %.3f\n", g_copyMs);
        if (g_collectMs > 0)
            std::printf("figure collect_to_copy_ratio %.2f\n", g_collectMs / g_copyMs);
        if (g_buildMs > 0)
            std::printf("figure build_to_copy_ratio %.2f\n", g_buildMs / g_copyMs);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The singletons' threads and sockets end with the process.
    return lwbench::RunBenchmarks(argc, argv, PrintFigures, true);
}
