// sitesim: the simulated site on 127.0.0.1, for running the console against.
#include "sitesim/CentralServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Usage()
{
    std::fprintf(stderr, "usage: sitesim [--port N]\n"
                         "  --port N   port of the central server on 127.0.0.1 (default 0: chosen at run time)\n");
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || value < 0 || value > 65535) {
                Usage();
                return 2;
            }
            port = static_cast<int>(value);
        } else {
            Usage();
            return 2;
        }
    }

    // Wait for the end signal synchronously, on this thread only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sitesim::CCentralServer server;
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
