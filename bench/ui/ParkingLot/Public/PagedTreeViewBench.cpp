// The paged tree view over 50,000 rows of ten columns: a key-word filter
// (with its page rebuild), a page rebuild alone, and a sort by one column
// (with its rebuild); beside it the same filter and sort on a plain
// QSortFilterProxyModel over the same model, as the yardstick.
#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"

#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>

#include <QApplication>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <memory>

namespace {

using CorvelGUIToolkit::CTreeViewItem;
using CorvelGUIToolkit::CTreeViewModel;

const int kRows = lwbench::Size(50000, 1000);
constexpr int kColumns = 10;
const QString kKeyWord = QStringLiteral("B7");

// Plates, times, lanes...: texts that a search result table holds.
std::unique_ptr<CTreeViewModel> MakeModel()
{
    auto model = std::make_unique<CTreeViewModel>();
    QStringList headers;
    for (int column = 0; column < kColumns; ++column)
        headers << QStringLiteral("Column %1").arg(column);
    model->SetHeaderLabels(headers);
    QList<CTreeViewItem*> items;
    items.reserve(kRows);
    for (int row = 0; row < kRows; ++row) {
        const unsigned hash = static_cast<unsigned>(row) * 2654435761u;
        QStringList texts;
        texts << QStringLiteral("2026-12-%1 %2:%3:%4")
                     .arg(1 + row % 28, 2, 10, QLatin1Char('0'))
                     .arg(row / 3600 % 24, 2, 10, QLatin1Char('0'))
                     .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(row % 60, 2, 10, QLatin1Char('0'));
        texts << QStringLiteral("A%1B%2").arg(hash % 1000, 3, 10, QLatin1Char('0')).arg(hash / 1000 % 100);
        for (int column = 2; column < kColumns; ++column)
            texts << QStringLiteral("lane %1 / %2").arg((hash >> column) % 97).arg(column);
        items << new CTreeViewItem(texts);
    }
    model->insertRows(0, items);
    return model;
}

struct Fixture {
    std::unique_ptr<CTreeViewModel> model = MakeModel();
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_PagedView_KeyWordFilter(benchmark::State& state)
{
    ParkingLot::CFilterTreeViewEx view;
    view.SetModel(Shared().model.get());
    view.SetItemsPerPage(100);
    int shown = 0;
    for (auto _ : state) {
        view.FilterWithKeyWord(kKeyWord);
        shown = view.GetRowCount();
        state.PauseTiming();
        view.FilterWithKeyWord(QString());
        state.ResumeTiming();
    }
    state.counters["rows"] = shown;
}
BENCHMARK(BM_PagedView_KeyWordFilter)->Unit(benchmark::kMillisecond);

void BM_PagedView_PageRebuild(benchmark::State& state)
{
    ParkingLot::CFilterTreeViewEx view;
    view.SetModel(Shared().model.get());
    view.FilterWithKeyWord(QString());
    int perPage = 100;
    for (auto _ : state) {
        perPage = perPage == 100 ? 200 : 100;
        view.SetItemsPerPage(perPage);
    }
}
BENCHMARK(BM_PagedView_PageRebuild)->Unit(benchmark::kMillisecond);

void BM_PagedView_Sort(benchmark::State& state)
{
    ParkingLot::CFilterTreeViewEx view;
    view.SetModel(Shared().model.get());
    view.SetItemsPerPage(100);
    view.FilterWithKeyWord(QString());
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        view.SortByColumn(1, order);
    }
}
BENCHMARK(BM_PagedView_Sort)->Unit(benchmark::kMillisecond);

// Filter then sort, as an operator does: the paged view against the plain proxy.
void BM_PagedView_FilterThenSort(benchmark::State& state)
{
    ParkingLot::CFilterTreeViewEx view;
    view.SetModel(Shared().model.get());
    view.SetItemsPerPage(100);
    for (auto _ : state) {
        view.FilterWithKeyWord(kKeyWord);
        view.SortByColumn(1, Qt::DescendingOrder);
        state.PauseTiming();
        view.SortByColumn(-1, Qt::AscendingOrder);
        view.FilterWithKeyWord(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PagedView_FilterThenSort)->Unit(benchmark::kMillisecond);

void BM_PlainProxy_FilterThenSort(benchmark::State& state)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(Shared().model.get());
    proxy.setFilterKeyColumn(-1);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    int shown = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(kKeyWord);
        proxy.sort(1, Qt::DescendingOrder);
        shown = proxy.rowCount();
        state.PauseTiming();
        proxy.sort(-1);
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
    state.counters["rows"] = shown;
}
BENCHMARK(BM_PlainProxy_FilterThenSort)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmark runs under the sanitizers in the test command's smoke pass;
// Qt's own allocations still held at exit are not ours to report.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libQt5Gui\nleak:libQt5Widgets\nleak:libQt5Core\nleak:libdbus\n";
}

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, [] { return 0; });
}
