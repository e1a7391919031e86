// Round trips of the RPC channel against the simulated central server on
// loopback, and the client-side cost of one 200-camera page alone.
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/PublicTool.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"

#include "vuzi_interface.pb.h"

#include <benchmark/benchmark.h>
#include <lwbench/Verdict.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <string>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using rpc_protobuf::CSPMRpcController;

// The site holds exactly this many cameras and each page asks for this many, so the first page
// carries all of them; the checks below expect a reply of exactly this size.
constexpr int kPageSize = 200;

// One server for the whole run, logged in, with one full page of cameras.
struct Site {
    sitesim::CCentralServer server;
    rpc_protobuf::CSPMRpcChannel channel;
    // The stub is built on the channel, which is declared above it and so is constructed first.
    pi::ClientService_Stub stub{&channel};
    bool ready = false;

    Site()
    {
        // Each reply logs its status line at Info level: not what is measured.
        log4cxx::BasicConfigurator::configure();
        // Configure first installs the console appender at the default level; raising the root to
        // Error afterwards leaves only errors printed.
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
        rpc_protobuf::HttpGlobalInit();
        // The camera count has to be set before Start so that the served site already has the full
        // page.
        server.Site().SetCameraCount(kPageSize);
        if (!server.Start())
            return;
        channel.SetUrl(server.ServiceUrl());
        pi::LoginReq login;
        login.set_name("admin");
        // The password field carries the upper-case MD5 hex of the inner digest joined with a
        // suffix, not the plain password.
        login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") + "nimda"));
        login.set_address("127.0.0.1");
        login.set_port(static_cast<unsigned>(server.Port()));
        login.set_url(server.ServiceUrl());
        login.set_mode(pi::LoginReq::Normal);
        pi::LoginRsp response;
        CSPMRpcController controller;
        stub.Login(&controller, &login, &response, nullptr);
        // A failed transport or a refused log-in returns with ready still false, so every
        // benchmark skips with an error instead of timing failing calls.
        if (controller.Failed() || response.response_info().error_code() != pi::CMS_SUCCESSED)
            return;
        // The session is held by the channel, so each later stub call sends it, and the raw post
        // below reads it back from there.
        channel.SetSessionId(response.login_info().session_id());
        ready = true;
    }
};

Site& TheSite()
{
    // A function-local static is built on its first call, once per process, so the server start
    // and the log-in happen only once for all benchmarks.
    static Site site;
    return site;
}

pi::GetCamerasReq FirstPage()
{
    pi::GetCamerasReq request;
    request.set_page(1);
    request.set_page_size(kPageSize);
    return request;
}

void BM_GetProtocolVersionRoundTrip(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start");
        return;
    }
    // The empty request is built once and reused, so each iteration times only the round trip.
    const pi::GetProtocolVersionReq request;
    for (auto _ : state) {
        CSPMRpcController controller;
        pi::GetProtocolVersionRsp response;
        site.stub.GetProtocolVersion(&controller, &request, &response, nullptr);
        if (controller.Failed()) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetProtocolVersionRoundTrip)->UseRealTime();

void BM_CameraPageRoundTrip(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start");
        return;
    }
    const pi::GetCamerasReq request = FirstPage();
    for (auto _ : state) {
        CSPMRpcController controller;
        pi::GetCameraRsp response;
        site.stub.GetCamerasByPage(&controller, &request, &response, nullptr);
        // A short page fails the run as well as a failed call, so the timing always covers the
        // full 200 cameras.
        if (controller.Failed() || response.info_array_size() != kPageSize) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CameraPageRoundTrip)->UseRealTime();

void BM_DecipherAndParseCameraPage(benchmark::State& state)
{
    Site& site = TheSite();
    if (!site.ready) {
        state.SkipWithError("sitesim did not start");
        return;
    }
    // The enciphered body of one page, as it came off the wire.
    const std::string requestBody = FirstPage().SerializeAsString();
    std::string reply;
    int status = 0;
    // The single post happens once, before the timed loop; its status is not checked, and a bad
    // reply fails in the loop's decode instead.
    rpc_protobuf::HttpPostBinaryData(site.server.ServiceUrl(),
                                     {"brnMethodName:GetCamerasByPage", "brnClient:3",
                                      "brnSessionID:" + site.channel.GetSessionId()},
                                     requestBody.data(), requestBody.size(), reply, status);
    std::string first, second, body;
    rpc_protobuf::CPublicTool::HeaderMap headers;
    // Only the body is kept; the status line and the headers are parsed and then dropped.
    rpc_protobuf::CPublicTool::Instance().ParseHttpPacket(reply, first, second, headers, body);

    for (auto _ : state) {
        std::string plain;
        pi::GetCameraRsp response;
        if (CSymmetricCipher().Decrypt(body, plain) != 0 || !response.ParseFromString(plain) ||
            response.info_array_size() != kPageSize) {
            state.SkipWithError("page did not decode");
            break;
        }
        benchmark::DoNotOptimize(response);
    }
    state.SetItemsProcessed(state.iterations());
    // For example, 1000 iterations of a 60000-byte body report 60 MB processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
// Without UseRealTime this reports processor time, since nothing here waits on the server.
BENCHMARK(BM_DecipherAndParseCameraPage);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lwbench::RunSpecified();
    benchmark::Shutdown();
    // The verdict becomes the exit status of the process.
    return lwbench::Verdict();
}
