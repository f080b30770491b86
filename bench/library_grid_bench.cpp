// The GIF library's 48 cells playing their GIFs: one whole frame of the 1080 x 1920 screen (the
// players' steps and the composition), once every cell has shown its trending GIF and decoded it.
// The fake GIF service runs in-process over HTTPS on 127.0.0.1. The engine's shared thread pool
// does the composition; its size is printed as "threads" and the 1-minute load as "load".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchConditions.h"
#include "engine/core/ThreadPool.h"
#include "engine/host/TestHost.h"
#include "fakegif/FakeGifService.h"
#include "librarygrid/LibraryGridScreen.h"
#include "platform/http/HttpClient.h"

namespace {

void BM_LibraryGrid48PlayingCellsFrame1080x1920(benchmark::State& state) {
    testservers::FakeGifService service(testservers::TestHttpServer::Scheme::Https);
    platform::HttpClient::Instance().TrustedCertificates(service.Server().CertificateFile());
    for (const std::string& line : service.Settings()) {
        const std::size_t equals = line.find('=');
        ::setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
    }
    {
        engine::TestHost host;
        LibraryGridScreen screen(host, state.range(0) == 1);
        if (screen.cells() != LibraryGridScreen::kCells || !screen.ShowTrending()) {
            state.SkipWithError("the 48 cells did not show the trending page");
        } else {
            host.RunFor(2);  // every cell's frames decoded
            for (auto _ : state) host.RunFrames(1);
            BenchConditions::PrintLoad(state);
        }
    }
    platform::HttpClient::Instance().TrustedCertificates("");
}
// 0 the screen's frame-sliced decoder, 1 decoding on threads.
BENCHMARK(BM_LibraryGrid48PlayingCellsFrame1080x1920)->ArgName("decoder")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
