// sitesim: the simulated site on 127.0.0.1, for running the console against.
#include "sitesim/CentralServer.h"
#include "sitesim/SiteDescription.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Usage()
{
    std::fprintf(stderr,
                 "usage: sitesim [--site FILE] [--port N]\n"
                 "       sitesim --generate-site FILE [size knobs]\n"
                 "  --site FILE           the site description (JSON); without it the demo site\n"
                 "  --port N              port of the central server on 127.0.0.1 (default 0: chosen at run time)\n"
                 "  --generate-site FILE  writes the generated demo site to FILE and exits\n"
                 "size knobs (with --generate-site):\n"
                 "  --parking-lots N --lanes N --encode-devices N --cameras N --servers N\n"
                 "  --users N --vehicle-lists N --records N\n");
}

bool ReadNumber(const char* text, long min, long max, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (!end || end == text || *end != '\0' || number < min || number > max)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    std::string sitePath;
    std::string generatePath;
    sitesim::SiteSize size;
    const struct {
        const char* name;
        int* value;
    } knobs[] = {
        {"--parking-lots", &size.parkingLots}, {"--lanes", &size.lanes},     {"--encode-devices", &size.encodeDevices},
        {"--cameras", &size.cameras},          {"--servers", &size.servers}, {"--users", &size.users},
        {"--vehicle-lists", &size.vehicleLists}, {"--records", &size.records},
    };
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            if (!ReadNumber(argv[++i], 0, 65535, port)) {
                Usage();
                return 2;
            }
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

    sitesim::SiteDescription site = sitesim::GenerateSite();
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
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sitesim::CCentralServer server(std::move(site));
    if (!server.Start(port)) {
        std::fprintf(stderr, "sitesim: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("sitesim: central server at %s\nport %d\n", server.ServiceUrl().c_str(), server.Port());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop();
    return 0;
}
