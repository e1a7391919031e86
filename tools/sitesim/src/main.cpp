// sitesim: the simulated site on 127.0.0.1, for running the console against.
#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/PesScenario.h"
#include "sitesim/SiteDescription.h"
#include "sitesim/es/EventServer.h"
#include "sitesim/media/MediaHub.h"
#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/site/DemoAlarms.h"
#include "sitesim/site/DemoPassages.h"
#include "sitesim/site/LaneSerialPorts.h"
#include "sitesim/site/PlateGenerator.h"
#include "sitesim/site/WholeSite.h"

#include <QGuiApplication>

#include <atomic>
#include <memory>
#include <thread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Written to stderr before main returns 2, the exit code every argument error uses.
void Usage()
{
    std::fprintf(stderr,
                 "usage: sitesim [--site FILE] [--port N] [--scenario FILE] [--central-only] [--plate-period MS]\n"
                 "               [--plate-alarm-every N]\n"
                 "               [--alarm-period MS] [--passage-period MS] [--lanes-log FILE]\n"
                 "               [--pes-port N [--pes-id ID] [--pes-scenario FILE]]\n"
                 "       sitesim --generate-site FILE [size knobs]\n"
                 "  --site FILE           the site description (JSON); without it the demo site\n"
                 "  --port N              port of the central server on 127.0.0.1 (default 0: chosen at run time)\n"
                 "  --scenario FILE       plays the pushes of FILE (JSON), each on the park event server\n"
                 "                        of its car park\n"
                 "  --central-only        runs the central server alone, without the site's peers\n"
                 "  --plate-period MS     a plate every MS milliseconds for each camera a console subscribed\n"
                 "                        at the event server, but the demo's lane cameras, whose plates are\n"
                 "                        their passages' (default 4000; 0: none)\n"
                 "  --plate-alarm-every N every N-th plate is followed by a vehicle-list alarm of the event\n"
                 "                        server naming its record (default 5; 0: none)\n"
                 "  --alarm-period MS     a demo alarm every MS milliseconds, car-park and camera alarms in\n"
                 "                        turn, some ending later; those that ask for the pop-up once a\n"
                 "                        minute (default 0: none)\n"
                 "  --lanes-log FILE      the demo's lane hardware: serial barrier relays at one gateway and\n"
                 "                        a serial screen at every lane on pseudo-terminals (\"serial COM<n>\n"
                 "                        <device>\" lines); what a console writes there goes to FILE\n"
                 "  --passage-period MS   the demo's traffic: a step every MS milliseconds, an entry and on the\n"
                 "                        next step an exit at every gateway, each lane at most once per 12 s\n"
                 "                        (its screen shows a text for 10 s) (default 0: none)\n"
                 "  --generate-site FILE  writes the generated demo site to FILE and exits\n"
                 "  --pes-port N          also runs a separate park event server on 127.0.0.1:N (0: chosen\n"
                 "                        at run time)\n"
                 "  --pes-id ID           its server id in vehicle picture URLs (default \"pes-1\")\n"
                 "  --pes-scenario FILE   plays the pushes of FILE (JSON) on it\n"
                 "Every passage and plate is its camera's vehicle in the video at its time, live and\n"
                 "recorded (the demo site records at 1280x720).\n"
                 "size knobs (with --generate-site):\n"
                 "  --parking-lots N --lanes N --encode-devices N --cameras N --servers N\n"
                 "  --users N --vehicle-lists N --records N --logs N\n");
}

// Parses base 10 and requires the whole text to be consumed, with min and max inclusive. For a
// port, "80x" and "70000" are refused and "8080" is accepted. On failure, value is left unchanged,
// so the flag's default survives only if main then exits.
bool ReadNumber(const char* text, long min, long max, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // strtol skips leading whitespace and accepts a sign, so "-0" passes a 0 minimum. A value that
    // overflows long exceeds every max used here and is refused.
    if (!end || end == text || *end != '\0' || number < min || number > max)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    int platePeriod = 4000;
    int plateAlarmEvery = 5;
    int alarmPeriod = 0;
    int passagePeriod = 0;
    std::string lanesLogPath;
    std::string sitePath;
    std::string generatePath;
    // -1 means no separate park event server. 0 asks for a port chosen at run time.
    int pesPort = -1;
    std::string pesId = "pes-1";
    std::string pesScenarioPath;
    std::string scenarioPath;
    bool centralOnly = false;
    sitesim::SiteSize size;
    // Maps each size flag to its SiteSize field so that one loop parses them all.
    const struct {
        const char* name;
        int* value;
    } knobs[] = {
        {"--parking-lots", &size.parkingLots}, {"--lanes", &size.lanes},     {"--encode-devices", &size.encodeDevices},
        {"--cameras", &size.cameras},          {"--servers", &size.servers}, {"--users", &size.users},
        {"--vehicle-lists", &size.vehicleLists}, {"--records", &size.records}, {"--logs", &size.logs},
    };
    // Set by any size flag, so that size flags without --generate-site can be refused after
    // parsing.
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        // A value flag given as the last argument fails this test and falls through to the knob
        // loop, which does not know it either. Usage then follows with exit 2.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 65535, port)) {
                Usage();
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--pes-port") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 65535, pesPort)) {
                Usage();
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--plate-alarm-every") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 1000000, plateAlarmEvery)) {
                Usage();
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--plate-period") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 3600000, platePeriod)) {
                Usage();
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--alarm-period") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 3600000, alarmPeriod)) {
                Usage();
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--lanes-log") == 0 && hasValue) {
            lanesLogPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--passage-period") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 3600000, passagePeriod)) {
                Usage();
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--pes-id") == 0 && hasValue) {
            pesId = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--pes-scenario") == 0 && hasValue) {
            pesScenarioPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--scenario") == 0 && hasValue) {
            scenarioPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--central-only") == 0) {
            centralOnly = true;
            continue;
        }
        if (std::strcmp(argv[i], "--site") == 0 && hasValue) {
            sitePath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--generate-site") == 0 && hasValue) {
            generatePath = argv[++i];
            continue;
        }
        bool known = false;
        // The names are distinct, so at most one knob matches and consumes the next argument.
        for (const auto& knob : knobs) {
            if (std::strcmp(argv[i], knob.name) == 0 && hasValue) {
                if (!ReadNumber(argv[++i], 0, 10000000, *knob.value)) {
                    Usage();
                    return 2;
                }
                known = sized = true;
            }
        }
        if (!known) {
            Usage();
            return 2;
        }
    }

    // Generation runs before the GUI application exists and exits with 0. Combining it with --site
    // is an argument error.
    if (!generatePath.empty()) {
        if (!sitePath.empty()) {
            Usage();
            return 2;
        }
        std::string error;
        if (!sitesim::SaveSite(generatePath, sitesim::GenerateSite(size), error)) {
            std::fprintf(stderr, "sitesim: %s\n", error.c_str());
            return 1;
        }
        std::printf("sitesim: site written to %s\n", generatePath.c_str());
        return 0;
    }
    if (sized) {
        Usage();
        return 2;
    }

    // The cameras' pictures carry text, and fonts need a GUI application;
    // nothing is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication gui(argc, argv);

    // The demo site is always built. When --site is given, LoadSite receives it as its output, and
    // the demo-only steps just below are skipped.
    sitesim::SiteDescription site = sitesim::GenerateSite();
    // The demo's logs end as it starts, so a search of today finds them.
    if (sitePath.empty()) {
        // Each demo shift uses the same reference, a minute before the site's clock. That clock is
        // the host time plus clockOffsetSeconds, so an offset of 0 and a host time T give T-60.
        sitesim::MoveLogsTo(site, static_cast<std::int64_t>(std::time(nullptr)) + site.clockOffsetSeconds - 60);
        // And so do its passages and plate recognitions.
        sitesim::MoveRecordsTo(site, static_cast<std::int64_t>(std::time(nullptr)) + site.clockOffsetSeconds - 60);
        // Its passages all of today, newest first, as the day's passages are listed.
        sitesim::FitPassagesToToday(site, static_cast<std::int64_t>(std::time(nullptr)) + site.clockOffsetSeconds - 60);
        // Only the demo site gets its built-in faults. A loaded site keeps whatever its file says.
        sitesim::MarkDemoFaults(site);
    }
    if (!sitePath.empty()) {
        std::string error;
        if (!sitesim::LoadSite(sitePath, site, error)) {
            std::fprintf(stderr, "sitesim: %s\n", error.c_str());
            return 1;
        }
    }

    // Wait for the end signal synchronously, on this thread only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any server, port or player below is started. Threads created afterwards
    // inherit this mask, so SIGINT and SIGTERM wait for sigwait further down instead of ending the
    // process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sitesim::CPesScenario siteScenario;
    if (!scenarioPath.empty()) {
        std::string error;
        // A site scenario plays on the site's peers, so --central-only refuses it, as it refuses a
        // scenario file that fails to load.
        if (centralOnly || !siteScenario.LoadFile(scenarioPath, error)) {
            std::fprintf(stderr, "sitesim: %s\n", centralOnly ? "--scenario needs the site's peers" : error.c_str());
            return 1;
        }
    }
    sitesim::CLaneSerialPorts lanePorts;
    if (!lanesLogPath.empty()) {
        // Lane ports exist only for the generated demo site run with its peers.
        if (centralOnly || !sitePath.empty()) {
            std::fprintf(stderr, "sitesim: --lanes-log is for the demo site with its peers\n");
            return 1;
        }
        // The demo ports are assigned while the description is still here, before it is moved into
        // the whole site.
        sitesim::CLaneSerialPorts::AssignDemoPorts(site);
        std::string error;
        if (!lanePorts.Start(site, lanesLogPath, error)) {
            std::fprintf(stderr, "sitesim: %s\n", error.c_str());
            return 1;
        }
    }
    // The site description is moved in. From here on, whole.Site() is the only way to read it.
    sitesim::CWholeSite whole(std::move(site));
    {
        std::string error;
        // The last argument starts the site's peers, not just the central server.
        if (!whole.Start(port, error, !centralOnly)) {
            std::fprintf(stderr, "sitesim: %s\n", error.c_str());
            return 1;
        }
    }
    // The demo's recordings have the main stream's size, so that a playback
    // reads a plate as well as the live view does.
    if (sitePath.empty() && whole.Media())
        whole.Media()->SetRecordingFormat(sitesim::CMediaHub::Format{1280, 720, 25});
    sitesim::CCentralServer& server = whole.Central();
    // Prints the actual port on a line of its own, which matters when --port 0 lets the system
    // choose.
    std::printf("sitesim: central server at %s\nport %d\n", server.ServiceUrl().c_str(), server.Port());
    for (const std::string& line : whole.PortLines())
        std::printf("%s\n", line.c_str());
    for (const auto& port : lanePorts.Ports())
        std::printf("serial COM%d %s\n", port.first, port.second.c_str());
    // Each event server of the site prints its log lines to stdout, flushing per line so a reader
    // sees them as they happen.
    for (const sitesim::SiteServer& server : whole.Site().eventServers)
        if (sitesim::CEventServer* es = whole.EventServer(server.id))
            es->SetLog([](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            });
    // The alarm rate is set even when plates are not started below.
    whole.Plates().SetAlarmEvery(plateAlarmEvery);
    // Each demo generator runs only with the site's peers and a period above 0. The message is
    // printed only when Start reports success.
    if (!centralOnly && platePeriod > 0 && whole.Plates().Start(platePeriod))
        std::printf("plates every %d ms for each camera subscribed at the event server\n", platePeriod);
    sitesim::CDemoAlarms demoAlarms(whole);
    if (!centralOnly && alarmPeriod > 0 && demoAlarms.Start(alarmPeriod))
        std::printf("demo alarms every %d ms: car-park and camera alarms in turn\n", alarmPeriod);
    sitesim::CDemoPassages demoPassages(whole);
    if (!centralOnly && passagePeriod > 0 && demoPassages.Start(passagePeriod))
        std::printf("demo passages: a step every %d ms, each lane at most one passage per 12 s\n", passagePeriod);
    std::atomic<bool> stopSiteScenario{false};
    std::thread sitePlayer;
    // The player thread works on whole, siteScenario and stopSiteScenario by reference. They are
    // joined after the end signal, before they go out of scope.
    if (!scenarioPath.empty())
        sitePlayer = std::thread([&] { whole.PlayScenario(siteScenario, stopSiteScenario); });

    sitesim::CPesScenario scenario;
    if (!pesScenarioPath.empty()) {
        std::string error;
        // A PES scenario needs the separate park event server, so --pes-scenario without
        // --pes-port is an error.
        if (pesPort < 0 || !scenario.LoadFile(pesScenarioPath, error)) {
            std::fprintf(stderr, "sitesim: %s\n", pesPort < 0 ? "--pes-scenario needs --pes-port" : error.c_str());
            return 1;
        }
    }
    std::unique_ptr<sitesim::CParkEventServer> pes;
    std::atomic<bool> stopScenario{false};
    std::thread player;
    if (pesPort >= 0) {
        sitesim::CCentralSite& site = server.Site();
        pes = std::make_unique<sitesim::CParkEventServer>(
            [&site](const std::string&, const std::string& sessionId) { return site.HasSession(sessionId); });
        // The port was limited to 0 to 65535 when parsed, so the cast keeps its value.
        if (!pes->Start(static_cast<std::uint16_t>(pesPort))) {
            std::fprintf(stderr, "sitesim: cannot listen on 127.0.0.1:%d\n", pesPort);
            return 1;
        }
        // Port() gives the listening port, which is the chosen one when --pes-port 0 was given.
        std::printf("park event server %s at 127.0.0.1:%d\n", pesId.c_str(), pes->Port());
        if (!pesScenarioPath.empty())
            player = std::thread([&] { scenario.Play(*pes, pesId, stopScenario); });
    }
    // Flushed so that a process reading stdout receives every startup line before this thread
    // blocks.
    std::fflush(stdout);

    int signal = 0;
    // Blocks until SIGINT or SIGTERM. The blocked signals reach only here.
    sigwait(&signals, &signal);
    // Both players are told to stop and joined before the servers they play on are stopped.
    stopScenario = true;
    stopSiteScenario = true;
    if (player.joinable())
        player.join();
    if (sitePlayer.joinable())
        sitePlayer.join();
    // The demo generators, lane ports and park event server stop before the whole site, which
    // stops last.
    demoAlarms.Stop();
    demoPassages.Stop();
    lanePorts.Stop();
    if (pes)
        pes->Stop();
    whole.Stop();
    return 0;
}
