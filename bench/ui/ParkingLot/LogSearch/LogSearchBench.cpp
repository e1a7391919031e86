// The log search page against a large simulated site (50,000 log entries in
// one month): a 500-row page searched and shown, against the log manager's
// fetch of the same page alone; and an export of 10,000 entries written,
// against the CSV writer writing the same rows alone. Each pair runs in the
// same process; the ratios are printed as figures.
#include "controller/ParkingLot/PLSearch/BackupLogSearchObject.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/LogWorkThread.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchObject.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"
#include "ui/ParkingLot/LogSearch/LogSearchOperateResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"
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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using namespace ParkingLot;
using lwbench::Figure;
using lwbench::WaitWithEvents;

// Fixed sizes: this file has no smaller smoke-pass size.
constexpr int kLogs = 50000;
constexpr int kPageRows = 500;
constexpr int kExportRows = 10000;
constexpr std::int64_t kFirst = 1750000000; // 2025-06-15 15:06:40 UTC
// Entry i is stamped kFirst + 50·i, so 50,000 entries span 2,499,950 s.
constexpr std::int64_t kSpacing = 50;       // 50,000 entries in 29 days

// Three users are generated, matching the three user ids that MonthOfOperationLogs searches for;
// only the operation logs' times are rewritten.
sitesim::SiteDescription LargeSite()
{
    sitesim::SiteSize size;
    size.users = 3;
    size.records = 0;
    size.vehicleLists = 0;
    size.logs = kLogs;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    for (std::size_t i = 0; i < site.operationLogs.size(); ++i)
        site.operationLogs[i].triggerTime = kFirst + kSpacing * static_cast<std::int64_t>(i);
    return site;
}

// ready stays false unless every step of the constructor succeeds; each benchmark checks it and
// skips if it is false.
struct Site {
    sitesim::CCentralServer server{LargeSite()};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    bool ready = false;

    Site()
    {
        if (!lwbench::PrepareConsoleHome("/tmp/lw-log-search-bench-XXXXXX") || !server.Start())
            return;
        CLogWorkThread::Instance().Start();
        dispatcher = lwbench::StartConsoleThreads();
        CLogManager::Instance().Init();
        CUserManager::Instance().Init();
        // The simulated users' ids and names are copied into the user manager before the log-in.
        std::vector<tessel::UserStruct> users;
        for (const sitesim::SiteUser& user : server.Site().Index()->Site().users) {
            tessel::UserStruct listed;
            listed.id = user.id;
            listed.name = user.name;
            users.push_back(listed);
        }
        CUserManager::Instance().SetUserList(users);
        ready = lwbench::StartLogIn(server.Port()) && WaitWithEvents(lwbench::LoggedIn);
    }
};

Site& TheSite()
{
    static Site* site = new Site; // lives to the end: singletons hold parts of it
    return *site;
}

// The month of the site's logs, every type, all users, one page.
ParkingLotLogSearchParamStruct MonthOfOperationLogs(int page, int rows)
{
    ParkingLotLogSearchParamStruct param;
    param.logKind = 1;
    param.minorType = -1;
    param.startTime = kFirst;
    // 1750000000 + 2,500,000: 50 s past the last entry, so the window holds all 50,000.
    param.endTime = kFirst + kSpacing * kLogs;
    param.userIds = {1, 2, 3};
    param.page = page;
    param.pageSize = rows;
    return param;
}

// Per-iteration means in milliseconds; a value of 0 means that benchmark skipped, and PrintFigures
// then leaves out that pair.
double g_pageMs = 0;
double g_fetchMs = 0;
double g_exportMs = 0;
double g_writerMs = 0;

void BM_PageShowsA500RowPage(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    CLogSearchWidget page;
    page.resize(1280, 900);
    page.show();
    page.findChild<QDateTimeEdit*>(QStringLiteral("m_pStartLogTime"))->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst));
    // The form's end is the same kFirst + 2,500,000 as the fetch's window.
    page.findChild<QDateTimeEdit*>(QStringLiteral("m_pEndLogTime"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst + kSpacing * kLogs));
    auto* search = page.findChild<CLogSearchObject*>();
    auto* pager = page.findChild<CMutiPageWidget*>(QStringLiteral("m_pWidgetResult"));
    auto* rows = page.findChild<CLogSearchOperateResultModel*>();
    std::atomic<bool> shown{false};
    // Connected after the page: runs once the page has filled its table.
    QObject::connect(search, &CLogSearchObject::SignalLogSearchSuccess, &page, [&] { shown = true; });
    // The first search, with its waiting box; then 500 rows a page, and from
    // then on the pages alternate.
    CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* wait) { return wait->QDialog::exec(); });
    page.findChild<QAbstractButton*>(QStringLiteral("m_pBtnSearch"))->click();
    // The first search is waited on without a time limit check.
    WaitWithEvents([&] { return !search->IsSearching(); });
    // Cleared so that the first search's signal does not count as the 500-row page showing.
    shown = false;
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    // Signals are not blocked here, so the change of page size itself starts the search that the
    // next wait expects.
    perPage->setCurrentIndex(perPage->findData(kPageRows));
    // The page must hold exactly 500 rows; fewer would show a page without measuring the full
    // load.
    if (!WaitWithEvents([&] { return shown.load(); }) || rows->rowCount() != kPageRows) {
        state.SkipWithError("the first page did not show");
        return;
    }
    double seconds = 0;
    // Alternating turns keep the page between 1 and 2, which needs at least 1,000 matching rows to
    // fill both pages.
    bool forward = true;
    for (auto _ : state) {
        shown = false;
        const auto start = std::chrono::steady_clock::now();
        if (forward)
            pager->OnNextBtnClicked();
        else
            pager->OnPreviousBtnClicked();
        forward = !forward;
        if (!WaitWithEvents([&] { return shown.load(); }) || rows->rowCount() != kPageRows) {
            state.SkipWithError("a page did not show");
            return;
        }
        // Only the turn, from click to filled table, is added up.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // For example, 10 turns totalling 1.5 s give 1.5 × 1000 / 10 = 150 ms.
    g_pageMs = seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["total"] = pager->GetRecordCount();
}
BENCHMARK(BM_PageShowsA500RowPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LogManagerFetchOfTheSamePageAlone(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    std::vector<double> runs;
    lwbench::TimeLogManagerFetches(
        state,
        [](int page) {
            CLogManager::Instance().StartSearchParkingLotNonAlarmLog(MonthOfOperationLogs(page, kPageRows));
        },
        runs);
    // The mean over all recorded fetches, in milliseconds.
    g_fetchMs = std::accumulate(runs.begin(), runs.end(), 0.0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogManagerFetchOfTheSamePageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The export object holding the rows of 10,000 operation logs.
bool SearchTheExportRows(CBackupLogSearchObject& exporter)
{
    ParkingLotLogSearchParamStruct param = MonthOfOperationLogs(1, kExportRows);
    // The entries of the first 10,000 operation logs (every other entry).
    param.endTime = kFirst + kSpacing * (2 * kExportRows) - 1;
    return lwbench::SearchExportRows(exporter, param, kExportRows);
}

void BM_ExportWrites10000Entries(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    g_exportMs = lwbench::TimeExport<CBackupLogSearchObject>(state, 1, SearchTheExportRows);
}
BENCHMARK(BM_ExportWrites10000Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvWriterWritesTheSameRowsAlone(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    const QStringList header{QStringLiteral("Operation Time"), QStringLiteral("User Name"),
                             QStringLiteral("Operation Type"), QStringLiteral("Description"),
                             QStringLiteral("Client IP")};
    g_writerMs = lwbench::TimeCsvWriterOnExportRows<CBackupLogSearchObject>(state, header, SearchTheExportRows, 5);
}
BENCHMARK(BM_CsvWriterWritesTheSameRowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each figure pair and its ratio are printed only when both of its timings are positive, so a
// skipped benchmark never divides by zero.
int PrintFigures()
{
    if (g_pageMs > 0 && g_fetchMs > 0) {
        Figure("log_page_500_rows_shown_ms", g_pageMs);
        Figure("log_manager_fetch_500_rows_ms", g_fetchMs);
        Figure("log_page_over_fetch_ratio", g_pageMs / g_fetchMs);
    }
    if (g_exportMs > 0 && g_writerMs > 0) {
        Figure("log_export_10000_written_ms", g_exportMs);
        Figure("csv_writer_10000_rows_ms", g_writerMs);
        Figure("log_export_over_writer_ratio", g_exportMs / g_writerMs);
    }
    return 0;
}

} // namespace

// PrintFigures is passed in to print the figures after the benchmarks have run.
int main(int argc, char** argv)
{
    // The singletons' threads and sockets end with the process.
    return lwbench::RunBenchmarks(argc, argv, PrintFigures, true);
}
