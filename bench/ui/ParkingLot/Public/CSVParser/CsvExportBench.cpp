// Export of a 50,000-row, 12-column result table (ExportModel then Flush)
// against writing the very same bytes with one fwrite, in the same run:
// bytes_per_second of the two give the writer's cost per megabyte. An export
// that did not write its header and every row fails the run.
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <QApplication>
#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const int kRows = lwbench::Size(50000, 1000);
constexpr int kColumns = 12;

std::unique_ptr<QStandardItemModel> MakeModel()
{
    auto model = std::make_unique<QStandardItemModel>(kRows, kColumns);
    for (int column = 0; column < kColumns; ++column)
        model->setHorizontalHeaderItem(column, new QStandardItem(QStringLiteral("Column %1").arg(column)));
    for (int row = 0; row < kRows; ++row) {
        const unsigned hash = static_cast<unsigned>(row) * 2654435761u;
        model->setItem(row, 0, new QStandardItem(QStringLiteral("2026-12-%1 %2:%3:%4")
                                                     .arg(1 + row % 28, 2, 10, QLatin1Char('0'))
                                                     .arg(row / 3600 % 24, 2, 10, QLatin1Char('0'))
                                                     .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                                                     .arg(row % 60, 2, 10, QLatin1Char('0'))));
        model->setItem(row, 1, new QStandardItem(QStringLiteral("A%1B%2").arg(hash % 1000).arg(hash / 1000 % 100)));
        model->setItem(row, 2, new QStandardItem(QStringLiteral("North, lane %1").arg(hash % 7)));
        model->setItem(row, 3, new QStandardItem(QString::number(hash % 5000 / 100.0, 'f', 2)));
        for (int column = 4; column < kColumns; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("text %1 \"%2\"").arg(hash >> column).arg(column)));
    }
    return model;
}

struct Shared {
    std::unique_ptr<QStandardItemModel> model = MakeModel();
    // A folder of its own: another run of this benchmark (another tree, the
    // test pass's) may write at the same time.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("csvparser_bench.csv"));
    std::string bytes; // what one export writes
};

Shared& TheShared()
{
    static Shared shared;
    return shared;
}

void ExportOnce(Shared& shared)
{
    ParkingLot::CCSVParser parser;
    parser.Open(shared.path);
    parser.ExportModel(shared.model.get());
    parser.Flush();
    parser.Close();
}

void BM_ExportModelAndFlush(benchmark::State& state)
{
    Shared& shared = TheShared();
    for (auto _ : state)
        ExportOnce(shared);
    std::ifstream in(shared.path.toStdString(), std::ios::binary);
    shared.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(shared.bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(shared.bytes.size());
    // Rows left out would be a smaller file, not a faster writer.
    const auto lines = std::count(shared.bytes.begin(), shared.bytes.end(), '\n');
    if (lines != kRows + 1)
        state.SkipWithError(("the file holds " + std::to_string(lines) + " lines, not the header and " +
                             std::to_string(kRows) + " rows")
                                .c_str());
}
BENCHMARK(BM_ExportModelAndFlush)->Unit(benchmark::kMillisecond);

void BM_SameBytesOneFwrite(benchmark::State& state)
{
    Shared& shared = TheShared();
    if (shared.bytes.empty())
        ExportOnce(shared);
    if (shared.bytes.empty()) {
        std::ifstream in(shared.path.toStdString(), std::ios::binary);
        shared.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string path = shared.path.toStdString() + ".raw";
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(shared.bytes.data(), 1, shared.bytes.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(shared.bytes.size()));
}
BENCHMARK(BM_SameBytesOneFwrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, [] { return 0; });
}
