#pragma once

// The console's side of the search benchmarks: the console's home, threads
// and log-in (ConsoleLogIn.h), and the export and CSV timings each search
// page pairs. Needs LW_BENCHMARK_DB and the source root on the include path.

#include "controller/Service/DownloadResource/DownloadResource.h"
#include "controller/Service/DownloadResource/DownloadResourceObserver.h"
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <QDir>
#include <QLatin1Char>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lwbench/ConsoleLogIn.h>
#include <lwbench/Run.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace lwbench {

// The console's threads, the administrator's log-in at the central server on
// loopback `port` and the site's download, as the console has them after its
// log-in; true when the download ended well. `dispatcher` must outlive the run.
inline bool LogInAndDownloadSite(int port, std::unique_ptr<ParkingLot::CBaseMainThreadSynch>& dispatcher)
{
    using namespace ParkingLot;
    class CEnd : public CDownloadResourceObserver {
    public:
        void UpdateDownloadResourceState(const Param& param) override
        {
            if (param.nState == 0 || param.nState == 1)
                result = param.nState == 0 ? 1 : 2;
        }
        std::atomic<int> result{0};
    };
    dispatcher = StartConsoleThreads();
    if (!StartLogIn(port) || !WaitWithEvents([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }))
        return false;
    CEnd end;
    CDownloadResource download;
    download.AddObserver(&end);
    const bool ok = download.Start() && WaitWithEvents([&] { return end.result != 0; }) && end.result == 1;
    download.RemoveObserver(&end);
    CInterfaceSet::Instance().Init();
    return ok;
}

// Fills the export object with the rows `param` finds; true when it holds `rows`.
template <class Exporter, class Param>
bool SearchExportRows(Exporter& exporter, const Param& param, int rows)
{
    std::atomic<bool> found{false};
    QMetaObject::Connection connection = QObject::connect(&exporter, &Exporter::SignalLogBackupSearchFinished,
                                                          &exporter, [&] { found = true; });
    const bool ok = exporter.StartSearch(param) && WaitWithEvents([&] { return found.load(); });
    QObject::disconnect(connection);
    return ok && exporter.RowCount() == rows;
}

// Times the export writing what `searchRows` put in it (the search itself not
// timed); the mean milliseconds of a run, 0 when it failed.
template <class Exporter, class SearchRows>
double TimeExport(benchmark::State& state, int kind, SearchRows searchRows)
{
    QTemporaryDir folder;
    Exporter exporter;
    std::atomic<bool> finished{false};
    std::atomic<bool> written{false};
    QObject::connect(&exporter, &Exporter::SignalBacupFinished, &exporter, [&](bool ok) {
        written = ok;
        finished = true;
    });
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        if (!searchRows(exporter)) {
            state.SkipWithError("the export's search failed");
            return 0;
        }
        finished = false;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // An export that ended in failure is no faster export.
        if (!exporter.StartBackup(folder.path() + QLatin1Char('/'), kind) ||
            !WaitWithEvents([&] { return finished.load(); }) || !written) {
            state.SkipWithError("the export did not write");
            return 0;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds * 1e3 / static_cast<double>(state.iterations());
}

// Times the CSV writer alone writing `header` and `rows`; the mean
// milliseconds of a run.
inline double TimeCsvWriter(benchmark::State& state, const QStringList& header, const std::vector<QStringList>& rows)
{
    QTemporaryDir folder;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ParkingLot::CCSVParser writer;
        writer.Open(QDir(folder.path()).filePath(QStringLiteral("rows.csv")));
        writer.AddRow(header);
        for (const QStringList& cells : rows)
            writer.AddRow(cells);
        writer.Flush();
        writer.Close();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds * 1e3 / static_cast<double>(state.iterations());
}

// Times the CSV writer alone on the rows the export's search puts in an
// export object (each row cut to its first `columns` cells; -1 keeps all);
// 0, the run skipped, when the search failed.
template <class Exporter, class SearchRows>
double TimeCsvWriterOnExportRows(benchmark::State& state, const QStringList& header, SearchRows searchRows,
                                 int columns = -1)
{
    std::vector<QStringList> rows;
    {
        Exporter exporter;
        if (!searchRows(exporter)) {
            state.SkipWithError("the export's search failed");
            return 0;
        }
        for (int row = 0; row < exporter.RowCount(); ++row)
            rows.push_back(exporter.RowTexts(row).mid(0, columns));
    }
    return TimeCsvWriter(state, header, rows);
}

} // namespace lwbench
