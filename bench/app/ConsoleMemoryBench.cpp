// The console's own memory with the large site: the real program in its own
// process, logged in (automatic log-in) to a site served by the test site
// program in a third process, so neither the site nor this program counts.
// - Logged in: the console's peak resident size (VmHWM of
//   /proc/<pid>/status) once the site is downloaded and the pages the log-in
//   builds are built: after the done notice, the console has used under 10 %
//   of a core for 3 s and its peak has not moved in that time.
// - With 16 live panes: an operator driver loaded into the console (a Qt
//   plug-in of the benchmark tree, bench-tools/generic) picks the plate
//   page's 16-window division and starts a camera of the site in each pane
//   as an operator does (click the pane, double-click the camera in the
//   tree); once every pane has painted 25 pictures, the panes play on for
//   5 s and the peak is read, and the panes must still be painting new
//   pictures then.
// Ends with the figures console_large_site_mib and console_16_streams_mib
// (MiB, medians of the runs). The smoke pass runs a small site once, reads
// the first peak at the done notice, plays two panes briefly and prints no
// figure. A step not reached fails the run with its reason printed last.
// LW_BENCH_BIN_DIR names another build's program folder (console, helper and
// test site), to compare two builds in one sitting.
#include <lwbench/Smoke.h>
#include <lwbench/Stats.h>
#include <lwbench/Verdict.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kBin = [] {
    const char* other = std::getenv("LW_BENCH_BIN_DIR");
    return std::string(other && *other ? other : LW_BIN_DIR);
}();
const std::string kBenchTools = LW_BENCH_TOOLS;
constexpr auto kLimit = std::chrono::seconds(600);
constexpr auto kQuiet = std::chrono::seconds(3);
// The large site; the smoke pass's is small (a few panes' cameras in a tree).
const int kCameras = lwbench::Size(20000, 20);

std::vector<double> g_largeSiteMib;
std::vector<double> g_settledSeconds;
std::vector<double> g_livePanesMib;
// A measure that could not be taken fails the run (and the smoke pass): the
// run ends in an error, which the verdict prints as its reason.
void Fail(benchmark::State& state, const std::string& why)
{
    state.SkipWithError(why.c_str());
}

// A child process with extra environment; its output goes to the file `out`
// or nowhere.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out = {})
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
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

// Asks a child to end; one that does not within a few seconds is killed
// (its shut-down is not what is measured here).
void End(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto limit = Clock::now() + std::chrono::seconds(15);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// How an ended child ended (reaped here), for a reason line.
std::string HowEnded(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid)
        return std::string();
    if (WIFEXITED(status))
        return " (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
    if (WIFSIGNALED(status))
        return " (signal " + std::to_string(WTERMSIG(status)) + ")";
    return std::string();
}

struct TempDir {
    fs::path path;
    TempDir()
    {
        char pattern[] = "/tmp/lotwarden-membench-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The test site program serving a generated site of that many cameras.
struct Site {
    TempDir dir;
    pid_t pid = -1;
    int port = 0;

    explicit Site(int cameras)
    {
        const fs::path file = dir.path / "site.json";
        // The start-up and download benchmarks' large site, scaled for smoke.
        const int scale = std::max(1, 20000 / cameras);
        Reap(Spawn({kBin + "/sitesim", "--generate-site", file.string(), "--parking-lots", std::to_string(100 / scale + 1),
                    "--lanes", std::to_string(400 / scale + 4), "--encode-devices", std::to_string(2000 / scale + 1),
                    "--cameras", std::to_string(cameras), "--servers", "4", "--users", "50", "--vehicle-lists",
                    std::to_string(50000 / scale), "--records", "0"},
                   {}));
        // Its output goes to a file: "port N" once the central server listens.
        const fs::path out = dir.path / "sitesim.log";
        pid = Spawn({kBin + "/sitesim", "--site", file.string()}, {"QT_QPA_PLATFORM=offscreen"}, out.string());
        const auto limit = Clock::now() + std::chrono::seconds(120);
        while (pid > 0 && port == 0 && Clock::now() < limit) {
            std::ifstream in(out);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("port ", 0) == 0)
                    port = std::atoi(line.c_str() + 5);
            if (port == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~Site() { End(pid); }
};

// One site for both measures: the large one, or the smoke pass's small one.
std::unique_ptr<Site> g_site;

Site& SharedSite()
{
    if (!g_site)
        g_site = std::make_unique<Site>(kCameras);
    return *g_site;
}

// A fresh program folder prepared by the program's helper, with automatic
// log-in.
struct Home {
    TempDir dir;
    fs::path runtime;
    explicit Home(int port)
    {
        runtime = dir.path / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        Reap(Spawn({kBin + "/lwhome", "--home", dir.path.string(), "--layout-from", kBin, "--server", "127.0.0.1",
                    "--port", std::to_string(port), "--auto-login", "admin"},
                   {"LOTWARDEN_PASSWORD=Admin12345"}));
    }
    std::vector<std::string> Env() const
    {
        // The single-instance socket goes to the temp folder: one of its own,
        // so consoles of other benchmarks running meanwhile are not met.
        return {"LOTWARDEN_HOME=" + dir.path.string() + "/", "QT_QPA_PLATFORM=offscreen",
                "XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + runtime.string(), "TZ=UTC"};
    }
};

bool LogHas(const fs::path& log, const std::string& text)
{
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// kB of a /proc/<pid>/status field; -1 when the process is gone.
long StatusKb(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// User plus system CPU time of the process in seconds; -1 when gone.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return -1;
    // Fields after the command's closing parenthesis: state is the 3rd field,
    // utime the 14th and stime the 15th.
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos)
        return -1;
    std::istringstream rest(stat.substr(paren + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Sample {
    Clock::time_point at;
    double cpu;
    long hwm;
};

// Waits for the done notice, then for the console to go quiet; its peak
// (kB) then, or -1.
long SettledPeakKb(pid_t pid, const fs::path& log, double& settledSeconds)
{
    const auto start = Clock::now();
    const auto limit = start + kLimit;
    while (!LogHas(log, "Resource download finished.")) {
        if (Clock::now() > limit || StatusKb(pid, "VmHWM") < 0)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (lwbench::Smoke())
        return StatusKb(pid, "VmHWM");
    std::vector<Sample> samples;
    while (Clock::now() < limit) {
        const double cpu = CpuSeconds(pid);
        const long hwm = StatusKb(pid, "VmHWM");
        if (cpu < 0 || hwm < 0)
            return -1;
        const Sample now{Clock::now(), cpu, hwm};
        samples.push_back(now);
        // The oldest sample at least kQuiet back.
        const Sample* back = nullptr;
        for (const Sample& s : samples)
            if (now.at - s.at >= kQuiet)
                back = &s;
        if (back) {
            const double wall = std::chrono::duration<double>(now.at - back->at).count();
            if (now.hwm == back->hwm && now.cpu - back->cpu < 0.1 * wall) {
                settledSeconds = std::chrono::duration<double>(back->at - start).count();
                return now.hwm;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

void BM_ConsoleLoggedInToLargeSite(benchmark::State& state)
{
    const int cameras = kCameras;
    Site& site = SharedSite();
    if (site.port == 0) {
        Fail(state, "the test site did not start");
        return;
    }
    for (auto _ : state) {
        Home home(site.port);
        const pid_t pid = Spawn({kBin + "/Lotwarden"}, home.Env());
        double settled = 0;
        const long kb = SettledPeakKb(pid, home.dir.path / "log" / "client.log", settled);
        End(pid);
        if (kb < 0) {
            Fail(state, "the console never settled after the download");
            break;
        }
        const double mib = static_cast<double>(kb) / 1024.0;
        state.counters["vm_hwm_mib"] = mib;
        state.counters["settled_s"] = settled;
        g_settledSeconds.push_back(settled);
        if (!lwbench::Smoke())
            g_largeSiteMib.push_back(mib);
        if (lwbench::Smoke())
            std::printf("run: %d cameras, VmHWM %.1f MiB at the done notice\n", cameras, mib);
        else
            std::printf("run: %d cameras, VmHWM %.1f MiB, quiet %.1f s after the done notice\n", cameras, mib,
                        settled);
        std::fflush(stdout);
    }
}

// The operator driver's status line (see LivePanesDriver.cpp), or empty.
std::string DriverLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

struct Playing {
    int panes = 0;  // panes that painted the pictures asked for
    int fewest = 0; // pictures of the pane that painted fewest
    long all = 0;   // pictures of all the panes
};

bool ReadPlaying(const std::string& line, Playing& playing)
{
    return std::sscanf(line.c_str(), "playing %d %d %ld", &playing.panes, &playing.fewest, &playing.all) == 3;
}

struct LivePanesRun {
    std::string error; // empty when measured
    long hwmKb = 0;
    long rssKb = 0;
    double shownSeconds = 0; // from the spawn until every pane painted
    Playing shown;
    Playing measured;
};

// Starts the console with the operator driver, waits until every one of
// `panes` panes has painted `pictures` pictures, lets them play for `hold`
// and reads the console's peak; the console is ended.
LivePanesRun RunLivePanes(const Site& site, int panes, int pictures, std::chrono::milliseconds hold)
{
    LivePanesRun run;
    Home home(site.port);
    TempDir driverDir;
    const fs::path status = driverDir.path / "panes";
    std::vector<std::string> env = home.Env();
    const char* paths = std::getenv("QT_PLUGIN_PATH");
    env.push_back("QT_PLUGIN_PATH=" + kBenchTools + (paths && *paths ? ":" + std::string(paths) : std::string()));
    env.push_back("QT_QPA_GENERIC_PLUGINS=lwlivepanes:" + std::to_string(panes) + ":" + std::to_string(pictures) + ":" +
                  status.string());
    const auto start = Clock::now();
    const pid_t pid = Spawn({kBin + "/Lotwarden"}, env);
    const auto limit = start + kLimit;
    while (run.error.empty()) {
        const std::string line = DriverLine(status);
        if (line.rfind("missed ", 0) == 0)
            run.error = "the operator driver " + line;
        else if (ReadPlaying(line, run.shown) && run.shown.panes == panes)
            break;
        else if (pid <= 0 || StatusKb(pid, "VmHWM") < 0)
            run.error = "the console ended before every pane painted" + HowEnded(pid) + " (driver: \"" + line + "\")";
        else if (Clock::now() > limit)
            run.error = "the panes never all painted (driver: \"" + line + "\")";
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (run.error.empty()) {
        run.shownSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::this_thread::sleep_for(hold);
        run.hwmKb = StatusKb(pid, "VmHWM");
        run.rssKb = StatusKb(pid, "VmRSS");
        // Still live: the driver writes every second, and every pane painted
        // more since.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        if (run.hwmKb < 0 || !ReadPlaying(DriverLine(status), run.measured))
            run.error = "the console ended while the panes played" + HowEnded(pid);
        else if (run.measured.fewest <= run.shown.fewest)
            run.error = "a pane stopped painting while the panes played";
    }
    End(pid);
    return run;
}

void BM_ConsoleWith16LivePanes(benchmark::State& state)
{
    const int panes = lwbench::Size(16, 2);
    const int pictures = lwbench::Size(25, 3);
    const std::chrono::milliseconds hold = lwbench::Smoke() ? std::chrono::milliseconds(500) : std::chrono::seconds(5);
    Site& site = SharedSite();
    if (site.port == 0) {
        Fail(state, "the test site did not start");
        return;
    }
    for (auto _ : state) {
        const LivePanesRun run = RunLivePanes(site, panes, pictures, hold);
        if (!run.error.empty()) {
            Fail(state, run.error);
            break;
        }
        const double mib = static_cast<double>(run.hwmKb) / 1024.0;
        state.counters["vm_hwm_mib"] = mib;
        state.counters["shown_s"] = run.shownSeconds;
        if (!lwbench::Smoke())
            g_livePanesMib.push_back(mib);
        std::printf("run: %d live panes, VmHWM %.1f MiB (VmRSS %.1f MiB), every pane painting %.1f s after the "
                    "start; pictures painted: fewest in a pane %d, all %ld\n",
                    panes, mib, static_cast<double>(run.rssKb) / 1024.0, run.shownSeconds, run.measured.fewest,
                    run.measured.all);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_ConsoleLoggedInToLargeSite", BM_ConsoleLoggedInToLargeSite)
        ->Iterations(lwbench::Size(3, 1))
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_ConsoleWith16LivePanes", BM_ConsoleWith16LivePanes)
        ->Iterations(lwbench::Size(3, 1))
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    g_site.reset();
    if (!g_largeSiteMib.empty())
        std::printf("figure console_large_site_mib %.1f\n", lwbench::Median(g_largeSiteMib));
    if (!g_livePanesMib.empty())
        std::printf("figure console_16_streams_mib %.1f\n", lwbench::Median(g_livePanesMib));
    if (!g_largeSiteMib.empty() && !g_livePanesMib.empty())
        std::printf("16 live panes over the large site alone: %+.1f MiB, %.1f MiB a stream\n",
                    lwbench::Median(g_livePanesMib) - lwbench::Median(g_largeSiteMib),
                    (lwbench::Median(g_livePanesMib) - lwbench::Median(g_largeSiteMib)) / 16.0);
    return lwbench::Verdict();
}
