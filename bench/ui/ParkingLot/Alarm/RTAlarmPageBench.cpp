// The real-time alarm page at 100 alarms a second: from the client alarm
// listener's post to the alarm's row on the page, with the full list held at
// 2000 (every hundredth arrival drops the 100 oldest and re-filters) and a
// name filter set, against the floor of the same events reaching a bare event
// filter on the client-wide controller in the same run. Also one re-filter of
// 2000 entries. Delays run on the steady clock in one process. An alarm that
// never reached the controller, or whose row was not on the page, is lost: a
// measuring run that loses any fails; the smoke run fails when no row showed.
#include "controller/Public/ClientAlarmListener.h"
#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmAudio.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <Plinth/Assert.h>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;
using Clock = std::chrono::steady_clock;
using AlarmEvent = CUserEvent<ParkAlarmEventStruct>;

constexpr double kRate = 100;

bool g_smoke = false;
double RunSeconds() { return g_smoke ? 1.0 : 30.0; }
// The list the arrivals meet: full in a measuring run; the smoke pass fills a
// few pages only (filling it is most of that run's time).
int Prefilled() { return g_smoke ? 150 : CRTAlarmWidget::kMaxAlarms; }

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::int64_t SentNs(const QEvent* event)
{
    const ParkAlarmEventStruct data = static_cast<const AlarmEvent*>(event)->GetData();
    return std::strtoll(data.alarm->GetAlarmData()->struBase.strExtraText.c_str(), nullptr, 10);
}

// Records when alarm events reach it; `page` also checks that the alarm's row is there.
class CArrivalFilter : public QObject {
public:
    explicit CArrivalFilter(CRTAlarmWidget* page = nullptr) : m_pPage(page) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == AlarmEvent::EventType()) {
            const std::int64_t delay = NowNs() - SentNs(event);
            if (!m_pPage)
                delays.push_back(delay);
            else if (RowShown(static_cast<const AlarmEvent*>(event)->GetData()))
                delays.push_back(delay);
            else
                ++missing;
        }
        return QObject::eventFilter(watched, event);
    }
    std::vector<std::int64_t> delays;
    int missing = 0;

private:
    bool RowShown(const ParkAlarmEventStruct& data) const
    {
        const QString id = QString::fromStdString(data.alarm->GetAlarmId());
        const CRTAlarmResultModel* model = m_pPage->GetModel();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, RTAlarmNameColumn).data(RTAlarmIdRole).toString() == id)
                return true;
        return false;
    }
    CRTAlarmWidget* m_pPage;
};

std::shared_ptr<CParkingLotAlarm> Alarm(int n)
{
    ParkingLotAlarmData data;
    data.nSourceKind = 6;
    data.struBase.strAlarmId = "R-" + std::to_string(n);
    data.struBase.nAlarmType = 60105;
    data.struBase.tmStartTime = 1767614400 + n;
    data.struBase.strEventName = n % 2 ? "Blocked vehicle" : "Overstaying vehicle";
    data.struBase.strEventId = "EV-" + std::to_string(n);
    data.struBase.nLevel = 1;
    data.struBase.strExtraText = std::to_string(NowNs());
    data.struVehicle.strSourceId = "PL1";
    data.struVehicle.strSourceName = "North";
    data.struVehicle.strPlateNo = "P" + std::to_string(n);
    data.struVehicle.strVehicleText1 = "G1";
    return std::make_shared<CParkingLotAlarm>(data);
}

double Percentile(std::vector<std::int64_t> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return static_cast<double>(values[i]) / 1e6;
}

struct Figures {
    double pageP50 = 0, pageP99 = 0, floorP50 = 0, floorP99 = 0, refilterMs = 0;
    int pushed = 0, arrived = 0, shown = 0, missing = 0;
} g_figures;

void BM_PostToRowAt100PerSecond(benchmark::State& state)
{
    QTemporaryDir home; // the page's picture folder
    qputenv("LOTWARDEN_HOME", (home.path() + QLatin1Char('/')).toUtf8());
    SetAlarmAudioFactory([] {
        AlarmAudio audio;
        audio.sound = std::make_unique<CAlarmSound>();
        return audio;
    });
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    // Filters run newest first: floor, then the page, then the row check.
    auto page = std::make_unique<CRTAlarmWidget>();
    page->resize(1280, 720);
    page->show();
    CArrivalFilter afterPage(page.get());
    CArrivalFilter floor;
    controller->removeEventFilter(page.get());
    controller->installEventFilter(&afterPage);
    controller->installEventFilter(page.get());
    controller->installEventFilter(&floor);

    // The full list at 2000, half of it passing the name filter.
    for (int n = 0; n < Prefilled(); ++n)
        CPublicClientController::PostEvent(new AlarmEvent(new ParkAlarmEventStruct{1, Alarm(n)}));
    QCoreApplication::processEvents();
    page->findChild<CorvelGUIToolkit::CFilterLineEdit*>(QStringLiteral("m_pAlarmName"))->setText(
        QStringLiteral("Blocked"));
    const Clock::time_point filterStart = Clock::now();
    page->OnSearchBtnClicked();
    g_figures.refilterMs = std::chrono::duration<double, std::milli>(Clock::now() - filterStart).count();
    page->OnPageUpdateTimeOut();
    afterPage.delays.clear();
    floor.delays.clear();

    for (auto _ : state) {
        const int count = static_cast<int>(kRate * RunSeconds());
        std::atomic<bool> done{false};
        std::thread pusher([&] {
            const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kRate));
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < count; ++i) {
                std::this_thread::sleep_until(start + period * i);
                // Odd numbers pass the filter: every alarm's row is on the page.
                CClientAlarmListener::Instance().OnNewAlarm(Alarm(2 * (Prefilled() + i) + 1));
            }
            done = true;
        });
        const Clock::time_point limit =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(RunSeconds() + 10));
        while ((!done || static_cast<int>(floor.delays.size()) < count) && Clock::now() < limit)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pusher.join();
        g_figures.pushed = count;
    }
    g_figures.arrived = static_cast<int>(floor.delays.size());
    g_figures.shown = static_cast<int>(afterPage.delays.size());
    g_figures.missing = afterPage.missing;
    g_figures.pageP50 = Percentile(afterPage.delays, 0.5);
    g_figures.pageP99 = Percentile(afterPage.delays, 0.99);
    g_figures.floorP50 = Percentile(floor.delays, 0.5);
    g_figures.floorP99 = Percentile(floor.delays, 0.99);
    state.counters["page_p50_ms"] = g_figures.pageP50;
    state.counters["page_p99_ms"] = g_figures.pageP99;
    state.counters["floor_p50_ms"] = g_figures.floorP50;
    state.counters["floor_p99_ms"] = g_figures.floorP99;

    controller->removeEventFilter(&floor);
    controller->removeEventFilter(&afterPage);
    page.reset();
    CPublicClientController::DeleteInstance();
    SetAlarmAudioFactory(AlarmAudioFactory());
}
BENCHMARK(BM_PostToRowAt100PerSecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void Figure(const char* name, double value)
{
    std::printf("figure %s %.3f\n", name, value);
}

// Rows not shown and alarms that never reached the controller.
void Judge()
{
    const int lost = g_figures.pushed - g_figures.arrived;
    std::printf("figure rtalarm_lost %d\nfigure rtalarm_rows_not_shown %d\n", lost, g_figures.missing);
    if (g_figures.shown == 0)
        lwbench::Fail("no alarm's row showed");
    // The smoke pass proves that it runs; a measuring run judges the losses.
    if (g_smoke)
        return;
    if (lost > 0)
        lwbench::Fail(std::to_string(lost) + " of " + std::to_string(g_figures.pushed) +
                      " alarms never reached the controller");
    if (g_figures.missing > 0)
        lwbench::Fail(std::to_string(g_figures.missing) + " alarms' rows were not on the page");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 0.5)
            g_smoke = true;
    lwbench::UseOffscreenUnlessNamed();
    QApplication app(argc, argv);
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    std::printf("\nReal-time alarm page, %.0f alarms/s for %.0f s, list at %d, name filter set:\n", kRate,
                RunSeconds(), Prefilled());
    std::printf("  %d posted, %d rows shown on arrival, %d not shown\n", g_figures.pushed, g_figures.shown,
                g_figures.missing);
    Figure("rtalarm_post_to_row_p50_ms", g_figures.pageP50);
    Figure("rtalarm_post_to_row_p99_ms", g_figures.pageP99);
    Figure("rtalarm_post_to_filter_floor_p50_ms", g_figures.floorP50);
    Figure("rtalarm_post_to_filter_floor_p99_ms", g_figures.floorP99);
    if (g_figures.floorP50 > 0)
        Figure("rtalarm_row_over_floor_p50_ratio", g_figures.pageP50 / g_figures.floorP50);
    if (g_figures.floorP99 > 0)
        Figure("rtalarm_row_over_floor_p99_ratio", g_figures.pageP99 / g_figures.floorP99);
    Figure("rtalarm_refilter_2000_ms", g_figures.refilterMs);
    Judge();
    return lwbench::Verdict();
}
