// The log search page against a large simulated site (50,000 log entries in
// one month): a 500-row page searched and shown, against the log manager's
// fetch of the same page alone; and an export of 10,000 entries written,
// against the CSV writer writing the same rows alone. Each pair runs in the
// same process; the ratios are printed as figures.
#include "controller/ParkingLot/PLSearch/BackupLogSearchObject.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogWorkThread.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchObject.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"
#include "ui/ParkingLot/LogSearch/LogSearchOperateResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/SiteDescription.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/MessageLoop.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace ParkingLot;

constexpr int kLogs = 50000;
constexpr int kPageRows = 500;
constexpr int kExportRows = 10000;
constexpr std::int64_t kFirst = 1750000000; // 2025-06-15 15:06:40 UTC
constexpr std::int64_t kSpacing = 50;       // 50,000 entries in 29 days

bool WaitWithEvents(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(120))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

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

// Waits for the log manager's end of a search.
class CEndWaiter : public tessel::ILogManagerObserver {
public:
    void OnLogManagerState(const Param& param) override
    {
        if (param.kind == 0 || param.kind == 1)
            done = true;
    }
    std::atomic<bool> done{false};
};

struct Site {
    sitesim::CCentralServer server{LargeSite()};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    bool ready = false;

    Site()
    {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
        char pattern[] = "/tmp/lw-log-search-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        const std::string folder = std::string(pattern) + "/";
        setenv("LOTWARDEN_HOME", folder.c_str(), 1);
        std::filesystem::copy_file(LW_BENCHMARK_DB, folder + "ParkingLotClient");
        rpc_protobuf::HttpGlobalInit();
        if (!server.Start())
            return;
        CSPMWorkThread::Instance().Start();
        CLogWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        dispatcher = std::make_unique<CBaseMainThreadSynch>();
        dispatcher->Start();
        CInterfaceSet::Instance().SetMainThreadSynch(dispatcher.get());
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        CLogManager::Instance().Init();
        CUserManager::Instance().Init();
        std::vector<tessel::UserStruct> users;
        for (const sitesim::SiteUser& user : server.Site().Index()->Site().users) {
            tessel::UserStruct listed;
            listed.id = user.id;
            listed.name = user.name;
            users.push_back(listed);
        }
        CUserManager::Instance().SetUserList(users);
        const std::shared_ptr<CSPM> spm =
            CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(server.Port()));
        if (!spm || !CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""))
            return;
        ready = WaitWithEvents([] {
            const std::shared_ptr<CSPM> current = CSPMManager::Instance().GetCurrentSPM();
            return current && current->IsLogin();
        });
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
    param.endTime = kFirst + kSpacing * kLogs;
    param.userIds = {1, 2, 3};
    param.page = page;
    param.pageSize = rows;
    return param;
}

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
    WaitWithEvents([&] { return !search->IsSearching(); });
    shown = false;
    QComboBox* perPage = pager->GetItemPerPageComboBox();
    perPage->setCurrentIndex(perPage->findData(kPageRows));
    if (!WaitWithEvents([&] { return shown.load(); }) || rows->rowCount() != kPageRows) {
        state.SkipWithError("the first page did not show");
        return;
    }
    double seconds = 0;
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
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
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
    CEndWaiter waiter;
    CLogManager::Instance().AddObserver(&waiter);
    double seconds = 0;
    int page = 2;
    for (auto _ : state) {
        waiter.done = false;
        const auto start = std::chrono::steady_clock::now();
        CLogManager::Instance().StartSearchParkingLotNonAlarmLog(MonthOfOperationLogs(page, kPageRows));
        if (!WaitWithEvents([&] { return waiter.done.load(); })) {
            state.SkipWithError("the search did not end");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        page = page == 2 ? 1 : 2;
    }
    CLogManager::Instance().RemoveObserverAndWait(&waiter);
    g_fetchMs = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogManagerFetchOfTheSamePageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The export object holding the rows of 10,000 operation logs.
bool SearchTheExportRows(CBackupLogSearchObject& exporter)
{
    ParkingLotLogSearchParamStruct param = MonthOfOperationLogs(1, kExportRows);
    // The entries of the first 10,000 operation logs (every other entry).
    param.endTime = kFirst + kSpacing * (2 * kExportRows) - 1;
    std::atomic<bool> found{false};
    QMetaObject::Connection connection = QObject::connect(
        &exporter, &CBackupLogSearchObject::SignalLogBackupSearchFinished, &exporter, [&] { found = true; });
    const bool ok = exporter.StartSearch(param) && WaitWithEvents([&] { return found.load(); });
    QObject::disconnect(connection);
    return ok && exporter.RowCount() == kExportRows;
}

void BM_ExportWrites10000Entries(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    QTemporaryDir folder;
    CBackupLogSearchObject exporter;
    std::atomic<bool> finished{false};
    QObject::connect(&exporter, &CBackupLogSearchObject::SignalBacupFinished, &exporter,
                     [&](bool) { finished = true; });
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        if (!SearchTheExportRows(exporter)) {
            state.SkipWithError("the export's search failed");
            return;
        }
        finished = false;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!exporter.StartBackup(folder.path() + QLatin1Char('/'), 1) ||
            !WaitWithEvents([&] { return finished.load(); })) {
            state.SkipWithError("the export did not write");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_exportMs = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExportWrites10000Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvWriterWritesTheSameRowsAlone(benchmark::State& state)
{
    if (!TheSite().ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    QTemporaryDir folder;
    std::vector<QStringList> rows;
    {
        CBackupLogSearchObject exporter;
        if (!SearchTheExportRows(exporter)) {
            state.SkipWithError("the export's search failed");
            return;
        }
        for (int row = 0; row < exporter.RowCount(); ++row)
            rows.push_back(exporter.RowTexts(row).mid(0, 5));
    }
    const QStringList header{QStringLiteral("Operation Time"), QStringLiteral("User Name"),
                             QStringLiteral("Operation Type"), QStringLiteral("Description"),
                             QStringLiteral("Client IP")};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CCSVParser writer;
        writer.Open(QDir(folder.path()).filePath(QStringLiteral("rows.csv")));
        writer.AddRow(header);
        for (const QStringList& cells : rows)
            writer.AddRow(cells);
        writer.Flush();
        writer.Close();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_writerMs = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CsvWriterWritesTheSameRowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void Figure(const char* name, double value)
{
    std::printf("figure %s %.2f\n", name, value);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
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
    std::fflush(stdout);
    // The singletons' threads and sockets end with the process.
    std::_Exit(0);
}
