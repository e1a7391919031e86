// Plates pushed by the simulated event server at 100 a second over sixteen
// cameras (four in the smoke run), each shown live in one of the plate
// plug-in's sixteen panes (the plug-in loaded by the console's plug-in host,
// the console logged in to a large site and the site downloaded). A thread of
// its own pushes the plates on schedule; each plate is timed from the time it
// was due (start + i x period) until its tiles have been painted in its pane's
// list and in the page's own list; as the floor, the same pushes to a bare
// plate listener on a module of its own, in the same run, timed from the same
// due times. A tile that never paints (or a plate the floor never hears) is
// lost: it counts in the percentiles with the time waited for it, as a lower
// bound. A run whose pushes fall short of the rate, or that loses a tile or a
// plate, fails; the smoke run fails only when no plate reached a tile or the
// floor. Also the process's resident memory once the sixteen panes are live.
// Figures: tile_paint_p50_ms, tile_paint_p99_ms, floor_p50_ms, floor_p99_ms,
// tile_floor_ratio_p99, tiles_lost, floor_lost, push_reached_per_s,
// resident_mib.
#include "controller/Plugin/PluginManager.h"
#include "controller/Service/DownloadResource/DownloadResource.h"
#include "controller/Service/DownloadResource/DownloadResourceObserver.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"
#include "logical/InitLogical.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModels.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Linkmoor/LPRCommListener.h>
#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Plinth/MessageLoop.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/CentralServer.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/site/PlateGenerator.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/IAbstractAppUI.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/IClientAppPluginAPI.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>
#include <lwbench/Stats.h>
#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ParkingLot;
using Clock = std::chrono::steady_clock;

constexpr int kTilePanes = 16;
// Panes with a camera live: every one in a measuring run, four in the smoke
// run (its CPU goes mostly to encoding and decoding the live streams).
const int kLivePanes = lwbench::Size(kTilePanes, 4);
constexpr int kTileRate = 100; // plates a second
const int kTilePlates = lwbench::Size(3000, 64);

sitesim::SiteSize LargeSite()
{
    sitesim::SiteSize size;
    size.parkingLots = lwbench::Size(100, 2);
    size.lanes = lwbench::Size(400, 4);
    size.encodeDevices = lwbench::Size(2000, 4);
    size.cameras = lwbench::Size(20000, 64);
    size.servers = 4;
    size.users = lwbench::Size(50, 2);
    size.vehicleLists = lwbench::Size(50000, 10);
    size.records = 0;
    return size;
}

bool WaitWithEvents(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto until = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > until)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool IsA(const QObject* object, const char* className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}

QList<QWidget*> Children(QWidget* root, const char* className)
{
    QList<QWidget*> out;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (IsA(child, className))
            out.append(child);
    return out;
}

QModelIndex FindCamera(const QAbstractItemModel* model, int cameraId, const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (model->data(index, Datawick::RoleNodeType).toUInt() == Datawick::NodeCamera &&
            model->data(index, Datawick::RoleCameraId).toInt() == cameraId)
            return index;
        const QModelIndex below = FindCamera(model, cameraId, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

void Click(QWidget* widget, const QPoint& pos, bool twice)
{
    const QPoint global = widget->mapToGlobal(pos);
    std::vector<QEvent::Type> types = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    if (twice) {
        types.push_back(QEvent::MouseButtonDblClick);
        types.push_back(QEvent::MouseButtonRelease);
    }
    for (QEvent::Type type : types) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// First paint of each plate's tile, in a pane's list and in the page's list.
class CPaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && IsA(watched, "Platescope::CSingleLicensePlateWidget")) {
            auto* tile = static_cast<QWidget*>(watched);
            auto* label = tile->findChild<QLabel*>(QStringLiteral("m_pLblPlate"));
            const QString plate = label ? (label->toolTip().isEmpty() ? label->text() : label->toolTip()) : QString();
            if (!plate.isEmpty()) {
                bool inPage = false;
                for (QWidget* up = tile->parentWidget(); up; up = up->parentWidget())
                    inPage |= up->objectName() == QLatin1String("m_pLPRRealTimeWidget");
                auto& seen = inPage ? pagePaints : panePaints;
                seen.emplace(plate.toStdString(), Clock::now());
            }
        }
        return QObject::eventFilter(watched, event);
    }
    std::map<std::string, Clock::time_point> panePaints;
    std::map<std::string, Clock::time_point> pagePaints;
};

// The floor: a bare plate listener.
class CBareListener : public linkmoor::LPRCommListener {
public:
    void OnLPRData(const linkmoor::EsLPRDataMsg& data) override
    {
        const auto now = Clock::now();
        std::lock_guard<std::mutex> guard(lock);
        arrivals.emplace(data.strPlateNo, now);
    }
    std::mutex lock;
    std::map<std::string, Clock::time_point> arrivals;
};

class CEndWaiter : public CDownloadResourceObserver {
public:
    void UpdateDownloadResourceState(const Param& param) override
    {
        if (param.nState == 0 || param.nState == 1) {
            ok = param.nState == 0;
            done = true;
        }
    }
    std::atomic<bool> done{false};
    std::atomic<bool> ok{false};
};

double g_p50 = 0, g_p99 = 0, g_floor50 = 0, g_floor99 = 0;
long g_residentKiB = 0;
int g_tilesLost = 0, g_floorLost = 0;
double g_pushReached = 0;

// The console logged in to the large site with the plug-in loaded and
// sixteen cameras live; null message when ready.
struct Console {
    sitesim::CWholeSite site{sitesim::GenerateSite(LargeSite())};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    std::string home;
    std::string error;
    QWidget* widget = nullptr;
    std::vector<std::string> cameras; // index codes, one per pane
    unsigned floorModule = 0;
    CBareListener floor;

    Console()
    {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
        home = lwbench::MakeTemporaryFolder("/tmp/lw-plate-bench-XXXXXX");
        if (home.empty()) {
            error = "no program folder";
            return;
        }
        home += "/";
        setenv("LOTWARDEN_HOME", home.c_str(), 1);
        std::filesystem::copy_file(LW_BENCHMARK_DB, home + "ParkingLotClient");
        if (!site.Start(0, error, true))
            return;
        site.Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});
        site.Plates().Stop();
        rpc_protobuf::HttpGlobalInit();
        CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        // The work loops (plate link, alarm link, ...) as the program starts them.
        Plinth::StartWorkLoops();
        dispatcher = std::make_unique<CBaseMainThreadSynch>();
        dispatcher->Start();
        CInterfaceSet::Instance().SetMainThreadSynch(dispatcher.get());
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        const std::shared_ptr<CSPM> spm =
            CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(site.Central().Port()));
        if (!spm || !CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", "") ||
            !WaitWithEvents([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }, std::chrono::minutes(1))) {
            error = "the log-in failed";
            return;
        }
        CEndWaiter waiter;
        CDownloadResource download;
        download.AddObserver(&waiter);
        const bool started = download.Start();
        WaitWithEvents([&] { return waiter.done.load(); }, std::chrono::minutes(5));
        download.RemoveObserver(&waiter);
        if (!started || !waiter.ok) {
            error = "the download failed";
            return;
        }
        InstallResourceLookups();
        CInterfaceSet& console = CInterfaceSet::Instance();
        console.Init();
        VNS_Init();
        CDeviceWorkThread::Instance().Start();
        Mediafen::InitMediafen();
        Livewell::InitLivewell(console.GetCmsManager(), console.GetSystemManager(), nullptr,
                               console.GetUserManager(), console.GetSMSManager(), nullptr, nullptr);
        Datawick::CPublicClientController::CreateInstance(nullptr);
        Datawick::CPublicClientController::InitControllerPark(console.GetSystemManager(), console.GetUserManager(),
                                                              nullptr, nullptr, nullptr, console.GetCmsManager());
        Datawick::CPublicClientController::InitAlarmListenerPark(
            console.GetEncDeviceManager(), console.GetSMSManager(), console.GetStorageServerManager(),
            console.GetCVRServerManager(), console.GetNVRServerManager());
        int linkError = 0;
        Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().Init(linkError);
        if (!LoadPlugin() || !ShowSixteenCameras())
            return;
        OpenFloor();
    }

    bool LoadPlugin()
    {
        const QString folder = QString::fromStdString(home);
        QDir().mkpath(folder + QStringLiteral("plugins"));
        QDir().mkpath(folder + QStringLiteral("WidgetLayout"));
        const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
        if (!QFile::copy(bin + QStringLiteral("libPlatescope.so"), folder + QStringLiteral("plugins/libPlatescope.so")) ||
            !QFile::copy(bin + QStringLiteral("WidgetLayout/WidgetLayout.xml"),
                         folder + QStringLiteral("WidgetLayout/WidgetLayout.xml"))) {
            error = "the plug-in or the layout file is not built";
            return false;
        }
        QFile list(folder + QStringLiteral("Plugin.xml"));
        list.open(QIODevice::WriteOnly);
        list.write("<?xml version=\"1.0\"?>\n<PluginList>\n"
                   "  <Plugin id=\"1\" type=\"application\" drag=\"0\">plugins/libPlatescope.so</Plugin>\n"
                   "</PluginList>\n");
        list.close();
        if (!tessel::CPluginManager::Instance().Init() || tessel::CPluginManager::Instance().GetPlugins().empty()) {
            error = "the plug-in did not load";
            return false;
        }
        tessel::IAbstractWidget* page = tessel::CPluginManager::Instance().GetPlugins().front()->GetUI()->GetMainWidget();
        widget = page->GetWidget();
        page->OnViewsStarted();
        page->UpdateAfterSwitchUser();
        widget->resize(1920, 1080);
        widget->show();
        page->EnsureContent();
        return true;
    }

    bool ShowSixteenCameras()
    {
        // Sixteen windows: every pane visible, the page's list shown.
        auto* cutMore = widget->findChild<QToolButton*>(QStringLiteral("m_pBtnCutMore"));
        QWidget* picker = cutMore ? cutMore->findChild<QWidget*>(QStringLiteral("CSelectCutNum")) : nullptr;
        if (!picker) {
            error = "no division picker";
            return false;
        }
        picker->findChildren<QToolButton*>().value(5)->click();
        auto* tree = widget->findChild<QAbstractItemView*>(QStringLiteral("m_pGroupTree"));
        const QList<QWidget*> panes = Children(widget, "CStreamPlayWindow");
        if (!tree || panes.size() != kTilePanes) {
            error = "no tree or not sixteen panes";
            return false;
        }
        for (const sitesim::SiteCamera& camera : site.Site().cameras) {
            if (static_cast<int>(cameras.size()) == kLivePanes)
                break;
            const QModelIndex row = FindCamera(tree->model(), camera.id);
            if (camera.online && camera.areaId != 0 && row.isValid()) {
                // A device log-in waits behind its dialog until it ends.
                CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* box) {
                    QTimer::singleShot(20000, box, [box] { box->done(QDialog::Rejected); });
                    return box->QDialog::exec();
                });
                QWidget* pane = panes.at(static_cast<int>(cameras.size()));
                Click(pane, pane->rect().center(), false);
                tree->scrollTo(row);
                Click(tree->viewport(), tree->visualRect(row).center(), true);
                cameras.push_back(camera.indexCode);
            }
        }
        sitesim::CEventServer* es = site.EventServer(site.Site().eventServers.at(0).id);
        if (static_cast<int>(cameras.size()) != kLivePanes ||
            !WaitWithEvents([&] { return es->Subscriptions().size() >= static_cast<std::size_t>(kLivePanes); },
                            std::chrono::seconds(30))) {
            error = "the cameras did not start";
            return false;
        }
        WaitWithEvents([] { return false; }, std::chrono::milliseconds(lwbench::Size(2000, 500))); // the first pictures
        return true;
    }

    void OpenFloor()
    {
        const sitesim::SiteServer& server = site.Site().eventServers.at(0);
        UserInfoStruct user;
        CUserManager::Instance().GetCurrentUser(user);
        floorModule = CSPMManager::Instance().GetCurrentSPM()->GetID() + 1000;
        linkmoor::EventServerCommWrapper& link = Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
        int openError = 0;
        if (!link.InitCommModule(floorModule, linkmoor::kModuleLPR, "127.0.0.1",
                                 site.EventServer(server.id)->Port(), static_cast<unsigned>(user.userId),
                                 user.sessionId, openError) ||
            !link.RegisterCommListener(floorModule, linkmoor::kModuleLPR, &floor)) {
            error = "the floor's module did not open";
            return;
        }
        std::vector<std::string> failed;
        if (!link.SubscribeLPR(floorModule, cameras, true, failed))
            error = "the floor's subscription failed";
    }
};

Console& TheConsole()
{
    static Console* console = new Console; // lives to the end: singletons hold parts of it
    return *console;
}

void BM_PlateToPaintedTiles(benchmark::State& state)
{
    Console& console = TheConsole();
    if (!console.error.empty()) {
        state.SkipWithError(console.error.c_str());
        return;
    }
    g_residentKiB = lwbench::ResidentKiB();
    for (auto _ : state) {
        CPaintWatch paints;
        qApp->installEventFilter(&paints);
        {
            std::lock_guard<std::mutex> guard(console.floor.lock);
            console.floor.arrivals.clear();
        }
        // Off the GUI thread: a GUI thread busy painting must not hold the
        // pushes back, nor hide the wait by stamping late.
        std::map<std::string, Clock::time_point> due; // by plate
        std::vector<Clock::time_point> pushedAt;
        std::atomic<bool> pushing{true};
        const auto start = Clock::now();
        std::thread pusher([&] {
            for (int i = 0; i < kTilePlates; ++i) {
                const auto at = start + std::chrono::microseconds(1000000LL * i / kTileRate);
                std::this_thread::sleep_until(at);
                pushedAt.push_back(Clock::now());
                const std::string record = console.site.Plates().PushPlate(console.cameras[i % kLivePanes]);
                due.emplace(console.site.Plates().PlateOf(record), at);
            }
            pushing = false;
        });
        WaitWithEvents([&] { return !pushing.load(); }, std::chrono::minutes(10));
        pusher.join();
        // Until every tile has painted, or nothing more has for a second (a
        // tile pushed out of sight before its first paint never paints).
        std::size_t seen = 0;
        auto lastChange = Clock::now();
        WaitWithEvents(
            [&] {
                const std::size_t now = paints.panePaints.size() + paints.pagePaints.size();
                if (now != seen) {
                    seen = now;
                    lastChange = Clock::now();
                }
                if (Clock::now() - lastChange > std::chrono::seconds(1))
                    return true;
                for (const auto& plate : due)
                    if (!paints.panePaints.count(plate.first) || !paints.pagePaints.count(plate.first))
                        return false;
                return true;
            },
            std::chrono::seconds(10));
        qApp->removeEventFilter(&paints);
        const auto waited = Clock::now();

        std::vector<double> tiles, floor;
        g_tilesLost = g_floorLost = 0;
        const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        std::lock_guard<std::mutex> guard(console.floor.lock);
        for (const auto& plate : due) {
            const auto pane = paints.panePaints.find(plate.first);
            const auto page = paints.pagePaints.find(plate.first);
            if (pane == paints.panePaints.end() || page == paints.pagePaints.end()) {
                ++g_tilesLost;
                tiles.push_back(ms(waited - plate.second));
            } else {
                tiles.push_back(ms(std::max(pane->second, page->second) - plate.second));
            }
            const auto arrived = console.floor.arrivals.find(plate.first);
            if (arrived == console.floor.arrivals.end()) {
                ++g_floorLost;
                floor.push_back(ms(waited - plate.second));
            } else {
                floor.push_back(ms(arrived->second - plate.second));
            }
        }
        g_tilesLost += kTilePlates - static_cast<int>(due.size()); // plates the site could not name
        g_p50 = lwbench::Percentile(tiles, 0.50);
        g_p99 = lwbench::Percentile(tiles, 0.99);
        g_floor50 = lwbench::Percentile(floor, 0.50);
        g_floor99 = lwbench::Percentile(floor, 0.99);
        g_pushReached = pushedAt.size() > 1 ? (pushedAt.size() - 1) / std::chrono::duration<double>(
                                                                          pushedAt.back() - pushedAt.front())
                                                                          .count()
                                            : 0;
    }
    state.counters["tiles_lost"] = g_tilesLost;
    state.counters["push_reached_per_s"] = g_pushReached;
    state.counters["plates"] = kTilePlates;
    // The smoke pass proves that the benchmark runs: every step reached at
    // least once; only a measuring run judges the rate and the losses.
    if (lwbench::Smoke()) {
        if (g_tilesLost == kTilePlates)
            lwbench::Fail("no plate's tiles painted");
        if (g_floorLost == kTilePlates)
            lwbench::Fail("no plate reached the floor's listener");
        return;
    }
    if (g_pushReached < 0.95 * kTileRate)
        lwbench::Fail("the pushes fell short of " + std::to_string(kTileRate) + "/s: reached " +
                      std::to_string(static_cast<int>(g_pushReached)) + "/s");
    if (g_tilesLost > 0)
        lwbench::Fail(std::to_string(g_tilesLost) + " of " + std::to_string(kTilePlates) +
                      " plates' tiles never painted");
    if (g_floorLost > 0)
        lwbench::Fail(std::to_string(g_floorLost) + " of " + std::to_string(kTilePlates) +
                      " plates never reached the floor's listener");
}
BENCHMARK(BM_PlateToPaintedTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int PrintFigures()
{
    std::printf("figure tile_paint_p50_ms %.3f\n", g_p50);
    std::printf("figure tile_paint_p99_ms %.3f\n", g_p99);
    std::printf("figure floor_p50_ms %.3f\n", g_floor50);
    std::printf("figure floor_p99_ms %.3f\n", g_floor99);
    std::printf("figure tile_floor_ratio_p99 %.2f\n", g_floor99 > 0 ? g_p99 / g_floor99 : 0.0);
    std::printf("figure tiles_lost %d\n", g_tilesLost);
    std::printf("figure floor_lost %d\n", g_floorLost);
    std::printf("figure push_reached_per_s %.1f\n", g_pushReached);
    std::printf("figure resident_mib %.1f\n", static_cast<double>(g_residentKiB) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The console's threads and the plug-in hold parts of the process: end it here.
    return lwbench::RunBenchmarks(argc, argv, PrintFigures, true);
}
