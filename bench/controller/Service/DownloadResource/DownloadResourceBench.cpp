// The whole resource download of a large site, from Start to the notice that
// all kinds are done (the permission and sixteen kinds through the wrappers,
// the factory and into the managers), against the simulated central server
// on loopback; and, in the same run, the same requests through a bare
// libcurl loop (a new connection per request, as the protocol asks) with
// the replies deciphered and parsed, and the deciphering and parsing alone.
// Prints them, their ratios and the resident memory once the managers hold
// the site; ends with the figure download_curl_ratio. A download that failed
// or left cameras out of the managers fails the run.
#include "controller/Service/DownloadResource/DownloadResource.h"
#include "controller/Service/DownloadResource/DownloadResourceObserver.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/PublicTool.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"

#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include "vuzi_interface.pb.h"

#include <Plinth/MessageLoop.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <lwbench/ConsoleLogIn.h>
#include <lwbench/DownloadSite.h>
#include <lwbench/Smoke.h>
#include <lwbench/Stats.h>
#include <lwbench/TemporaryFolder.h>
#include <lwbench/Verdict.h>

#include <curl/curl.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using namespace ParkingLot;

bool WaitWithEvents(const std::function<bool()>& done, std::chrono::seconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Not a busy loop: the download's own threads need the processors.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void ClearManagers()
{
    CAlarmInputManager::Instance().Clear();
    CCameraManager::Instance().Clear();
    CAreaManager::Instance().Clear();
    CEncDeviceManager::Instance().ClearAllElements();
    CEncDeviceManager::Instance().Clear();
    CEventManager::Instance().Clear();
    CParkingMgr::Instance().Clear();
    CPESServerManager::Instance().Clear();
    CSMSManager::Instance().Clear();
    CStorageServerManager::Instance().Clear();
    CCVRServerManager::Instance().Clear();
    CNVRServerManager::Instance().Clear();
    CEventServerManager::Instance().Clear();
}

class CEndWaiter : public CDownloadResourceObserver {
public:
    void UpdateDownloadResourceState(const Param& param) override
    {
        stamps.push_back(std::chrono::steady_clock::now());
        if (param.nState == 0 || param.nState == 1) {
            code = param.nState == 0 ? 0 : param.nErrorCode;
            done = true;
        }
    }
    std::atomic<bool> done{false};
    std::atomic<int> code{-1};
    std::vector<std::chrono::steady_clock::time_point> stamps; // the notification loop's thread only
};

// Milliseconds from the start to each kind's notice, of the last run.
std::vector<double> g_kindMs;

struct Site {
    sitesim::CCentralServer server{sitesim::GenerateSite(lwbench::LargeDownloadSite())};
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    bool ready = false;

    Site()
    {
        if (!lwbench::PrepareConsoleHome("/tmp/lw-download-bench-XXXXXX") || !server.Start())
            return;
        dispatcher = lwbench::StartConsoleThreads();
        if (!lwbench::StartLogIn(server.Port()))
            return;
        ready = WaitWithEvents([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; },
                               std::chrono::seconds(60));
    }
};

Site& TheSite()
{
    static Site* site = new Site; // lives to the end: singletons hold parts of it
    return *site;
}

// Each run's mean (repetitions make several runs); the figures take medians.
std::vector<double> g_downloadRuns, g_decodeRuns, g_curlRuns;

double g_downloadSeconds = 0;
double g_coldSeconds = 0;
double g_decodeSeconds = 0;
long g_residentKiB = 0;
long g_residentBeforeKiB = 0;

// The parts of the last run (ms): construction to Start's return (the
// permission request), the kinds, and the download's teardown.
double g_startMs = 0;
double g_teardownMs = 0;

// Why the last run failed: it did not end with state 0, or the managers do
// not hold every camera of the site.
std::string g_downloadFailure;

// One whole run; false when it failed (g_downloadFailure says why).
bool DownloadOnce()
{
    CEndWaiter waiter;
    const auto created = std::chrono::steady_clock::now();
    bool ended = false;
    std::chrono::steady_clock::time_point started, done;
    {
        CDownloadResource download;
        download.AddObserver(&waiter);
        if (!download.Start()) {
            g_downloadFailure = "the download did not start";
            return false;
        }
        started = std::chrono::steady_clock::now();
        ended = WaitWithEvents([&] { return waiter.done.load(); }, std::chrono::seconds(300));
        download.RemoveObserver(&waiter);
        done = std::chrono::steady_clock::now();
    }
    g_startMs = std::chrono::duration<double, std::milli>(started - created).count();
    g_teardownMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - done).count();
    g_kindMs.clear();
    for (const auto& stamp : waiter.stamps)
        g_kindMs.push_back(std::chrono::duration<double, std::milli>(stamp - started).count());
    const std::size_t cameras = CCameraManager::Instance().GetCount();
    const auto expected = static_cast<std::size_t>(lwbench::LargeDownloadSite().cameras);
    if (!ended || waiter.code != 0)
        g_downloadFailure = "the download failed";
    else if (cameras != expected)
        g_downloadFailure = "the managers hold " + std::to_string(cameras) + " of the site's " +
                            std::to_string(expected) + " cameras";
    else
        g_downloadFailure.clear();
    return g_downloadFailure.empty();
}

void BM_DownloadLargeSiteIntoTheManagers(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    // The first run of the process also pays for memory the kernel maps for
    // the first time (slow in a virtual machine): timed apart.
    {
        ClearManagers();
        const auto start = std::chrono::steady_clock::now();
        if (!DownloadOnce()) {
            state.SkipWithError(g_downloadFailure.c_str());
            return;
        }
        g_coldSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearManagers();
        QCoreApplication::processEvents();
        if (g_residentBeforeKiB == 0)
            g_residentBeforeKiB = lwbench::ResidentKiB();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!DownloadOnce()) {
            state.SkipWithError(g_downloadFailure.c_str());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_downloadRuns.push_back(seconds / static_cast<double>(state.iterations()));
    g_downloadSeconds = lwbench::Median(g_downloadRuns);
    g_residentKiB = lwbench::ResidentKiB();
    state.counters["cameras"] = static_cast<double>(CCameraManager::Instance().GetCount());
}
BENCHMARK(BM_DownloadLargeSiteIntoTheManagers)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Reply {
    const google::protobuf::Message* prototype;
    std::string body;
    std::string method;
    std::string request; // the request's body, as the console sent it
};

// The enciphered replies to the requests of one whole download; none when
// the download failed (a part of its requests would be a lower floor).
std::vector<Reply> CaptureReplies(Site& site)
{
    site.server.ClearRequests();
    ClearManagers();
    if (!DownloadOnce())
        return {};
    std::vector<Reply> replies;
    auto* factory = google::protobuf::MessageFactory::generated_factory();
    const std::string session = Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetSessionId();
    for (const sitesim::RecordedRequest& request : site.server.Requests()) {
        const auto* method = pi::ClientService::descriptor()->FindMethodByName(request.method);
        if (!method || !request.message)
            continue;
        const std::string body = request.message->SerializeAsString();
        std::string raw;
        int status = 0;
        rpc_protobuf::HttpPostBinaryData(site.server.ServiceUrl(),
                                         {"brnMethodName:" + request.method, "brnClient:3", "brnSessionID:" + session},
                                         body.data(), body.size(), raw, status);
        std::string first, second, replyBody;
        rpc_protobuf::CPublicTool::HeaderMap headers;
        rpc_protobuf::CPublicTool::Instance().ParseHttpPacket(raw, first, second, headers, replyBody);
        replies.push_back(Reply{factory->GetPrototype(method->output_type()), std::move(replyBody), request.method, body});
    }
    return replies;
}

void BM_DecipherAndParseTheSameRepliesAlone(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    const std::vector<Reply> replies = CaptureReplies(site);
    if (replies.empty()) {
        state.SkipWithError(g_downloadFailure.c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Reply& reply : replies) {
            std::string plain;
            std::unique_ptr<google::protobuf::Message> response(reply.prototype->New());
            if (CSymmetricCipher().Decrypt(reply.body, plain) != 0 ||
                !response->ParseFromString(plain)) {
                state.SkipWithError("a reply did not decode");
                return;
            }
            benchmark::DoNotOptimize(response);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_decodeRuns.push_back(seconds / static_cast<double>(state.iterations()));
    g_decodeSeconds = lwbench::Median(g_decodeRuns);
    state.counters["replies"] = static_cast<double>(replies.size());
}
BENCHMARK(BM_DecipherAndParseTheSameRepliesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

double g_curlSeconds = 0;

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The floor of the whole download: each request posted by a bare libcurl
// handle of its own (a new connection each), its reply deciphered and parsed.
void BM_BareCurlLoopDecipherAndParse(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    const std::vector<Reply> replies = CaptureReplies(site);
    if (replies.empty()) {
        state.SkipWithError(g_downloadFailure.c_str());
        return;
    }
    const std::string url = site.server.ServiceUrl();
    const std::string session = Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetSessionId();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Reply& reply : replies) {
            CURL* curl = curl_easy_init();
            curl_slist* headers = nullptr;
            headers = curl_slist_append(headers, "Content-Type:application/octet-stream;charset=utf-8");
            headers = curl_slist_append(headers, ("brnMethodName:" + reply.method).c_str());
            headers = curl_slist_append(headers, "brnClient:3");
            headers = curl_slist_append(headers, ("brnSessionID:" + session).c_str());
            std::string body;
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reply.request.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(reply.request.size()));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            const CURLcode result = curl_easy_perform(curl);
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
            std::string plain;
            std::unique_ptr<google::protobuf::Message> response(reply.prototype->New());
            if (result != CURLE_OK || CSymmetricCipher().Decrypt(body, plain) != 0 || !response->ParseFromString(plain)) {
                state.SkipWithError("a request failed or its reply did not decode");
                return;
            }
            benchmark::DoNotOptimize(response);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_curlRuns.push_back(seconds / static_cast<double>(state.iterations()));
    g_curlSeconds = lwbench::Median(g_curlRuns);
    state.counters["requests"] = static_cast<double>(replies.size());
}
BENCHMARK(BM_BareCurlLoopDecipherAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    if (g_downloadSeconds > 0 && g_decodeSeconds > 0)
        std::printf("whole download into the managers: %.1f ms; decipher and parse alone: %.1f ms; ratio %.2f\n"
                    "resident memory with the site in the managers: %.1f MB (%.1f MB before the download)\n",
                    g_downloadSeconds * 1e3, g_decodeSeconds * 1e3, g_downloadSeconds / g_decodeSeconds,
                    static_cast<double>(g_residentKiB) / 1024.0, static_cast<double>(g_residentBeforeKiB) / 1024.0);
    if (g_downloadSeconds > 0 && g_curlSeconds > 0)
        std::printf("bare libcurl loop with decipher and parse: %.1f ms; whole download against it: ratio %.2f\n",
                    g_curlSeconds * 1e3, g_downloadSeconds / g_curlSeconds);
    if (g_coldSeconds > 0)
        std::printf("first download of the process: %.1f ms\n", g_coldSeconds * 1e3);
    std::printf("last run: Start returned after %.0f ms (the permission), teardown %.0f ms\n", g_startMs,
                g_teardownMs);
    std::printf("each kind done after (ms):");
    for (double ms : g_kindMs)
        std::printf(" %.0f", ms);
    std::printf("\n");
    if (g_downloadSeconds > 0 && g_curlSeconds > 0)
        std::printf("figure download_curl_ratio %.2f\n", g_downloadSeconds / g_curlSeconds);
    // The singletons' threads and sockets end with the process.
    lwbench::EndAtOnce(lwbench::Verdict());
}
