// The resource download of a large site through the web client's wrappers,
// against the simulated central server on loopback, and the time the same
// replies take to decipher and parse alone.
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/PublicTool.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include "vuzi_interface.pb.h"

#include <benchmark/benchmark.h>
#include <lwbench/DownloadSite.h>
#include <lwbench/Smoke.h>
#include <lwbench/Verdict.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using namespace rpc_protobuf;

// Returns the one CSPMWebClient that Plinth::CSingleton keeps, so the service URL and session set
// up by Site's constructor carry over to every later wrapper call in both benchmarks.
CSPMWebClient& Client()
{
    return Plinth::CSingleton<CSPMWebClient>::Instance();
}

// Holds the simulated central server, built from the large download-site description. ready stays
// false when the server does not start or the log-in answers nonzero, and each benchmark checks it
// before measuring anything.
struct Site {
    sitesim::CCentralServer server{sitesim::GenerateSite(lwbench::LargeDownloadSite())};
    bool ready = false;
    std::size_t records = 0; // of the last download

    Site()
    {
        // Each reply logs its status line at Info level: not what is measured.
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
        // This runs before the first request this process sends, which is the Login below.
        HttpGlobalInit();
        if (!server.Start())
            return;
        // The provider captures the loopback URL at this point and always reports success, so
        // every wrapper call from here on goes to this server.
        Client().SetServiceUrlProvider([url = server.ServiceUrl()](std::string& out) {
            out = url;
            return true;
        });
        pi::LoginReq login;
        login.set_name("admin");
        // The password field holds Md5UpperHex applied twice: the second time to the first digest
        // with a fixed suffix appended.
        login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") + "nimda"));
        login.set_address("127.0.0.1");
        login.set_port(8950);
        login.set_url(server.ServiceUrl());
        login.set_mode(pi::LoginReq::Normal);
        SPMUserLogin result;
        // Only Login's return code decides readiness; the SPMUserLogin it fills is never looked
        // at.
        ready = Client().Login(login, result) == 0;
    }
};

Site& TheSite()
{
    // The function-local static is built once, on the first call, which comes before either
    // benchmark's timing loop. Server start and log-in therefore happen once per process and are
    // never timed.
    static Site site;
    return site;
}

// Folds one wrapper's return code into ok, which stays false once any call fails. It returns the
// list size either way, so counting goes on after a failure and DownloadEverything drops the total
// at the end.
template <class T>
std::size_t Take(int result, const SPMDataList<T>& list, bool& ok)
{
    ok = ok && result == 0;
    return list.m_vecData.size();
}

// Every resource kind, in the order the console downloads them. The number
// of records; 0 when any wrapper failed.
std::size_t DownloadEverything()
{
    // One empty ServerReq is reused for every wrapper that takes it.
    const pi::ServerReq any;
    bool ok = true;
    std::size_t records = 0;
    {
        SPMDataList<SPMPESServer> list(nullptr);
        records += Take(Client().GetAllParkingEventServer(any, list), list, ok);
    }
    {
        SPMDataList<SPMParkingLotInfo> list(nullptr);
        records += Take(Client().GetAllParkingLots(any, list), list, ok);
        // Each lot counts its gateways twice plus its charging rules. For example, a lot with 3
        // gateways and 2 rules adds 8 records on top of the 1 already counted for the lot.
        for (const SPMParkingLotInfo& lot : list.m_vecData)
            records += lot.m_vecGateways.size() * 2 + lot.m_vecChargingRules.size();
    }
    {
        SPMDataList<SPMEncodeDevice> list(nullptr);
        records += Take(Client().GetEncodeDevicesByPage(any, list), list, ok);
    }
    {
        SPMDataList<SPMStreamMediaServer> list(nullptr);
        records += Take(Client().GetAllStreamMediaServers(any, list), list, ok);
    }
    {
        SPMDataList<SPMStorageServer> list(nullptr);
        records += Take(Client().GetAllSSs(any, list), list, ok);
    }
    {
        SPMDataList<SPMCVRServer> list(nullptr);
        records += Take(Client().GetAllCVRs(any, list), list, ok);
    }
    {
        SPMDataList<SPMNVRServer> list(nullptr);
        records += Take(Client().GetAllNVRs(any, list), list, ok);
    }
    {
        SPMDataList<SPMGroup> list(nullptr);
        records += Take(Client().GetGroupsByPage(any, list), list, ok);
    }
    {
        SPMDataList<SPMCamera> list(nullptr);
        records += Take(Client().GetCamerasByPage(any, list), list, ok);
    }
    {
        SPMDataList<SPMIO> list(nullptr);
        records += Take(Client().GetAlarmInputsPage(any, list), list, ok);
    }
    {
        SPMDataList<SPMEvent> list(nullptr);
        records += Take(Client().GetAllEventsByPage(any, list), list, ok);
    }
    {
        SPMDataList<SPMEventServer> list(nullptr);
        records += Take(Client().GetEventServer(any, list), list, ok);
    }
    {
        // This is the only request that is not empty: it names user id 1.
        pi::GetUserPermissionReq request;
        request.set_user_id(1);
        SPMDataList<SPMPermission> list(nullptr);
        records += Take(Client().GetUserPermission(request, list), list, ok);
    }
    {
        SPMDataList<SPMUserInfo> list(nullptr);
        records += Take(Client().GetUsersByPage(any, list), list, ok);
    }
    {
        SPMDataList<tessel::SPMCurrentTime> list(nullptr);
        records += Take(Client().GetCMSCurrentTime(any, list), list, ok);
    }
    {
        SPMDataList<tessel::SPMSystemConfig> list(nullptr);
        records += Take(Client().GetSystemConfig(any, list), list, ok);
    }
    {
        SPMDataList<tessel::SPMLprVehicleList> list(nullptr);
        records += Take(Client().FetchVehicleListByPage(any, list), list, ok);
    }
    // Zero means failure to the caller. A site that truly returned no records would read the same
    // way.
    return ok ? records : 0;
}

// The enciphered bodies of the replies to the requests one download sends.
struct Reply {
    // The generated factory's default instance of the RPC's output type. It is used only through
    // New(), so each parse gets a fresh message.
    const google::protobuf::Message* prototype;
    std::string body;
};

std::vector<Reply> CaptureReplies(Site& site)
{
    // Clearing first leaves Requests() holding only the requests of the download below.
    site.server.ClearRequests();
    // The download is replayed so the server records each method name and request message; its
    // record count is discarded.
    DownloadEverything();
    std::vector<Reply> replies;
    auto* factory = google::protobuf::MessageFactory::generated_factory();
    const std::string session = Client().GetSessionId();
    for (const sitesim::RecordedRequest& request : site.server.Requests()) {
        // Requests whose method is not in ClientService, or that carry no message, are skipped.
        // This can leave fewer replies than recorded requests.
        const auto* method = pi::ClientService::descriptor()->FindMethodByName(request.method);
        if (!method || !request.message)
            continue;
        const std::string body = request.message->SerializeAsString();
        std::string raw;
        int status = 0;
        // Each recorded body is posted straight to the server, with the method, client and session
        // headers, bypassing the wrappers. The returned status is not checked.
        HttpPostBinaryData(site.server.ServiceUrl(),
                           {"brnMethodName:" + request.method, "brnClient:3", "brnSessionID:" + session},
                           body.data(), body.size(), raw, status);
        std::string first, second, replyBody;
        CPublicTool::HeaderMap headers;
        // Only the body is kept, still enciphered; the start-line parts and headers are discarded.
        CPublicTool::Instance().ParseHttpPacket(raw, first, second, headers, replyBody);
        replies.push_back(Reply{factory->GetPrototype(method->output_type()), std::move(replyBody)});
    }
    return replies;
}

// These hold the mean seconds per iteration, written by each benchmark after its loop. They stay 0
// when a benchmark is skipped or stops early.
double g_downloadSeconds = 0;
double g_decodeSeconds = 0;

void BM_DownloadLargeSiteThroughWrappers(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        site.records = DownloadEverything();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A zero count ends the run with an error before g_downloadSeconds is written.
        if (site.records == 0) {
            state.SkipWithError("a wrapper failed");
            return;
        }
    }
    // For example, 10 iterations totalling 2.5 s give 0.25 s, which main prints as 250.0 ms.
    g_downloadSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["records"] = static_cast<double>(site.records);
}
BENCHMARK(BM_DownloadLargeSiteThroughWrappers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecipherAndParseTheSameRepliesAlone(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start or refused the log-in");
        return;
    }
    // Capturing runs a whole download once, outside the timed loop.
    const std::vector<Reply> replies = CaptureReplies(site);
    std::size_t bytes = 0;
    for (const Reply& reply : replies)
        bytes += reply.body.size();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Reply& reply : replies) {
            std::string plain;
            std::unique_ptr<google::protobuf::Message> response(reply.prototype->New());
            // A new CSymmetricCipher is built for each reply, so its construction is part of the
            // timed work. Decryption is checked before parsing, and either failure stops the
            // benchmark.
            if (CSymmetricCipher().Decrypt(reply.body, plain) != 0 || !response->ParseFromString(plain)) {
                state.SkipWithError("a reply did not decode");
                return;
            }
            // This keeps the parsed message observable, so the parse is not optimised away.
            benchmark::DoNotOptimize(response);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_decodeSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["replies"] = static_cast<double>(replies.size());
    // bytes counts the enciphered body bytes of one pass, so 40 replies of 1000 bytes over 5
    // iterations report 200000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DecipherAndParseTheSameRepliesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The globals are read only after this returns.
    lwbench::RunSpecified();
    benchmark::Shutdown();
    // The ratio is printed only when both means are positive, which also avoids dividing by zero.
    // For example, 250 ms and 50 ms print ratio 5.0.
    if (g_downloadSeconds > 0 && g_decodeSeconds > 0)
        std::printf("download through the wrappers: %.1f ms; decipher and parse alone: %.1f ms; ratio %.1f\n",
                    g_downloadSeconds * 1e3, g_decodeSeconds * 1e3, g_downloadSeconds / g_decodeSeconds);
    return lwbench::Verdict();
}
