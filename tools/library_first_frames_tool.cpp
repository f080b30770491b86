// The GIF library's search to 48 cells showing their first frames, as one whole process:
//   lumora-library-first-frames <certificate.pem> [urls.txt] [--threads]
// over the GIF service that the LUMORA_GIF_* settings name (lumora-fake-gif-service --https, whose
// certificate is trusted). The library fills a 720 x 1000 panel, eight rows of six columns, on a
// 1080 x 1920 screen, shows its trending page, then searches "cat" and runs frames at the app's
// frame rate until every cell shows its first frame. It prints the search's stages in milliseconds
// and writes the 48 preview addresses to urls.txt, one a line, for the peers to fetch the same
// files. With --threads the cells decode on threads instead of the screen's frame-sliced decoder.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/host/FramePacer.h"
#include "engine/host/TestHost.h"
#include "librarygrid/LibraryGridScreen.h"
#include "platform/http/HttpClient.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

int Run(engine::TestHost& host, const char* urlsFile, bool threads) {
    LibraryGridScreen screen(host, threads);
    GifLibrary& library = screen.library();
    if (screen.cells() != LibraryGridScreen::kCells) {
        std::fprintf(stderr, "lumora-library-first-frames: %d cells, not %d\n", screen.cells(), LibraryGridScreen::kCells);
        return 1;
    }
    if (!screen.ShowTrending()) {
        std::fprintf(stderr, "lumora-library-first-frames: the trending page did not show (is the service running?)\n");
        return 1;
    }

    engine::FramePacer pacer;
    const Clock::time_point start = Clock::now();
    Clock::time_point reply{}, shown{};
    library.m_InputField->text("cat");
    library.SearchEnter(true);
    for (int frame = 0; frame < 60 * 30 && shown == Clock::time_point{}; ++frame) {
        host.RunFrames(1);
        const GifLibrarySearchCard* card = library.lastSearchCard();
        if (reply == Clock::time_point{} && card && card->m_ApiType == GifLibrary::ApiType::Search) reply = Clock::now();
        if (reply != Clock::time_point{} && screen.AllShown()) shown = Clock::now();
        else pacer.WaitForNextFrame();
    }
    if (shown == Clock::time_point{}) {
        std::fprintf(stderr, "lumora-library-first-frames: the cells did not all show within 30 s\n");
        return 1;
    }
    const int cells = LibraryGridScreen::kCells;
    std::printf("search to reply: %.1f ms\nreply to %d first frames: %.1f ms\nsearch to %d first frames: %.1f ms\n",
                Milliseconds(start, reply), cells, Milliseconds(reply, shown), cells, Milliseconds(start, shown));
    if (urlsFile) {
        std::ofstream urls(urlsFile);
        for (int i = 0; i < cells; ++i) urls << library.m_GifItemDataList[static_cast<std::size_t>(i)].m_PreviewPath << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumora-library-first-frames <certificate.pem> [urls.txt] [--threads]\n");
        return 2;
    }
    const char* urlsFile = nullptr;
    bool threads = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0) threads = true;
        else urlsFile = argv[i];
    }
    const fs::path data = fs::temp_directory_path() / ("lumora-library-first-frames-" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::Application::OverridePersistentDataPath(data);
    platform::HttpClient::Instance().TrustedCertificates(argv[1]);
    int code = 0;
    {
        engine::TestHost host;
        code = Run(host, urlsFile, threads);
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return code;
}
