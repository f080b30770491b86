// The in-app gallery's main-thread listing and its GIF thumbnails.
//
// Listing: 2,000 real GIF files read, sorted and turned into rows (FileBrowser_Core::OpenFolder
// and the recycled list's build at the end of the frame), beside a frame with nothing to do.
// Thumbnail: the first frame of a 360x360 GIF decoded by the GIF engine's decode threads and
// written as a 180-pixel PNG; bench/compare/gallery_compare.sh times ffmpeg doing the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/host/TestHost.h"
#include "gif/LoopkitGalleryLink.h"
#include "imaging/demo/DemoControls.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowserTemplate.h"
#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/GalleryGifJobs.h"
#include "media/gallery/GifThumbnailFile.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;

// A 360x360 GIF of ten frames, made once with ffmpeg's test pattern.
fs::path TestGif(const fs::path& folder) {
    const fs::path gif = folder / "source_360.gif";
    if (!fs::exists(gif)) {
        const std::string command = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=360x360:rate=10 -frames:v 10 '" +
                                    gif.string() + "'";
        if (std::system(command.c_str()) != 0) return {};
    }
    return gif;
}

fs::path Scratch(const char* name) {
    const fs::path folder = fs::temp_directory_path() / name;
    fs::create_directories(folder);
    return folder;
}

void BM_ListTwoThousandGifs(benchmark::State& state) {
    const fs::path data = Scratch("lumora-gallery-bench");
    const fs::path gif = TestGif(data);
    if (gif.empty()) return state.SkipWithError("ffmpeg made no GIF");
    const fs::path folder = data / "gifs";
    fs::create_directories(folder);
    for (int i = 0; i < 2000; ++i) {
        const fs::path copy = folder / ("GIF_2024-01-01-00-00-00-" + std::to_string(1000 + i) + ".gif");
        if (!fs::exists(copy)) fs::copy_file(gif, copy);
    }
    engine::Application::OverridePersistentDataPath(data);
    engine::TestHost host;
    UIToolkit::Initialize();
    FileBrowserTemplate::Register();
    engine::RectTransform* canvas = DemoControls::Canvas("Canvas");
    Drov::FileBrowserManager::SetupFileBrowser("Bench", folder.string(), nullptr, canvas);
    Drov::FileBrowserManager::ShowBrowser("Bench", {}, {}, {}, {}, FileBrowser_UI::LenscoreContentType::Gif, 1);
    host.RunFrames(40);
    FileBrowser_Core* core = Drov::FileBrowserManager::m_Core.Get();
    const bool withRows = state.range(0) == 1;
    for (auto _ : state) {
        if (withRows) core->OpenFolder(folder.string());
        host.RunFrames(1);
    }
    state.SetLabel(withRows ? "list 2000 GIFs + frame" : "frame only");
    state.counters["rows"] = static_cast<double>(Drov::FileBrowserManager::m_UI()->_tContent.size());
    engine::Application::OverridePersistentDataPath({});
}

void BM_GifThumbnail(benchmark::State& state) {
    const fs::path data = Scratch("lumora-gallery-thumb");
    const fs::path gif = TestGif(data);
    if (gif.empty()) return state.SkipWithError("ffmpeg made no GIF");
    engine::TestHost host;
    UIToolkit::Initialize();
    // Thumbnails are asked for with a screen up, as in the app.
    DemoControls::Canvas("Canvas");
    LoopkitGalleryLink::Install();
    for (auto _ : state) {
        bool written = false;
        GalleryGifJobs::firstFrame(gif.string(), [&](engine::Texture2D* frame) {
            engine::Ref<engine::Texture2D> small = GifThumbnailFile::Write(gif.string(), frame);
            written = static_cast<bool>(small);
            if (small) engine::Object::Destroy(small.Get());
        });
        for (int i = 0; i < 5000 && !written; ++i) host.RunFrames(1);
        if (!written) return state.SkipWithError("no thumbnail");
    }
    state.SetLabel("first frame decoded and 180 px PNG written");
}

}  // namespace

BENCHMARK(BM_ListTwoThousandGifs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifThumbnail)->Unit(benchmark::kMillisecond);
