// The toolkit's check-box list with 50,000 vehicle lists, as the recognition
// search form fills it (a root "All", the lists added when the box is first
// opened) and as the plate search form fills it (added at once): the first
// opening with its fill, a later opening, and the fill alone, each against
// copying the same 50,000 texts in the same process. An opening counts until
// the pop-up has painted. Figures: figure <name> <value>.
#include <CorvelGUIToolkit/CheckComboBox.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <chrono>
#include <vector>

namespace {

using CorvelGUIToolkit::CCheckComboBox;

// The smoke pass of the test command takes a small list.
const int kLists = lwbench::Size(50000, 500);

struct Lists {
    QStringList names;
    QStringList codes;
    Lists()
    {
        for (int i = 0; i < kLists; ++i) {
            names << QStringLiteral("Vehicle list %1").arg(i + 1, 5, 10, QLatin1Char('0'));
            codes << QStringLiteral("VL-%1").arg(i + 1);
        }
    }
};

const Lists& TheLists()
{
    static const Lists lists;
    return lists;
}

void AddAll(CCheckComboBox& box)
{
    const Lists& lists = TheLists();
    for (int i = 0; i < lists.names.size(); ++i)
        box.AddItem(lists.names.at(i), lists.codes.at(i));
}

// The recognition search form's reset: the root now, the lists on demand.
void Reset(CCheckComboBox& box)
{
    box.Clear();
    box.AddRootItem(QStringLiteral("All"));
    box.SetCurrentIndex(0);
    box.SetPendingFill([&box] { AddAll(box); });
}

struct Shown {
    CCheckComboBox box;
    Shown()
    {
        box.resize(220, 24);
        box.show();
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
double g_laterMs = 0;
double g_fillMs = 0;
double g_copyMs = 0;

void BM_FirstOpeningFillsTheLists(benchmark::State& state)
{
    Shown shown;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset(shown.box);
        state.ResumeTiming();
        ms += Open(shown.box);
        state.PauseTiming();
        // An opening that left lists out was no faster opening.
        const bool filled = shown.box.count() == kLists + 1;
        shown.box.hidePopup();
        if (!filled) {
            state.SkipWithError("the first opening did not fill every list");
            break;
        }
        state.ResumeTiming();
    }
    g_firstMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstOpeningFillsTheLists)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaterOpening(benchmark::State& state)
{
    Shown shown;
    Reset(shown.box);
    shown.box.showPopup();
    shown.box.hidePopup();
    double ms = 0;
    for (auto _ : state) {
        ms += Open(shown.box);
        state.PauseTiming();
        shown.box.hidePopup();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    g_laterMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LaterOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plate search form's way: every list added at its reset.
void BM_FillAtOnce(benchmark::State& state)
{
    CCheckComboBox box;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box.Clear();
        box.AddRootItem(QStringLiteral("All"));
        box.SetCurrentIndex(0);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        AddAll(box);
        ms += lwbench::MsSince(start);
    }
    g_fillMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FillAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same texts copied.
void BM_CopyTheSameTexts(benchmark::State& state)
{
    const Lists& lists = TheLists();
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QStringList names;
        QStringList codes;
        for (int i = 0; i < lists.names.size(); ++i) {
            names << QString(lists.names.at(i).constData(), lists.names.at(i).size());
            codes << QString(lists.codes.at(i).constData(), lists.codes.at(i).size());
        }
        benchmark::DoNotOptimize(names);
        benchmark::DoNotOptimize(codes);
        ms += lwbench::MsSince(start);
    }
    g_copyMs = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CopyTheSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

int PrintFigures()
{
    std::printf("figure lists %d\n", kLists);
    lwbench::Figure("first_opening_ms", g_firstMs, 1);
    lwbench::Figure("later_opening_ms", g_laterMs, 1);
    lwbench::Figure("fill_at_once_ms", g_fillMs, 1);
    lwbench::Figure("copy_texts_ms", g_copyMs, 2);
    if (g_copyMs > 0) {
        lwbench::Figure("first_opening_to_copy_ratio", g_firstMs / g_copyMs);
        lwbench::Figure("later_opening_to_copy_ratio", g_laterMs / g_copyMs);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, PrintFigures);
}
