#pragma once

// The console's side of the search benchmarks: a fresh home holding the
// benchmark database, the work threads and dispatcher the pages need, the
// log-in to the simulated central server, and the export and CSV timings
// each search page pairs. Needs LW_BENCHMARK_DB and the source root on the
// include path.

#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <Plinth/MessageLoop.h>

#include <QDir>
#include <QLatin1Char>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lwbench {

// Quiet logging, a new home (`pattern` as for mkdtemp) with the benchmark
// database in it, and HTTP ready.
inline bool PrepareConsoleHome(const std::string& pattern)
{
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
    std::string folder = pattern;
    if (!mkdtemp(folder.data()))
        return false;
    folder += "/";
    setenv("LOTWARDEN_HOME", folder.c_str(), 1);
    std::filesystem::copy_file(LW_BENCHMARK_DB, folder + "ParkingLotClient");
    rpc_protobuf::HttpGlobalInit();
    return true;
}

// The central server's work thread and the GUI thread's dispatcher.
inline std::unique_ptr<ParkingLot::CBaseMainThreadSynch> StartConsoleThreads()
{
    using namespace ParkingLot;
    CSPMWorkThread::Instance().Start();
    Plinth::CMessageLoopForNotify::Instance().Start();
    auto dispatcher = std::make_unique<CBaseMainThreadSynch>();
    dispatcher->Start();
    CInterfaceSet::Instance().SetMainThreadSynch(dispatcher.get());
    Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
    return dispatcher;
}

// Asks the central server on loopback `port` for the administrator's log-in.
inline bool StartLogIn(int port)
{
    using namespace ParkingLot;
    const std::shared_ptr<CSPM> spm =
        CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(port));
    return spm && CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", "");
}

inline bool LoggedIn()
{
    const std::shared_ptr<ParkingLot::CSPM> current = ParkingLot::CSPMManager::Instance().GetCurrentSPM();
    return current && current->IsLogin();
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
    QObject::connect(&exporter, &Exporter::SignalBacupFinished, &exporter, [&](bool) { finished = true; });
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
        if (!exporter.StartBackup(folder.path() + QLatin1Char('/'), kind) ||
            !WaitWithEvents([&] { return finished.load(); })) {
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
