// The alarm and event log search page against a large simulated site
// (50,000 car-park alarm logs in one month): Search until the first page is
// shown, and a page turn, each 20 times with their p50 and p99, against the
// log manager's fetch of the same page alone; and an export of 10,000 items
// written, against the CSV writer writing the same rows alone. Each pair
// runs in the same process; the ratios are printed as figures.
#include "controller/ParkingLot/PLSearch/BackupAlarmSearchObject.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/LogWorkThread.h"
#include "logical/SPM/SPMManager.h"
#include "logical/log/AlarmSearchObject.h"
#include "logical/log/LogManager.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/SiteDescription.h"

#include <CorvelGUIToolkit/ModalScript.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>

#include <benchmark/benchmark.h>
#include <lwbench/ConsoleSite.h>
#include <lwbench/LogManagerFetch.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace ParkingLot;
using lwbench::Figure;
using lwbench::MsSince;
using lwbench::Percentile;
using lwbench::WaitWithEvents;

// The smoke pass of the test command takes small sizes.
const int kAlarmLogs = lwbench::Size(50000, 600);
// A measuring run takes 20 timed samples per timed benchmark; the smoke pass takes 3.
const int kRuns = lwbench::Size(20, 3);
// Must be one of the data values in the pager's per-page combo box: findData returns -1 otherwise,
// and setCurrentIndex(-1) leaves no choice selected.
constexpr int kPageRows = 100;
const int kExportItems = lwbench::Size(10000, 200);
constexpr std::int64_t kFirst = 1750000000; // 2025-06-15 15:06:40 UTC
// Log i gets trigger time kFirst + 50·i, so the 50,000 logs span 2,499,950 s and the smoke pass's
// 600 logs span 29,950 s.
constexpr std::int64_t kSpacing = 50;       // 50,000 logs in 29 days

// Only the alarm logs' trigger times are rewritten, evenly spaced from kFirst, so the search
// window is known in advance whatever times GenerateSite chose.
sitesim::SiteDescription LargeSite()
{
    sitesim::SiteSize size;
    size.records = kAlarmLogs;
    size.logs = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    for (std::size_t i = 0; i < site.parkingAlarmLogs.size(); ++i)
        site.parkingAlarmLogs[i].triggerTime = kFirst + kSpacing * static_cast<std::int64_t>(i);
    return site;
}

// Every step of the constructor must succeed for ready to become true; on any failure it returns
// early, and each benchmark sees ready false and skips.
struct Site {
    sitesim::CCentralServer server{LargeSite()};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    std::vector<std::string> lots;
    bool ready = false;

    Site()
    {
        if (!lwbench::PrepareConsoleHome("/tmp/lw-alarm-search-bench-XXXXXX") || !server.Start())
            return;
        // The car parks' index codes become the source ids of every search condition built by
        // MonthOfCarParkAlarms.
        for (const sitesim::SiteParkingLot& lot : server.Site().Index()->Site().parkingLots)
            lots.push_back(lot.indexCode);
        CLogWorkThread::Instance().Start();
        // Kept in a member so the dispatcher lives as long as the Site.
        dispatcher = lwbench::StartConsoleThreads();
        CLogManager::Instance().Init();
        // Only a log-in that started and then reached the logged-in state within WaitWithEvents'
        // wait counts as ready.
        ready = lwbench::StartLogIn(server.Port()) && WaitWithEvents(lwbench::LoggedIn);
    }
};

// Built on the first call, before any timed loop, so the server start and log-in are never part of
// a timed sample.
Site& TheSite()
{
    static Site* site = new Site; // lives to the end: singletons hold parts of it
    return *site;
}

// The month of car-park alarms of every car park and type, one page.
ParkingLotAlarmLogSearchParamStruct MonthOfCarParkAlarms(int page, int rows)
{
    ParkingLotAlarmLogSearchParamStruct param;
    param.sourceKind = 0;
    // Each call reads TheSite(), so it also builds the site if no earlier call did.
    param.sourceIds = TheSite().lots;
    param.minorTypes = {60106, 60107, 60108, 60103, 60105, 60104};
    param.startTime = kFirst;
    // 1750000000 + 50 × 50,000 = 1752500000, 50 s past the last log's time, so every generated log
    // lies in the window.
    param.endTime = kFirst + kSpacing * kAlarmLogs;
    param.page = page;
    param.pageSize = rows;
    return param;
}

// Filled by the benchmarks and read only by PrintFigures after all of them have run; the sample
// vectors get one entry per timed iteration.
std::vector<double> g_searchMs;
std::vector<double> g_turnMs;
std::vector<double> g_fetchMs;
// Stays 0 when its benchmark skipped, which PrintFigures takes as "not measured".
double g_exportMs = 0;
double g_writerMs = 0;

// The page as the operator sets it: the month of the site's car-park alarms,
// 100 rows a page.
struct SearchPage {
    CAlarmSearchWidget page;
    // The page's first CAlarmSearchObject child, found in the constructor; its success signal ends
    // each wait.
    CAlarmSearchObject* search = nullptr;
    // Reset to false before each search or page turn and set by the signal handler.
    std::atomic<bool> shown{false};

    SearchPage()
    {
        page.resize(1280, 900);
        page.show();
        page.findChild<QDateTimeEdit*>(QStringLiteral("m_pAlarmStartTime"))
            ->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst));
        page.findChild<QDateTimeEdit*>(QStringLiteral("m_pAlarmEndTime"))
            ->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst + 29 * 86400));
        CMutiPageWidget* pager = page.GetPager();
        QComboBox* perPage = pager->GetItemPerPageComboBox();
        // With signals blocked, no currentIndexChanged handler runs, so the tree view's page size
        // is set by hand on the next steps.
        perPage->blockSignals(true);
        perPage->setCurrentIndex(perPage->findData(kPageRows));
        perPage->blockSignals(false);
        pager->GetTreeView()->SetItemsPerPage(kPageRows);
        search = page.findChild<CAlarmSearchObject*>();
        // Connected after the page: runs once the page has filled its table.
        QObject::connect(search, &CAlarmSearchObject::SignalLogSearchSuccess, &page, [this] { shown = true; });
    }
    // An empty result counts as not shown, as does a signal that never arrives within
    // WaitWithEvents' wait.
    bool Shown() { return WaitWithEvents([this] { return shown.load(); }) && page.GetPager()->GetRecordCount() > 0; }
};

void BM_SearchShowsTheFirstPage(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    SearchPage setup;
    auto* button = setup.page.findChild<QAbstractButton*>(QStringLiteral("m_pSearchBtn"));
    for (auto _ : state) {
        // Cleared before the click so that a signal left from the previous search cannot end this
        // wait early.
        setup.shown = false;
        // One handler is pushed before each click; calling QDialog::exec with a qualified name
        // runs the base implementation, not an override.
        CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* wait) { return wait->QDialog::exec(); });
        const auto start = std::chrono::steady_clock::now();
        button->click();
        if (!setup.Shown()) {
            state.SkipWithError("the first page did not show");
            return;
        }
        // Only the time from the click to the filled page is recorded, in milliseconds.
        g_searchMs.push_back(MsSince(start));
    }
    // The record count left by the last search.
    state.counters["total"] = setup.page.GetPager()->GetRecordCount();
}
// A fixed count of kRuns iterations; real time is measured because the search runs across threads
// and the event loop.
BENCHMARK(BM_SearchShowsTheFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);

void BM_PageTurn(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    SearchPage setup;
    // Pushed once, for the one search that is not timed; the page turns below push none.
    CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* wait) { return wait->QDialog::exec(); });
    setup.page.findChild<QAbstractButton*>(QStringLiteral("m_pSearchBtn"))->click();
    if (!setup.Shown()) {
        state.SkipWithError("the first page did not show");
        return;
    }
    CMutiPageWidget* pager = setup.page.GetPager();
    bool forward = true;
    for (auto _ : state) {
        setup.shown = false;
        const auto start = std::chrono::steady_clock::now();
        // Turns alternate next and previous, so the page moves 1 → 2 → 1 and never runs past the
        // results.
        if (forward)
            pager->OnNextBtnClicked();
        else
            pager->OnPreviousBtnClicked();
        forward = !forward;
        if (!setup.Shown()) {
            state.SkipWithError("a page did not show");
            return;
        }
        g_turnMs.push_back(MsSince(start));
    }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);

void BM_LogManagerFetchOfTheSamePageAlone(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    // Each page fetch is timed by TimeLogManagerFetches and appended to g_fetchMs, the same
    // request the page makes for a 100-row page.
    lwbench::TimeLogManagerFetches(
        state,
        [](int page) { CLogManager::Instance().StartSearchParkingLotAlarmLog(MonthOfCarParkAlarms(page, kPageRows)); },
        g_fetchMs);
}
BENCHMARK(BM_LogManagerFetchOfTheSamePageAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);

// The export object holding the rows of 10,000 car-park alarms.
bool SearchTheExportRows(CBackupAlarmSearchObject& exporter)
{
    // Page 1 with a page size of kExportItems, so one page holds every export row.
    return lwbench::SearchExportRows(exporter, MonthOfCarParkAlarms(1, kExportItems), kExportItems);
}

void BM_ExportWrites10000Items(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    g_exportMs = lwbench::TimeExport<CBackupAlarmSearchObject>(state, 0, SearchTheExportRows);
}
// No fixed iteration count: the library chooses how many runs to make.
BENCHMARK(BM_ExportWrites10000Items)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvWriterWritesTheSameRowsAlone(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    const QStringList header{QStringLiteral("Alarm Name"),  QStringLiteral("Alarm Source"),
                             QStringLiteral("Alarm Time"),  QStringLiteral("Alarm Type"),
                             QStringLiteral("Alarm Level"), QStringLiteral("Description"),
                             QStringLiteral("Vehicle List"), QStringLiteral("Acknowledged")};
    g_writerMs = lwbench::TimeCsvWriterOnExportRows<CBackupAlarmSearchObject>(state, header, SearchTheExportRows);
}
BENCHMARK(BM_CsvWriterWritesTheSameRowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

int PrintFigures()
{
    // Computed even when no fetch ran; the ratio figures below are printed only when this median
    // is positive, which avoids dividing by zero.
    const double fetch50 = Percentile(g_fetchMs, 0.5);
    if (!g_fetchMs.empty()) {
        Figure("alarm_log_fetch_p50_ms", fetch50);
        Figure("alarm_log_fetch_p99_ms", Percentile(g_fetchMs, 0.99));
    }
    if (!g_searchMs.empty()) {
        Figure("alarm_search_first_page_p50_ms", Percentile(g_searchMs, 0.5));
        Figure("alarm_search_first_page_p99_ms", Percentile(g_searchMs, 0.99));
        if (fetch50 > 0)
            Figure("alarm_search_over_fetch_p50_ratio", Percentile(g_searchMs, 0.5) / fetch50);
    }
    if (!g_turnMs.empty()) {
        Figure("alarm_page_turn_p50_ms", Percentile(g_turnMs, 0.5));
        Figure("alarm_page_turn_p99_ms", Percentile(g_turnMs, 0.99));
        if (fetch50 > 0)
            Figure("alarm_page_turn_over_fetch_p50_ratio", Percentile(g_turnMs, 0.5) / fetch50);
    }
    // The export and writer figures are printed only as a pair, since each is compared against the
    // other.
    if (g_exportMs > 0 && g_writerMs > 0) {
        Figure("alarm_export_10000_written_ms", g_exportMs);
        Figure("csv_writer_10000_rows_ms", g_writerMs);
        Figure("alarm_export_over_writer_ratio", g_exportMs / g_writerMs);
    }
    return 0;
}

} // namespace

// PrintFigures is passed in to print the figures gathered by the benchmarks.
int main(int argc, char** argv)
{
    // The singletons' threads and sockets end with the process.
    return lwbench::RunBenchmarks(argc, argv, PrintFigures, true);
}
