// Serves a stand-in of the GIF web service (and of the weather and market-data services) on
// 127.0.0.1, for trying the GIF library, sharing and the web-API samples without the internet:
//   lumora-fake-gif-service [--https]
// prints the settings that point Lumora at it, one "NAME=value" line each (ready for `export`), then
// serves until interrupted. With --https it serves with a fresh self-signed certificate and also
// prints the certificate file's path.
#include <csignal>
#include <cstdio>
#include <cstring>

#include <atomic>
#include <chrono>
#include <thread>

#include "fakegif/FakeGifService.h"

namespace {

std::atomic<bool> g_Stop{false};

void OnSignal(int) { g_Stop = true; }

}  // namespace

int main(int argc, char** argv) {
    const bool https = argc > 1 && std::strcmp(argv[1], "--https") == 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    testservers::FakeGifService service(https ? testservers::TestHttpServer::Scheme::Https
                                              : testservers::TestHttpServer::Scheme::Http);
    for (const std::string& line : service.Settings()) std::printf("%s\n", line.c_str());
    if (https) std::printf("# certificate: %s\n", service.Server().CertificateFile().c_str());
    std::fflush(stdout);

    while (!g_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
