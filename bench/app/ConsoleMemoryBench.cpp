// The console's own memory with the large site: the real program in its own
// process, logged in (automatic log-in) to a site served by the test site
// program in a third process, so neither the site nor this program counts.
// The figure is the console's peak resident size (VmHWM of
// /proc/<pid>/status) once the site is downloaded and the pages the log-in
// builds are built: after the done notice, the console has used under 10 %
// of a core for 3 s and its peak has not moved in that time.
// Ends with the figure console_large_site_mib (MiB, median of the runs). The
// smoke pass runs a small site once, reads the peak at the done notice and
// prints no figure. LW_BENCH_BIN_DIR
// names another build's program folder (console, helper and test site), to
// compare two builds in one sitting.
#include <lwbench/Smoke.h>
#include <lwbench/Stats.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
constexpr auto kLimit = std::chrono::seconds(600);
constexpr auto kQuiet = std::chrono::seconds(3);

std::vector<double> g_largeSiteMib;
std::vector<double> g_settledSeconds;

// A child process with extra environment; its output goes to the file `out`
// or nowhere.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out = {})
{
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e)
        all.emplace_back(*e);
    all.insert(all.end(), env.begin(), env.end());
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
        return {"LOTWARDEN_HOME=" + dir.path.string() + "/", "QT_QPA_PLATFORM=offscreen",
                "XDG_RUNTIME_DIR=" + runtime.string(), "TZ=UTC"};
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
    const int cameras = lwbench::Size(20000, 200);
    Site site(cameras);
    if (site.port == 0) {
        state.SkipWithError("the test site did not start");
        return;
    }
    for (auto _ : state) {
        Home home(site.port);
        const pid_t pid = Spawn({kBin + "/Lotwarden"}, home.Env());
        double settled = 0;
        const long kb = SettledPeakKb(pid, home.dir.path / "log" / "client.log", settled);
        End(pid);
        if (kb < 0) {
            state.SkipWithError("the console never settled after the download");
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_ConsoleLoggedInToLargeSite", BM_ConsoleLoggedInToLargeSite)
        ->Iterations(lwbench::Size(3, 1))
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_largeSiteMib.empty())
        std::printf("figure console_large_site_mib %.1f\n", lwbench::Median(g_largeSiteMib));
    std::fflush(stdout);
    return 0;
}
