// Passages pushed by the simulated park event server at 100 a second over 64
// lanes to the lanes and the strip wired as the vehicle tracking page wires
// them; the page shows one gateway and the lanes filter out the rest. Each
// passage of that gateway is timed from the simulator's send stamp until its
// lane and its card have been painted with its pictures; as the floor, every
// passage from the same send stamp to the parking-data hub's listener, in
// the same run. Figures: figure <name> <value>. A passage that never painted
// or never reached the hub is lost, and a measuring run that loses any, or
// whose generator sent short, fails; the smoke run fails when nothing painted.
#include "controller/Public/ParkingDataNotifyController.h"
#include "logical/AlarmWorkThread.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotifyListener.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>
#include <sitesim/pictures/PictureMaker.h>

#include <QApplication>
#include <QGridLayout>
#include <QTemporaryDir>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

using namespace ParkingLot;
constexpr int kLanePaintLanes = 64;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Every passage the hub hands out, from its send stamp.
class CHubLatency : public CParkingDataNotifyListener {
public:
    void OnManualSnapResult(const PlateManualSnapInfo&) override {}
    void OnParkingSpaceCount(const ParkingSpaceCount&) override {}
    void OnLicensePlateRecord(const PlateInfo& info) override
    {
        const std::int64_t now = NowNs();
        const std::int64_t sent = sitesim::SendStampOf(info.struExtInfo.strExtra1);
        std::lock_guard<std::mutex> guard(lock);
        if (sent > 0)
            latenciesNs.push_back(now - sent);
    }
    std::mutex lock;
    std::vector<std::int64_t> latenciesNs;
};

double PercentileMs(std::vector<std::int64_t> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return static_cast<double>(values[index]) / 1e6;
}

std::shared_ptr<CEntrance> BenchLane(int gateway, int direction)
{
    EntranceData lane;
    lane.strGatewayId = "G" + std::to_string(gateway);
    lane.strGatewayName = lane.strGatewayId;
    lane.strPassageId = direction == 0 ? "lane-" + std::to_string(gateway) : "out-" + std::to_string(gateway);
    lane.strParkingLotId = "PL1";
    lane.nDirection = direction;
    lane.nBarrierType = 0;
    return std::make_shared<CEntrance>(lane);
}

} // namespace

int main(int argc, char** argv)
{
    lwbench::UseOffscreenUnlessNamed();
    QTemporaryDir home;
    qputenv("LOTWARDEN_HOME", (home.path() + QLatin1Char('/')).toUtf8());
    QApplication app(argc, argv);
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());

    // One car park of 64 gateways, each an entry lane (where the passages
    // arrive) and an exit lane; the first gateway is the one shown.
    ParkingLotData lot;
    lot.strId = "PL1";
    lot.strName = "Bench park";
    std::vector<std::shared_ptr<CPairEntrace>> pairs;
    for (int i = 0; i < kLanePaintLanes; ++i)
        pairs.push_back(std::make_shared<CPairEntrace>(BenchLane(i, 0), BenchLane(i, 1)));
    CParkingMgr::Instance().Add("PL1", std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{}, pairs));
    CParkingMgr::Instance().SetCurPairEntrace("G0");
    CSystemManager::Instance().GetSystemConfig()->SetScreenDivision(0);

    CAlarmWorkThread::Instance().Start();
    CParkEventServerCommMgr::Instance().InitLib();
    CHubLatency hub;
    CParkingDataNotify::Instance()->RegisterListener(&hub);
    QObject relayParent;
    CParkingDataNotifyController::Instance(&relayParent); // before the lanes, which connect to it

    // The lanes and the strip as the page lays them out and wires them.
    QWidget page;
    auto* grid = new QGridLayout(&page);
    auto* entry = new CExitWidget(&page);
    entry->setObjectName(QStringLiteral("m_pWidgetEntrance"));
    auto* exit = new CExitWidget(&page);
    exit->setObjectName(QStringLiteral("m_pWidgetExit"));
    auto* strip = new CVehicleBrowse(&page);
    strip->setFixedHeight(164);
    grid->addWidget(entry, 0, 0);
    grid->addWidget(exit, 0, 1);
    grid->addWidget(strip, 1, 0, 1, 2);
    std::vector<std::int64_t> paintedNs;
    for (CExitWidget* lane : {exit, entry}) {
        lane->InitLaneKind();
        QObject::connect(lane, &CExitWidget::SignalDetailVehicleInfo, strip, &CVehicleBrowse::OnAddVehicleInfo);
        QObject::connect(lane, &CExitWidget::SignalUpdateDetailVehicleInfo, strip, &CVehicleBrowse::OnUpdateVehicleInfo);
        // After the strip took the card: lane and strip painted now.
        QObject::connect(lane, &CExitWidget::SignalDetailVehicleInfo, &page,
                         [&paintedNs, strip, lane](const DetailVehicleInfoStruct&) {
                             lane->repaint();
                             strip->repaint();
                             const std::int64_t sent =
                                 sitesim::SendStampOf(lane->GetLicensePlateData().struExtInfo.strExtra1);
                             if (sent > 0)
                                 paintedNs.push_back(NowNs() - sent);
                         });
        lane->SetGateWay("G0");
    }
    page.resize(1500, 700);
    page.show();
    QCoreApplication::processEvents();

    sitesim::CParkEventServer pes([](const std::string&, const std::string&) { return true; });
    if (!pes.Start()) {
        std::fprintf(stderr, "no simulated park event server\n");
        CParkingMgr::Instance().Clear();
        return 1;
    }
    auto& wrapper = Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Instance();
    int error = 0;
    const int handle = wrapper.LoginCommModule("127.0.0.1", pes.Port(), 1, "bench", error);
    if (handle <= 0) {
        std::fprintf(stderr, "no log-in at the simulated park event server (%d)\n", error);
        CParkingMgr::Instance().Clear();
        return 1;
    }
    for (int i = 0; i < kLanePaintLanes; ++i) {
        linkmoor::PESGuardData guard;
        guard.strParkingLotId = "PL1";
        guard.strGatewayId = "G" + std::to_string(i);
        guard.bArm = true;
        wrapper.Guard(handle, guard);
    }

    const sitesim::PassagePictures pictures = sitesim::MakePassagePictures("gen", "GEN 100");
    sitesim::CPassageGenerator::Config config;
    config.passagesPerSecond = 100;
    config.count = lwbench::Size(6400, 128); // 64 s: 100 passages of the shown gateway
    config.serverId = "pes-1";
    config.platePicture = pictures.plate;
    config.vehiclePicture = pictures.vehicle;
    for (int i = 0; i < kLanePaintLanes; ++i)
        config.lanes.push_back({"PL1", "G" + std::to_string(i), "lane-" + std::to_string(i)});
    const std::size_t shown = static_cast<std::size_t>(config.count / kLanePaintLanes);
    sitesim::CPassageGenerator generator(pes, config);
    generator.Start();
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(config.count * 10) + 20000);
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::lock_guard<std::mutex> guard(hub.lock);
        if (paintedNs.size() >= shown && hub.latenciesNs.size() >= static_cast<std::size_t>(config.count))
            break;
    }
    generator.Stop();

    std::vector<std::int64_t> floor;
    {
        std::lock_guard<std::mutex> guard(hub.lock);
        floor = hub.latenciesNs;
    }
    const double p50 = PercentileMs(paintedNs, 0.50);
    const double p99 = PercentileMs(paintedNs, 0.99);
    const double floorP50 = PercentileMs(floor, 0.50);
    const double floorP99 = PercentileMs(floor, 0.99);
    const int lanesLost = static_cast<int>(shown) - static_cast<int>(std::min(paintedNs.size(), shown));
    const int hubLost = config.count - static_cast<int>(std::min(floor.size(), static_cast<std::size_t>(config.count)));
    std::printf("passages %d pushed, %zu of the shown gateway painted, %zu at the hub\n", generator.Sent(),
                paintedNs.size(), floor.size());
    std::printf("figure lane_paint_p50_ms %.2f\n", p50);
    std::printf("figure lane_paint_p99_ms %.2f\n", p99);
    std::printf("figure hub_listener_p50_ms %.2f\n", floorP50);
    std::printf("figure hub_listener_p99_ms %.2f\n", floorP99);
    std::printf("figure p99_ratio %.2f\n", floorP99 > 0 ? p99 / floorP99 : 0.0);
    std::printf("figure lane_paint_lost %d\n", lanesLost);
    std::printf("figure hub_listener_lost %d\n", hubLost);
    if (paintedNs.empty())
        lwbench::Fail("no passage painted");
    // The smoke pass proves that it runs; a measuring run judges the losses.
    if (!lwbench::Smoke()) {
        if (generator.Sent() < config.count)
            lwbench::Fail("the generator sent " + std::to_string(generator.Sent()) + " of " +
                          std::to_string(config.count) + " passages");
        if (lanesLost > 0)
            lwbench::Fail(std::to_string(lanesLost) + " of " + std::to_string(shown) +
                          " passages of the shown gateway never painted");
        if (hubLost > 0)
            lwbench::Fail(std::to_string(hubLost) + " of " + std::to_string(config.count) +
                          " passages never reached the hub");
    }

    wrapper.LogoutCommModule(handle);
    CParkingDataNotify::Instance()->UnregisterListener(&hub);
    CParkEventServerCommMgr::Instance().UninitLib();
    CAlarmWorkThread::Instance().Stop();
    pes.Stop();
    CParkingMgr::Instance().Clear();
    return lwbench::Verdict();
}
