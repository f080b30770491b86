// The full-screen GIF viewer opening over a gallery GIF with the library's share bar: display
// frames from Setup (the share bar starts to rise in that frame) until the viewer's picture shows
// the GIF's first frame (target: within two). Frames are paced at 60 per second of real time, as on
// a display, so the decode threads get the time they would get there. "frames" is the mean count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifCaptureTemplates.h"
#include "gifcapture/GifShareBar.h"
#include "gifcapture/GifSharing.h"
#include "gifcapture/demo/DemoGif.h"
#include "gifcapture/player/GifPlayer.h"
#include "library/LibrarySharingLink.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;
constexpr auto kDisplayFrame = std::chrono::microseconds(16667);

std::string SourceGif(int side, int frames) {
    const fs::path work = fs::temp_directory_path() / "lumora-viewer-bench";
    fs::create_directories(work);
    const fs::path path = work / ("GIF_" + std::to_string(side) + "_" + std::to_string(frames) + ".gif");
    if (!fs::exists(path)) DemoGif::Write(path.string(), side, side, frames);
    return path.string();
}

void BM_ViewerFirstFrameAfterBarRise(benchmark::State& state) {
    const std::string gif = SourceGif(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::TestHost host(1.0f / 60.0f);
    engine::Debug::EchoLevel(engine::LogType::Error);
    engine::Application::OverridePersistentDataPath(fs::temp_directory_path() / "lumora-viewer-bench" / "data");
    engine::Screen::SetResolution(360, 640);
    UIToolkit::Initialize();
    GifCaptureTemplates::RegisterAll();
    LibrarySharingLink::Install();
    auto go = engine::New<engine::GameObject>("TopCanvas", std::make_unique<engine::RectTransform>());
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>()->referenceResolution({1080, 1920});
    go->AddComponent<engine::GraphicRaycaster>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
    auto* top = go->AddComponent<DTopCanvas>();
    host.RunFrames(2);

    double frames = 0;
    for (auto _ : state) {
        using ResourcesManager::PrefabLoader;
        auto* viewer = PrefabLoader::Load<GifPlayer>(PrefabLoader::ID::GifPlayer_Prefab, top->transform());
        const auto start = std::chrono::steady_clock::now();
        viewer->Setup(gif, {});
        int count = 0;
        while (!viewer->m_Image->sprite() && count < 600) {
            const auto frameStart = std::chrono::steady_clock::now();
            host.RunFrames(1);
            ++count;
            std::this_thread::sleep_until(frameStart + kDisplayFrame);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frames += count;
        engine::Object::Destroy(viewer->gameObject());
        host.RunFrames(2);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    GifShareBar::Install(nullptr);
    GifSharing::Install(nullptr);
}
BENCHMARK(BM_ViewerFirstFrameAfterBarRise)
    ->ArgNames({"side", "frames"})
    ->Args({400, 24})
    ->Args({480, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
