// The preview panel's re-make of a 100-frame 480 x 480 GIF turned a quarter, on the test host with
// the panel's real layout, beside the codec's encode of the same pictures in the same run:
//   ReMakeReadPictures  the Yes press: the player's frames handed over, turned and read into the
//                       encoder's frames, and the thumbnail made (all in that one frame).
//   ReMakeToSavedFile   from the Yes press to the saved callback: the above, the encode on worker
//                       threads at the panel's quality (20 at the default setting), the move to the
//                       final name and the thumbnail file, with the engine's frames running meanwhile.
//   EncodeSameFrames    GifEncodeJob alone on the same 100 turned pictures at quality 20, at the
//                       converter's worker priority (below normal): exact:0 quantises every
//                       frame as the codec does, exact:1 keeps the frames' own colours as the
//                       re-make does.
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
#include "gif/GifEncodeJob.h"
#include "gif/ImageRotator.h"
#include "gifcapture/GifCaptureTemplates.h"
#include "gifcapture/demo/DemoGif.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSide = 480;
constexpr int kFrames = 100;

fs::path Work() {
    const fs::path work = fs::temp_directory_path() / "lumora-gifcapture-bench";
    fs::create_directories(work);
    return work;
}

std::string SourceGif() {
    const fs::path path = Work() / "GIF_bench_source.gif";
    if (!fs::exists(path)) DemoGif::Write(path.string(), kSide, kSide, kFrames);
    return path.string();
}

struct PreviewScene {
    PreviewScene() : host(1.0f / 60.0f) {
        engine::Debug::EchoLevel(engine::LogType::Error);
        engine::Application::OverridePersistentDataPath(Work() / "data");
        engine::Screen::SetResolution(360, 640);
        UIToolkit::Initialize();
        GifCaptureTemplates::RegisterAll();
        auto go = engine::New<engine::GameObject>("TopCanvas", std::make_unique<engine::RectTransform>());
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1080, 1920});
        go->AddComponent<engine::GraphicRaycaster>();
        engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
        auto* top = go->AddComponent<DTopCanvas>();
        using PrefabLoader = ResourcesManager::PrefabLoader;
        panel = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab,
                                                                   top->transform());
        PrefabLoader::SetRectTransform(panel->gameObject());
        panel->m_GifActivityActions.m_OnRemakeSaved = [this](const std::string& path, const std::function<void()>&) {
            saved = path;
        };
        panel->Setup(SourceGif(), "", {});
        while (!panel->isLoadCompleted()) host.RunFrames(1);
        panel->Rotate();
        host.RunFor(0.3f);
    }
    // Asks for a re-make and presses Yes once the question has scaled in; the seconds of the press.
    double PressYes() {
        panel->OnButtonReMake();
        host.RunFor(0.3f);
        auto dialogs = engine::GameObject::FindObjectsOfType<DDialog>();
        DButton* yes = dialogs.back()->buttons[0].Get();
        saved.clear();
        const auto start = std::chrono::steady_clock::now();
        yes->m_Button()->onClick().Invoke();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double RunUntilSaved() {
        const auto start = std::chrono::steady_clock::now();
        while (saved.empty()) host.RunFrames(1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void Forget() {
        fs::remove(saved);
        host.RunFor(0.5f);
    }

    engine::TestHost host;
    engine::Ref<LumoraLoopkitPreviewSharePanel> panel;
    std::string saved;
};

void BM_ReMakeReadPictures(benchmark::State& state) {
    PreviewScene scene;
    for (auto _ : state) {
        state.SetIterationTime(scene.PressYes());
        scene.RunUntilSaved();
        scene.Forget();
    }
}

void BM_ReMakeToSavedFile(benchmark::State& state) {
    PreviewScene scene;
    for (auto _ : state) {
        const double press = scene.PressYes();
        state.SetIterationTime(press + scene.RunUntilSaved());
        scene.Forget();
    }
}

void BM_EncodeSameFrames(benchmark::State& state) {
    const fs::path source = Work() / "frames.gif";
    // The very pictures the re-make encodes: the player's decoded frames, turned a quarter.
    std::vector<Frame> frames;
    {
        PreviewScene scene;
        for (const auto& gifFrame : *scene.panel->Player()->gifTextures()) {
            Frame frame;
            frame.Width = frame.Height = kSide;
            frame.Data = ImageRotator::RotateImageToColor32(gifFrame->GetTexture2D().Get(), ImageRotator::Rotation::Left);
            frames.push_back(std::move(frame));
        }
    }
    GifEncodeSettings settings;
    settings.quality = 20;
    settings.frameDelay_Override = 0.08f;
    settings.m_MaxNumberOfThreads = static_cast<int>(std::thread::hardware_concurrency());
    settings.m_ExactColors = state.range(0) != 0;
    GifEncodeJob job("Bench");
    for (auto _ : state) {
        job.StartEncode(frames, source.string(), settings);
        job.Wait();
    }
}

}  // namespace

BENCHMARK(BM_ReMakeReadPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReMakeToSavedFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EncodeSameFrames)->ArgName("exact")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
