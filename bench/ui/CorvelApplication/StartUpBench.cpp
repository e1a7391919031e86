// The console's start against the test site, each beside its yardstick in the
// same run:
// - process start until the log-in dialog has first painted, against a bare
//   Qt Widgets program showing one dialog, both on one virtual X display
//   (Xvfb; on the headless platform the console answers its dialogs without
//   showing them) and both stamped alike by a Qt plug-in loaded into each
//   (bench-tools/generic: the first paint of the first dialog, in
//   steady-clock time);
// - log-in until the site is downloaded (automatic log-in; from the log-in
//   request's arrival at the site to the download's done notice, the console's
//   Info line "Resource download finished." at the time the line itself
//   carries, and to the status download's first request), against the same
//   requests (log-in, permission and the sixteen kinds) through the web
//   client's wrappers alone;
// - the same log-in until the done notice with a large site;
// - the wrappers' requests once in a process of their own, as the console's
//   first log-in is, from the log-in request's arrival (printed beside the
//   figures: the loop above runs warm).
// Prints the requests of the last small-site log-in, ms after the log-in.
// Ends with the figures start_dialog_ratio, login_done_ratio and
// login_status_ratio (medians over medians) and login_done_large_ms; a step
// not reached (a program folder not prepared, a dialog never painted, a
// download never finished, a wrapper failed) fails the run, and a measuring
// run fails a ratio over its goal (kGoal... below).
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include "vuzi_interface.pb.h"

#include <benchmark/benchmark.h>
#include <lwbench/Stats.h>
#include <lwbench/TemporaryFolder.h>
#include <lwbench/Verdict.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace pi = QUILLON_VUZI_INTERFACE;
using Clock = std::chrono::steady_clock;

const std::string kBin = LW_BIN_DIR;
const std::string kBareDialog = LW_BARE_DIALOG;
const std::string kBenchTools = LW_BENCH_TOOLS;
constexpr auto kLimit = std::chrono::seconds(120);
// Goals of the ratios: the console's start and log-in cost a small multiple
// of the same work done bare (a dev build under the sanitizers on a loaded
// machine measured 2.4, 3.4 and 4.5); a multiple past these is a real fall.
constexpr double kGoalStartDialogRatio = 3.0;
constexpr double kGoalLoginDoneRatio = 4.0;
constexpr double kGoalLoginStatusRatio = 5.0;

const std::set<std::string> kStatusMethods = {
    "OnlineHeartbeat", "GetDeviceStatus", "QueryAllDeviceConnectStatus", "QueryCamerasState", "QueryCvrStatus",
    "QueryNvrStatus",  "QuerySSStatus",   "QueryStreamServerStatus",     "GetDashBoard",      "QueryPESStatus",
};

void QuietLogs()
{
    static const bool once = [] {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
        rpc_protobuf::HttpGlobalInit();
        return true;
    }();
    (void)once;
}

sitesim::CCentralServer& Site()
{
    static sitesim::CCentralServer* server = [] {
        QuietLogs();
        auto* s = new sitesim::CCentralServer(sitesim::GenerateSite());
        s->Start();
        return s;
    }();
    return *server;
}

// The large site of the download benchmark.
sitesim::CCentralServer& LargeSite()
{
    static sitesim::CCentralServer* server = [] {
        QuietLogs();
        sitesim::SiteSize size;
        size.parkingLots = 100;
        size.lanes = 400;
        size.encodeDevices = 2000;
        size.cameras = 20000;
        size.servers = 4;
        size.users = 50;
        size.vehicleLists = 50000;
        size.records = 0;
        auto* s = new sitesim::CCentralServer(sitesim::GenerateSite(size));
        s->Start();
        return s;
    }();
    return *server;
}

// Each run's time (ms) per measure, for the figures.
std::vector<double> g_dialogMs, g_bareMs, g_doneMs, g_statusMs, g_wrappersMs, g_largeDoneMs;
std::vector<double> g_freshWrappersMs; // the wrappers once in a fresh process, from the log-in's arrival
std::string g_lastTimeline; // the last small-site log-in's requests (ms after the log-in)

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A child process with extra environment; its output goes to `out` (a pipe
// end) or nowhere.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out = -1)
{
    // The extra entries first: a program reads the first of two.
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e)
        all.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : all)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Reap(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Asks the console to end; one that does not within a few seconds is killed
// (its shut-down is not what is measured here).
void End(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto limit = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A fresh program folder prepared by the program's helper; `ready` once it is.
struct Home {
    fs::path path;
    fs::path runtime;
    bool ready = false;
    explicit Home(bool autoLogin, int port = 0)
    {
        char pattern[] = "/tmp/lotwarden-bench-XXXXXX";
        path = mkdtemp(pattern);
        runtime = path / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> args{kBin + "/lwhome", "--home", path.string(), "--layout-from", kBin,
                                      "--server", "127.0.0.1", "--port", std::to_string(port ? port : Site().Port())};
        if (autoLogin) {
            args.push_back("--auto-login");
            args.push_back("admin");
        }
        const pid_t helper = Spawn(args, {"LOTWARDEN_PASSWORD=Admin12345"});
        const int status = helper > 0 ? Reap(helper) : -1;
        ready = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ~Home()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::vector<std::string> Env() const
    {
        // The single-instance socket goes to the temp folder: one of its own,
        // so consoles of other benchmarks running meanwhile are not met.
        return {"LOTWARDEN_HOME=" + path.string() + "/", "QT_QPA_PLATFORM=offscreen",
                "XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + runtime.string()};
    }
};

// Follows the console's log as it grows: each look reads only what was
// added since the last, so the watcher takes little of the processors the
// console is being timed on.
class LogTail {
public:
    explicit LogTail(fs::path log) : m_log(std::move(log)) {}

    // The first complete line that holds `text`, once written.
    bool Find(const std::string& text, std::string& line)
    {
        std::ifstream in(m_log, std::ios::binary);
        if (!in || !in.seekg(m_offset))
            return false;
        char buffer[4096];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            m_offset += in.gcount();
            m_partial.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        for (std::size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
            std::string complete = m_partial.substr(0, end);
            m_partial.erase(0, end + 1);
            if (complete.find(text) != std::string::npos) {
                line = std::move(complete);
                return true;
            }
        }
        return false;
    }

private:
    fs::path m_log;
    std::streamoff m_offset = 0;
    std::string m_partial;
};

// When a log line was written, on this process's steady clock: the line's
// own local time ("yyyy-MM-dd HH:mm:ss,SSS", the console's time zone is
// ours), taken at the middle of its millisecond. Not when the watcher got to
// read it, which on two busy processors can be several milliseconds later.
bool LoggedAt(const std::string& line, Clock::time_point& at)
{
    std::tm parts{};
    int ms = 0;
    if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d,%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &ms) != 7)
        return false;
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<std::time_t>(-1))
        return false;
    const auto logged = std::chrono::system_clock::from_time_t(seconds) + std::chrono::microseconds(ms * 1000 + 500);
    const auto steadyNow = Clock::now();
    const auto systemNow = std::chrono::system_clock::now();
    at = steadyNow - std::chrono::duration_cast<Clock::duration>(systemNow - logged);
    return true;
}

// A virtual X display for the dialogs, started once; empty name without Xvfb.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name; // ":<n>"
};

VirtualDisplay& Display()
{
    static VirtualDisplay* display = [] {
        auto* d = new VirtualDisplay;
        std::string xvfb;
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin";
        for (std::size_t at = 0; xvfb.empty() && at <= dirs.size();) {
            const std::size_t end = std::min(dirs.find(':', at), dirs.size());
            const fs::path candidate = fs::path(dirs.substr(at, end - at)) / "Xvfb";
            if (access(candidate.c_str(), X_OK) == 0)
                xvfb = candidate.string();
            at = end + 1;
        }
        int fds[2];
        if (xvfb.empty() || pipe(fds) != 0)
            return d;
        // -displayfd: the server picks a free display and writes its number.
        d->pid = Spawn({xvfb, "-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"}, {}, fds[1]);
        close(fds[1]);
        std::string number;
        const auto limit = Clock::now() + std::chrono::seconds(20);
        while (d->pid > 0 && number.find('\n') == std::string::npos && Clock::now() < limit) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 200) <= 0)
                continue;
            char buffer[16];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos)
            d->name = ":" + number.substr(0, number.find('\n'));
        return d;
    }();
    return *display;
}

void EndDisplay()
{
    VirtualDisplay& display = Display();
    if (display.pid > 0) {
        kill(display.pid, SIGTERM);
        Reap(display.pid);
        display.pid = -1;
    }
}

// Entries that win over any later ones: the programs show their dialogs on
// the virtual display.
std::vector<std::string> OnDisplay(const std::vector<std::string>& env)
{
    std::vector<std::string> all{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + Display().name};
    all.insert(all.end(), env.begin(), env.end());
    return all;
}

// Where a started program's first-paint stamp goes, and the environment
// that loads the stamping plug-in into it.
struct PaintStamp {
    fs::path file;
    PaintStamp()
    {
        char pattern[] = "/tmp/lotwarden-paint-XXXXXX";
        file = fs::path(mkdtemp(pattern)) / "first-paint";
    }
    ~PaintStamp()
    {
        std::error_code ignored;
        fs::remove_all(file.parent_path(), ignored);
    }
    std::vector<std::string> Env() const
    {
        const char* paths = std::getenv("QT_PLUGIN_PATH");
        return {"QT_PLUGIN_PATH=" + kBenchTools + (paths && *paths ? ":" + std::string(paths) : std::string()),
                "QT_QPA_GENERIC_PLUGINS=lwfirstpaint:" + file.string()};
    }
    // The stamp (steady clock), once written; waits while `pid` lives, at
    // most until `limit`. `ended`: the program ended and was reaped.
    bool Wait(pid_t pid, Clock::time_point limit, Clock::time_point& painted, bool& ended) const
    {
        ended = false;
        while (Clock::now() < limit) {
            std::ifstream in(file);
            long long ns = 0;
            if (in >> ns) {
                painted = Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ns)));
                return true;
            }
            if (ended)
                return false; // one more look after the program ended
            int status = 0;
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// From the spawn to the first paint of the program's first dialog; false
// when it never painted one. The program is reaped.
bool TimeToFirstPaint(const std::vector<std::string>& argv, const std::vector<std::string>& env, double& ms)
{
    const PaintStamp stamp;
    const auto start = Clock::now();
    const pid_t pid = Spawn(argv, Joined(env, stamp.Env()));
    Clock::time_point painted{};
    bool ended = false;
    const bool ok = pid > 0 && stamp.Wait(pid, start + kLimit, painted, ended);
    if (ok)
        ms = Ms(painted - start);
    if (pid > 0 && !ended)
        End(pid);
    return ok;
}

void BM_ConsoleStartToLoginDialog(benchmark::State& state)
{
    if (Display().name.empty()) {
        state.SkipWithError("no virtual X display (Xvfb): the console shows no dialog on the headless platform");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Home home(false);
        state.ResumeTiming();
        if (!home.ready) {
            state.SkipWithError("the program folder was not prepared");
            break;
        }
        double ms = 0;
        const bool painted = TimeToFirstPaint({kBin + "/Lotwarden"}, OnDisplay(home.Env()), ms);
        state.SetIterationTime(ms / 1e3);
        if (!painted) {
            state.SkipWithError("the log-in dialog never painted");
            break;
        }
        g_dialogMs.push_back(ms);
    }
}

void BM_BareQtProgramShowingOneDialog(benchmark::State& state)
{
    if (Display().name.empty()) {
        state.SkipWithError("no virtual X display (Xvfb)");
        return;
    }
    for (auto _ : state) {
        double ms = 0;
        const bool painted = TimeToFirstPaint({kBareDialog}, OnDisplay({}), ms);
        state.SetIterationTime(ms / 1e3);
        if (!painted) {
            state.SkipWithError("the bare dialog never painted");
            break;
        }
        g_bareMs.push_back(ms);
    }
}

const sitesim::RecordedRequest* FirstOf(const std::vector<sitesim::RecordedRequest>& requests,
                                        const std::set<std::string>& methods)
{
    for (const sitesim::RecordedRequest& request : requests)
        if (methods.count(request.method))
            return &request;
    return nullptr;
}

struct LoginRun {
    std::string timeline; // each request's arrival and the done notice, ms after the log-in
    bool done = false;   // the done notice was seen
    bool status = false; // the status download's first request arrived
    double doneMs = 0;   // from the log-in request's arrival
    double statusMs = 0;
};

// Starts the console with automatic log-in against `site` and times, from
// the log-in request's arrival, the done notice in its log and (unless
// `untilDone`) the status download's first request.
LoginRun RunLogin(sitesim::CCentralServer& site, const Home& home, bool untilDone)
{
    LoginRun run;
    site.ClearRequests();
    LogTail log(home.path / "log" / "client.log");
    const pid_t pid = Spawn({kBin + "/Lotwarden"}, home.Env());
    Clock::time_point done{}, seen{};
    const auto limit = Clock::now() + kLimit;
    while (Clock::now() < limit) {
        std::string line;
        if (done == Clock::time_point{} && log.Find("Resource download finished.", line)) {
            seen = Clock::now();
            // A line without its time, or one whose millisecond's middle lies
            // after it was read: when it was read.
            if (!LoggedAt(line, done) || done > seen)
                done = seen;
        }
        const std::vector<sitesim::RecordedRequest> requests = site.Requests();
        const sitesim::RecordedRequest* login = FirstOf(requests, {"Login", "LoginWithVerifyCode"});
        const sitesim::RecordedRequest* status = FirstOf(requests, kStatusMethods);
        if (login && done != Clock::time_point{} && !run.done) {
            run.done = true;
            run.doneMs = Ms(done - login->received);
        }
        if (login && status) {
            run.status = true;
            run.statusMs = Ms(status->received - login->received);
        }
        if (run.done && (untilDone || run.status)) {
            char item[96];
            for (const sitesim::RecordedRequest& request : requests) {
                std::snprintf(item, sizeof item, " %s %.1f", request.method.c_str(),
                              Ms(request.received - login->received));
                run.timeline += item;
            }
            std::snprintf(item, sizeof item, " [done notice %.1f, read %.1f]", run.doneMs,
                          Ms(seen - login->received));
            run.timeline += item;
            break;
        }
        // The log is looked at every millisecond; the done notice and the
        // requests carry their own times.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    End(pid);
    return run;
}

void BM_ConsoleLoginToDownloadFinished(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Home home(true);
        if (!home.ready) {
            state.SkipWithError("the program folder was not prepared");
            break;
        }
        const LoginRun run = RunLogin(Site(), home, false);
        state.ResumeTiming();
        if (!run.done || !run.status) {
            state.SkipWithError("the download never finished");
            break;
        }
        state.SetIterationTime(run.statusMs / 1e3);
        g_doneMs.push_back(run.doneMs);
        g_statusMs.push_back(run.statusMs);
        g_lastTimeline = run.timeline;
        state.counters["to_done_notice_ms"] = run.doneMs;
    }
}

void BM_ConsoleLoginToDownloadFinishedLargeSite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Home home(true, LargeSite().Port());
        if (!home.ready) {
            state.SkipWithError("the program folder was not prepared");
            break;
        }
        const LoginRun run = RunLogin(LargeSite(), home, true);
        state.ResumeTiming();
        if (!run.done) {
            state.SkipWithError("the download never finished");
            break;
        }
        state.SetIterationTime(run.doneMs / 1e3);
        g_largeDoneMs.push_back(run.doneMs);
    }
}

rpc_protobuf::CSPMWebClient& Client()
{
    return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
}

template <class T>
bool Fetched(int result, const rpc_protobuf::SPMDataList<T>&)
{
    return result == 0;
}

// The permission and the sixteen kinds, in the console's order.
bool DownloadThroughWrappers()
{
    using namespace rpc_protobuf;
    const pi::ServerReq any;
    bool ok = true;
#define LW_FETCH(Record, Method)                          \
    {                                                     \
        SPMDataList<Record> list(nullptr);                \
        ok = Fetched(Client().Method(any, list), list) && ok; \
    }
    {
        pi::GetUserPermissionReq request;
        request.set_user_id(1);
        SPMDataList<SPMPermission> list(nullptr);
        ok = Fetched(Client().GetUserPermission(request, list), list) && ok;
    }
    LW_FETCH(SPMPESServer, GetAllParkingEventServer)
    LW_FETCH(SPMParkingLotInfo, GetAllParkingLots)
    LW_FETCH(SPMGroup, GetGroupsByPage)
    LW_FETCH(SPMEncodeDevice, GetEncodeDevicesByPage)
    LW_FETCH(SPMCamera, GetCamerasByPage)
    LW_FETCH(SPMStreamMediaServer, GetAllStreamMediaServers)
    LW_FETCH(SPMStorageServer, GetAllSSs)
    LW_FETCH(SPMCVRServer, GetAllCVRs)
    LW_FETCH(SPMNVRServer, GetAllNVRs)
    LW_FETCH(SPMIO, GetAlarmInputsPage)
    LW_FETCH(SPMEvent, GetAllEventsByPage)
    LW_FETCH(SPMEventServer, GetEventServer)
    LW_FETCH(SPMUserInfo, GetUsersByPage)
    LW_FETCH(tessel::SPMCurrentTime, GetCMSCurrentTime)
    LW_FETCH(tessel::SPMSystemConfig, GetSystemConfig)
    LW_FETCH(tessel::SPMLprVehicleList, FetchVehicleListByPage)
#undef LW_FETCH
    return ok;
}

pi::LoginReq LoginRequest(const std::string& url)
{
    pi::LoginReq login;
    login.set_name("admin");
    login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") + "nimda"));
    login.set_address("127.0.0.1");
    login.set_port(8950);
    login.set_url(url);
    login.set_mode(pi::LoginReq::Normal);
    return login;
}

// The log-in and the download, as the console sends them.
void BM_DownloadThroughWrappersAlone(benchmark::State& state)
{
    sitesim::CCentralServer& site = Site();
    Client().Init();
    Client().SetServiceUrlProvider([url = site.ServiceUrl()](std::string& out) {
        out = url;
        return true;
    });
    const pi::LoginReq login = LoginRequest(site.ServiceUrl());
    for (auto _ : state) {
        const auto start = Clock::now();
        rpc_protobuf::SPMUserLogin result;
        const bool ok = Client().Login(login, result) == 0 && DownloadThroughWrappers();
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!ok) {
            state.SkipWithError("a wrapper failed");
            break;
        }
        g_wrappersMs.push_back(Ms(took));
    }
}

// The child side of the next: in a process of its own, logs in and
// downloads once through the wrappers; prints when it ended (steady clock,
// ns, the clock of the whole machine).
int WrappersOnceInThisProcess(const std::string& url)
{
    QuietLogs();
    Client().Init();
    Client().SetServiceUrlProvider([url](std::string& out) {
        out = url;
        return true;
    });
    rpc_protobuf::SPMUserLogin result;
    const bool ok = Client().Login(LoginRequest(url), result) == 0 && DownloadThroughWrappers();
    const auto end = Clock::now();
    if (!ok)
        return 1;
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                    end.time_since_epoch())
                                                    .count()));
    return 0;
}

// The same requests as the console's first log-in makes them: once, in a
// process that has not sent any before, timed as the console is, from the
// log-in request's arrival at the site.
void BM_DownloadThroughWrappersInAFreshProcess(benchmark::State& state)
{
    sitesim::CCentralServer& site = Site();
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        site.ClearRequests();
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t pid = Spawn({self, "--wrappers-once", site.ServiceUrl()}, {}, fds[1]);
        close(fds[1]);
        std::string out;
        char buffer[64];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(got));
        close(fds[0]);
        const int status = pid > 0 ? Reap(pid) : -1;
        const std::vector<sitesim::RecordedRequest> requests = site.Requests();
        const sitesim::RecordedRequest* login = FirstOf(requests, {"Login", "LoginWithVerifyCode"});
        if (status != 0 || !login || out.empty()) {
            state.SkipWithError("the fresh process's wrappers failed");
            break;
        }
        const Clock::time_point end{std::chrono::duration_cast<Clock::duration>(
            std::chrono::nanoseconds(std::atoll(out.c_str())))};
        const double ms = Ms(end - login->received);
        state.SetIterationTime(ms / 1e3);
        g_freshWrappersMs.push_back(ms);
    }
}

// Prints the figure; a measuring run fails it over its goal.
void Ratio(const char* name, double ratio, double goal, bool judged)
{
    std::printf("figure %s %.2f\n", name, ratio);
    if (judged && ratio > goal) {
        char why[128];
        std::snprintf(why, sizeof why, "%s %.2f over its goal of %.1f", name, ratio, goal);
        lwbench::Fail(why);
    }
}

// `judged`: a measuring run, not the smoke pass (which only proves that it runs).
void Figures(bool judged)
{
    const double bare = lwbench::Median(g_bareMs);
    const double wrappers = lwbench::Median(g_wrappersMs);
    std::printf("\nmedians: start to dialog %.1f ms, bare dialog %.1f ms; log-in to done notice %.1f ms, to first "
                "status request %.1f ms, wrappers alone %.1f ms; large site, log-in to done notice %.1f ms\n",
                lwbench::Median(g_dialogMs), bare, lwbench::Median(g_doneMs), lwbench::Median(g_statusMs), wrappers,
                lwbench::Median(g_largeDoneMs));
    const double fresh = lwbench::Median(g_freshWrappersMs);
    if (fresh > 0)
        std::printf("wrappers alone once in a fresh process (from the log-in's arrival): %.1f ms; log-in to done "
                    "notice against it: ratio %.2f\n",
                    fresh, lwbench::Median(g_doneMs) / fresh);
    if (!g_lastTimeline.empty())
        std::printf("last log-in, requests after it (ms):%s\n", g_lastTimeline.c_str());
    if (bare > 0 && !g_dialogMs.empty())
        Ratio("start_dialog_ratio", lwbench::Median(g_dialogMs) / bare, kGoalStartDialogRatio, judged);
    if (wrappers > 0 && !g_doneMs.empty())
        Ratio("login_done_ratio", lwbench::Median(g_doneMs) / wrappers, kGoalLoginDoneRatio, judged);
    if (wrappers > 0 && !g_statusMs.empty())
        Ratio("login_status_ratio", lwbench::Median(g_statusMs) / wrappers, kGoalLoginStatusRatio, judged);
    if (!g_largeDoneMs.empty())
        std::printf("figure login_done_large_ms %.1f\n", lwbench::Median(g_largeDoneMs));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--wrappers-once") == 0) {
        const int result = WrappersOnceInThisProcess(argv[2]);
        lwbench::EndAtOnce(result); // as below: the client's singletons end with the process
    }
    // A smoke run (a short minimum time) leaves the large site out.
    bool smoke = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 0.5)
            smoke = true;
    for (auto* b : {benchmark::RegisterBenchmark("BM_ConsoleStartToLoginDialog", BM_ConsoleStartToLoginDialog),
                    benchmark::RegisterBenchmark("BM_BareQtProgramShowingOneDialog", BM_BareQtProgramShowingOneDialog),
                    benchmark::RegisterBenchmark("BM_ConsoleLoginToDownloadFinished", BM_ConsoleLoginToDownloadFinished),
                    benchmark::RegisterBenchmark("BM_DownloadThroughWrappersAlone", BM_DownloadThroughWrappersAlone)})
        b->UseManualTime()->Unit(benchmark::kMillisecond);
    if (!smoke)
        benchmark::RegisterBenchmark("BM_ConsoleLoginToDownloadFinishedLargeSite",
                                     BM_ConsoleLoginToDownloadFinishedLargeSite)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DownloadThroughWrappersInAFreshProcess", BM_DownloadThroughWrappersInAFreshProcess)
        ->UseManualTime()
        ->Iterations(smoke ? 1 : 12)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    Figures(!smoke);
    EndDisplay();
    // The sites' threads and the web client's singletons end with the process.
    lwbench::EndAtOnce(lwbench::Verdict());
}
