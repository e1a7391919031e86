// The "Vehicle List" boxes of the record search forms as the console has
// them: the Vehicle Search page under the skin, a site of 50,000 vehicle
// lists (every car park offering all of them) downloaded from the simulated
// central server, the page made and shown, then the box's first opening
// (its lists made on demand) until the pop-up has painted, on the plate
// recognition form and on the parking records form (stop type "Vehicle
// List"); the parking records form's Reset, which sets its boxes anew; a
// later opening of the recognition form's box; what the form's fill reads
// and converts besides the box; and, in the same process, the toolkit's box
// alone (no page, no skin) filled and opened with the same texts.
// Goal: each first opening and the reset within 100 ms (a freeze an
// operator does not see); the run fails above it. Figures: figure <name> <value>.
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "ui/CorvelApplication/SkinStyleSheet.h"
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"

#include <CorvelGUIToolkit/CheckComboBox.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <sitesim/CentralServer.h>
#include <sitesim/SiteDescription.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPluginLoader>
#include <QStyleFactory>

#include <benchmark/benchmark.h>
#include <lwbench/ConsoleSite.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::CCheckComboBox;
using lwbench::WaitWithEvents;

const int kLists = lwbench::Size(50000, 500);
constexpr double kGoalMs = 100;
constexpr int kVehicleListStop = 0;

sitesim::SiteDescription ListSite()
{
    sitesim::SiteSize size;
    size.parkingLots = 2;
    size.lanes = 4;
    size.cameras = 4;
    size.vehicleLists = kLists;
    size.records = 0;
    size.logs = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    // Every car park offers every list, so the parking records form lists
    // them all too.
    for (sitesim::SiteParkingLot& lot : site.parkingLots) {
        lot.vehicleLists.clear();
        for (const sitesim::SiteVehicleList& list : site.vehicleLists)
            lot.vehicleLists.push_back(list.indexCode);
    }
    return site;
}

// The skin as the console applies it at start-up.
bool LoadSkin()
{
    QPluginLoader skin(QStringLiteral(LW_BIN_DIR "/plugins/skins/libFlatveneer.so"));
    if (!skin.load()) {
        std::fprintf(stderr, "skin: %s\n", qUtf8Printable(skin.errorString()));
        return false;
    }
    if (QStyle* style = QStyleFactory::create(QStringLiteral("CCorvelStyle")))
        QApplication::setStyle(style);
    qApp->setStyleSheet(CSkinStyleSheet::Compose());
    return true;
}

struct Site {
    sitesim::CCentralServer server{ListSite()};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    bool ready = false;

    Site()
    {
        if (!lwbench::PrepareConsoleHome("/tmp/lw-listbox-bench-XXXXXX") || !LoadSkin())
            return;
        server.Start();
        // The site's servers and car parks, as the console downloads them.
        ready = lwbench::LogInAndDownloadSite(server.Port(), dispatcher);
    }
};

Site& TheSite()
{
    static Site* site = new Site; // lives to the end: singletons hold parts of it
    return *site;
}

// The page as the operator has it, on the plate recognition form or on the
// parking records form with the stop type "Vehicle List" chosen (the box
// takes lists then only).
struct Page {
    CPLSearchWidget page;
    CCheckComboBox* box = nullptr;

    explicit Page(bool recognition = true)
    {
        page.resize(1600, 1000);
        page.show();
        // Its searches' busy dialogs return at once.
        CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* wait) { return wait->QDialog::exec(); });
        WaitWithEvents([this] { return !page.IsFetching(); });
        if (recognition) {
            // Its button's name follows the choice: the slot it is wired to.
            page.OnSwitchToVUZISearch();
            box = page.findChild<CCheckComboBox*>(QStringLiteral("m_pListBoxLPR"));
        } else {
            auto* stopType = page.findChild<QComboBox*>(QStringLiteral("m_pParkingTypeBox"));
            stopType->setCurrentIndex(stopType->findData(kVehicleListStop));
            box = page.findChild<CCheckComboBox*>(QStringLiteral("m_pParkingListBox"));
        }
        WaitWithEvents([this] { return !page.IsFetching(); });
        QApplication::processEvents();
    }
};

// Until the pop-up has painted.
double Open(CCheckComboBox& box)
{
    const auto start = std::chrono::steady_clock::now();
    box.showPopup();
    box.view()->viewport()->repaint();
    QApplication::processEvents();
    return lwbench::MsSince(start);
}

double g_firstMs = 0;
double g_parkingFirstMs = 0;
double g_parkingResetMs = 0;
double g_laterMs = 0;
double g_bareFirstMs = 0;
double g_readMs = 0;

bool Filled(const CCheckComboBox& box)
{
    return box.count() == kLists + 1;
}

double FirstOpening(benchmark::State& state, bool recognition)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download");
        return 0;
    }
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(recognition);
        if (!page->box || !page->box->isEnabled() || page->box->count() != 1) {
            state.SkipWithError("the form's box was not waiting for its lists");
            return 0;
        }
        state.ResumeTiming();
        ms += Open(*page->box);
        state.PauseTiming();
        const bool filled = Filled(*page->box);
        page->box->hidePopup();
        page.reset();
        QApplication::processEvents();
        if (!filled) {
            state.SkipWithError("the first opening did not fill every list");
            return 0;
        }
        state.ResumeTiming();
    }
    return ms / static_cast<double>(state.iterations());
}

void BM_FormFirstOpening(benchmark::State& state)
{
    g_firstMs = FirstOpening(state, true);
}
BENCHMARK(BM_FormFirstOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParkingFormFirstOpening(benchmark::State& state)
{
    g_parkingFirstMs = FirstOpening(state, false);
}
BENCHMARK(BM_ParkingFormFirstOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parking records form's Reset, which sets its boxes anew.
void BM_ParkingFormReset(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download");
        return;
    }
    Page page(false);
    auto* reset = page.page.findChild<CPlateSearchConditionWidget*>()->findChild<QAbstractButton*>(
        QStringLiteral("m_pResetBtn"));
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        reset->click();
        QApplication::processEvents();
        ms += lwbench::MsSince(start);
    }
    g_parkingResetMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParkingFormReset)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormLaterOpening(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download");
        return;
    }
    Page page;
    page.box->showPopup();
    page.box->hidePopup();
    QApplication::processEvents();
    double ms = 0;
    for (auto _ : state) {
        ms += Open(*page.box);
        state.PauseTiming();
        const bool filled = Filled(*page.box);
        page.box->hidePopup();
        QApplication::processEvents();
        if (!filled) {
            state.SkipWithError("the box lost its lists");
            return;
        }
        state.ResumeTiming();
    }
    g_laterMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormLaterOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the form's fill does besides the box: the central server's lists
// read from the console's store and their texts converted.
void BM_FormListsReadAndConverted(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start, refused the log-in or the download");
        return;
    }
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<tessel::SPMLprVehicleList> records;
        spm->GetLprVehicleList(records);
        QStringList names;
        QStringList codes;
        for (const tessel::SPMLprVehicleList& record : records) {
            names << CorvelGUIToolkit::ConvertToUnicode(record.name);
            codes << CorvelGUIToolkit::ConvertToUnicode(record.indexCode);
        }
        benchmark::DoNotOptimize(names);
        benchmark::DoNotOptimize(codes);
        ms += lwbench::MsSince(start);
        if (names.size() != kLists) {
            state.SkipWithError("the store did not hold every list");
            return;
        }
    }
    g_readMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormListsReadAndConverted)->Unit(benchmark::kMillisecond)->UseRealTime();

// The toolkit's box alone, same texts, no page around it.
void BM_BareBoxFirstOpening(benchmark::State& state)
{
    std::vector<std::pair<QString, QString>> lists;
    for (const sitesim::SiteVehicleList& list : ListSite().vehicleLists)
        lists.emplace_back(QString::fromStdString(list.name), QString::fromStdString(list.indexCode));
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<CCheckComboBox>();
        box->resize(190, 24);
        box->AddRootItem(QStringLiteral("All"));
        box->SetCurrentIndex(0);
        box->SetPendingFill([&lists, raw = box.get()] {
            for (const auto& list : lists)
                raw->AddItem(list.first, list.second);
        });
        box->show();
        QApplication::processEvents();
        state.ResumeTiming();
        ms += Open(*box);
        state.PauseTiming();
        const bool filled = Filled(*box);
        box->hidePopup();
        box.reset();
        QApplication::processEvents();
        if (!filled) {
            state.SkipWithError("the first opening did not fill every list");
            return;
        }
        state.ResumeTiming();
    }
    g_bareFirstMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareBoxFirstOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

int PrintFigures()
{
    std::printf("figure lists %d\n", kLists);
    lwbench::Figure("form_first_opening_ms", g_firstMs, 1);
    lwbench::Figure("parking_form_first_opening_ms", g_parkingFirstMs, 1);
    lwbench::Figure("parking_form_reset_ms", g_parkingResetMs, 1);
    lwbench::Figure("form_later_opening_ms", g_laterMs, 1);
    lwbench::Figure("form_lists_read_and_converted_ms", g_readMs, 1);
    lwbench::Figure("bare_box_first_opening_ms", g_bareFirstMs, 1);
    // The goal holds for the site's size; the smoke pass's small site proves
    // only that the runs work.
    if (!lwbench::Smoke()) {
        const struct {
            const char* what;
            double ms;
        } goals[] = {{"the recognition form's first opening", g_firstMs},
                     {"the parking records form's first opening", g_parkingFirstMs},
                     {"the parking records form's reset", g_parkingResetMs}};
        for (const auto& goal : goals)
            if (goal.ms > kGoalMs)
                lwbench::Fail(std::string(goal.what) + " took " + std::to_string(goal.ms) + " ms, over "
                              + std::to_string(kGoalMs) + " ms");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The singletons' threads and sockets end with the process.
    return lwbench::RunBenchmarks(argc, argv, PrintFigures, true);
}
