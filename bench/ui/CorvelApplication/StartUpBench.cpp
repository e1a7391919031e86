// The console's start against the demo site, each beside its yardstick in the
// same run:
// - process start until the log-in dialog is shown (the Info line start-up
//   writes then), against a bare Qt Widgets program showing one dialog;
// - log-in until the download has finished (automatic log-in; from the log-in
//   request to the status download's first request at the site), against
//   downloading the same site through the web client's wrappers alone.
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include "vuzi_interface.pb.h"

#include <benchmark/benchmark.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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
namespace pi = QUILLON_VUZI_INTERFACE;
using Clock = std::chrono::steady_clock;

const std::string kBin = LW_BIN_DIR;
const std::string kBareDialog = LW_BARE_DIALOG;
constexpr auto kLimit = std::chrono::seconds(120);

const std::set<std::string> kStatusMethods = {
    "OnlineHeartbeat", "GetDeviceStatus", "QueryAllDeviceConnectStatus", "QueryCamerasState", "QueryCvrStatus",
    "QueryNvrStatus",  "QuerySSStatus",   "QueryStreamServerStatus",     "GetDashBoard",      "QueryPESStatus",
};

sitesim::CCentralServer& Site()
{
    static sitesim::CCentralServer* server = [] {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
        rpc_protobuf::HttpGlobalInit();
        auto* s = new sitesim::CCentralServer(sitesim::GenerateSite());
        s->Start();
        return s;
    }();
    return *server;
}

// A child process with extra environment; its output goes to `out` (a pipe
// end) or nowhere.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out = -1)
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

// A fresh program folder prepared by the program's helper.
struct Home {
    fs::path path;
    fs::path runtime;
    explicit Home(bool autoLogin)
    {
        char pattern[] = "/tmp/lotwarden-bench-XXXXXX";
        path = mkdtemp(pattern);
        runtime = path / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> args{kBin + "/lwhome", "--home", path.string(), "--layout-from", kBin,
                                      "--server", "127.0.0.1", "--port", std::to_string(Site().Port())};
        if (autoLogin) {
            args.push_back("--auto-login");
            args.push_back("admin");
        }
        Reap(Spawn(args, {"LOTWARDEN_PASSWORD=Admin12345"}));
    }
    ~Home()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::vector<std::string> Env() const
    {
        return {"LOTWARDEN_HOME=" + path.string() + "/", "QT_QPA_PLATFORM=offscreen",
                "XDG_RUNTIME_DIR=" + runtime.string()};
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

void BM_ConsoleStartToLoginDialog(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Home home(false);
        const fs::path log = home.path / "log" / "client.log";
        state.ResumeTiming();
        const auto start = Clock::now();
        const pid_t pid = Spawn({kBin + "/Lotwarden"}, home.Env());
        bool shown = false;
        while (!shown && Clock::now() - start < kLimit) {
            shown = LogHas(log, "Show login dialog.");
            if (!shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        // On the headless platform nobody answers the dialog: the console ends by itself.
        Reap(pid);
        if (!shown)
            state.SkipWithError("the log-in dialog was never shown");
        state.ResumeTiming();
    }
}

void BM_BareQtProgramShowingOneDialog(benchmark::State& state)
{
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            break;
        }
        const auto start = Clock::now();
        const pid_t pid = Spawn({kBareDialog}, {"QT_QPA_PLATFORM=offscreen"}, fds[1]);
        close(fds[1]);
        char buffer[16] = {};
        const bool shown = read(fds[0], buffer, sizeof buffer) > 0;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        close(fds[0]);
        state.PauseTiming();
        Reap(pid);
        if (!shown)
            state.SkipWithError("the bare dialog was never shown");
        state.ResumeTiming();
    }
}

int FirstOf(const std::vector<sitesim::RecordedRequest>& requests, const std::set<std::string>& methods)
{
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (methods.count(requests[i].method))
            return static_cast<int>(i);
    return -1;
}

void BM_ConsoleLoginToDownloadFinished(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Home home(true);
        Site().ClearRequests();
        state.ResumeTiming();
        const pid_t pid = Spawn({kBin + "/Lotwarden"}, home.Env());
        Clock::time_point login{};
        bool finished = false;
        const auto limit = Clock::now() + kLimit;
        while (!finished && Clock::now() < limit) {
            const auto requests = Site().Requests();
            if (login == Clock::time_point{} && FirstOf(requests, {"Login", "LoginWithVerifyCode"}) >= 0)
                login = Clock::now();
            finished = login != Clock::time_point{} && FirstOf(requests, kStatusMethods) >= 0;
            if (!finished)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - login).count());
        state.PauseTiming();
        kill(pid, SIGTERM);
        Reap(pid);
        if (!finished)
            state.SkipWithError("the download never finished");
        state.ResumeTiming();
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

void BM_DownloadThroughWrappersAlone(benchmark::State& state)
{
    sitesim::CCentralServer& site = Site();
    Client().Init();
    Client().SetServiceUrlProvider([url = site.ServiceUrl()](std::string& out) {
        out = url;
        return true;
    });
    pi::LoginReq login;
    login.set_name("admin");
    login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") + "nimda"));
    login.set_address("127.0.0.1");
    login.set_port(8950);
    login.set_url(site.ServiceUrl());
    login.set_mode(pi::LoginReq::Normal);
    rpc_protobuf::SPMUserLogin result;
    if (Client().Login(login, result) != 0) {
        state.SkipWithError("log-in through the wrappers failed");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool ok = DownloadThroughWrappers();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("a wrapper failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_ConsoleStartToLoginDialog)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQtProgramShowingOneDialog)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleLoginToDownloadFinished)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadThroughWrappersAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
