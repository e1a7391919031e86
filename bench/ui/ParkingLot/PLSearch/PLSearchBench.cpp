// The record search page against a large simulated site (50,000 passage
// records in one month, pictures served by the site's storage server): a
// page of 100 rows searched, built, its thumbnails placed and its first row
// shown in the detail panel with its pictures, against the search controller
// alone fetching the same page. Both run in the same process; the ratio is
// printed as a figure.
#include "controller/ParkingLot/PLSearch/PLSearchControllor.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogStruct.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include <sitesim/CentralServer.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/site/WholeSite.h>

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/ModalScript.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <lwbench/ConsoleSite.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace ParkingLot;
using lwbench::Figure;
using lwbench::WaitWithEvents;

// The smoke pass keeps a few full pages of the smallest size, so the page
// still moves forward and back (each row's thumbnail is most of its cost).
const int kRecords = lwbench::Size(50000, 200);
const int kPageRows = lwbench::Size(100, 30);
constexpr std::int64_t kFirst = 1750000000; // 2025-06-15 15:06:40 UTC
constexpr std::int64_t kSpacing = 50;       // 50,000 records in 29 days

sitesim::SiteDescription LargeSite()
{
    sitesim::SiteSize size;
    size.records = kRecords;
    size.logs = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    for (std::size_t i = 0; i < site.passageRecords.size(); ++i)
        site.passageRecords[i].passTime = kFirst + kSpacing * static_cast<std::int64_t>(i);
    return site;
}

struct Site {
    sitesim::CWholeSite site{LargeSite()};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    bool ready = false;

    Site()
    {
        if (!lwbench::PrepareConsoleHome("/tmp/lw-plsearch-bench-XXXXXX"))
            return;
        std::string error;
        if (!site.Start(0, error)) {
            std::fprintf(stderr, "sitesim: %s\n", error.c_str());
            return;
        }
        // The site's servers and car parks, as the console downloads them.
        ready = lwbench::LogInAndDownloadSite(site.Central().Port(), dispatcher);
    }
};

Site& TheSite()
{
    static Site* site = new Site; // lives to the end: singletons hold parts of it
    return *site;
}

PLLogQueryStruct g_query; // the page's query, for the controller alone
double g_pageMs = 0;
double g_fetchMs = 0;

void BM_PageShowsA100RowPageWithThumbnailsAndDetail(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download");
        return;
    }
    using CorvelGUIToolkit::CModalScript;
    CPLSearchWidget page;
    page.resize(1600, 1000);
    page.show();
    page.findChild<QDateTimeEdit*>(QStringLiteral("m_pEnterTimePL"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst));
    page.findChild<QDateTimeEdit*>(QStringLiteral("m_pExitTimePL"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst + kSpacing * kRecords));
    auto* pager = page.findChild<CMutiPageWidget*>(QStringLiteral("m_pShowPlateLogWidget"));
    auto* view = pager->GetTreeView();
    auto* pass = page.findChild<CDetailVehicleInfoWidget*>()->GetVehiclePass();
    const auto waitFor = [](QDialog* wait) { return wait->QDialog::exec(); };
    // Placed thumbnails on every row, and the first row's picture in the panel.
    const auto shown = [&] {
        if (page.IsFetching() || pass->GetPicture().isNull())
            return false;
        QAbstractItemModel* rows = view->model();
        if (!rows || rows->rowCount() != kPageRows)
            return false;
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 1).data(CorvelGUIToolkit::ItemPixmapRole).value<QPixmap>().width() != 132)
                return false;
        }
        return true;
    };

    CModalScript::PushHandler(waitFor);
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    perPage->setCurrentIndex(perPage->findData(kPageRows));
    if (!WaitWithEvents(shown)) {
        state.SkipWithError("the first page did not show");
        return;
    }
    g_query = page.GetCurrentQuery();
    double seconds = 0;
    bool forward = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CModalScript::PushHandler(waitFor);
        if (forward)
            pager->OnNextBtnClicked();
        else
            pager->OnPreviousBtnClicked();
        forward = !forward;
        if (!WaitWithEvents(shown)) {
            state.SkipWithError("a page did not show");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_pageMs = seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["total"] = pager->GetRecordCount();
}
BENCHMARK(BM_PageShowsA100RowPageWithThumbnailsAndDetail)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchControllerFetchOfTheSamePageAlone(benchmark::State& state)
{
    if (!TheSite().ready || g_query.nPageSize != kPageRows) {
        state.SkipWithError("the page's search did not run");
        return;
    }
    CPLSearchControllor controller;
    std::atomic<bool> done{false};
    QObject::connect(&controller, &CPLSearchControllor::SignalSearchFinished, &controller,
                     [&](int, int code) { done = code == 0; });
    PLLogQueryStruct query = g_query;
    std::vector<PLLogStruct> records;
    double seconds = 0;
    for (auto _ : state) {
        query.nPage = query.nPage == 2 ? 1 : 2;
        done = false;
        const auto start = std::chrono::steady_clock::now();
        int total = 0;
        int pageNumber = 0;
        if (!controller.StartSearch(query) || !WaitWithEvents([&] { return done.load(); }) ||
            !controller.GetSearchResult(records, total, pageNumber) ||
            records.size() != static_cast<std::size_t>(kPageRows)) {
            state.SkipWithError("the search did not end");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_fetchMs = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchControllerFetchOfTheSamePageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

int PrintFigures()
{
    if (g_pageMs > 0 && g_fetchMs > 0) {
        Figure("plsearch_page_100_rows_shown_ms", g_pageMs);
        Figure("plsearch_controller_fetch_100_rows_ms", g_fetchMs);
        Figure("plsearch_page_over_fetch_ratio", g_pageMs / g_fetchMs);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The singletons' threads and sockets end with the process.
    return lwbench::RunBenchmarks(argc, argv, PrintFigures, true);
}
