// The camera rig at phone size (1080x1920): one whole frame with the preview drawn by the rig's
// camera through a live effect (the synthetic camera's picture, the preview canvas, the effect, the
// component layer, the screen), for the heaviest effects of the table and none; and a photo taken by
// rendering the rig's camera (no flash) through to the JPG in the album. In-process, the engine's
// shared thread pool; the pool's size is printed as "threads".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "camera/CameraScreenHooks.h"
#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "camera/filters/FilterShaders.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "media/CommonPermissionHandler.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"

namespace {

using namespace engine;
using ResourcesManager::PrefabLoader;

// A camera screen that only switches the effects on once the table is set up.
class BenchScreen : public CameraScreenHooks {
public:
    LenscoreManager* rig = nullptr;
    bool ready = false;
    void ShowEffectName(const std::string&, int) override {}
    void SetupEffectSlider(int) override { ready = true; }
    void SetEffectSliderValue(int) override {}
    void SetSuperScaleText(int) override {}
    bool CheckGIFRecordingForEffectSwitch() override { return false; }
    bool IsGifRecording() const override { return false; }
    bool isShutterSoundOn() const override { return false; }
};

// The rig made as the camera screen makes it, its camera started and the table set up.
struct RigBench {
    RigBench() {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "lumora-rig-bench";
        std::filesystem::remove_all(root);
        ::setenv("LUMORA_GALLERY_DIR", (root / "gallery").c_str(), 1);
        Application::OverridePersistentDataPath(root / "data");
        Screen::SetResolution(1080, 1920);
        platform::CameraService::Install(platform::SyntheticCamera::CreateService({}));
        platform::PermissionPolicy::Instance().Reset();
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
        FilterShaders::Register();
        LenscoreManager::RegisterTemplate();
        CameraScreenHooks::Install(&screen);
        New<GameObject>("Permissions")->AddComponent<CommonPermissionHandler>();
        rig = PrefabLoader::Load<LenscoreManager>(PrefabLoader::ID::Lenscore_Prefab);
        screen.rig = rig;
        bool started = false;
        rig->camportWrapper->OnStartedCallback = [&started] { started = true; };
        rig->Setup();
        for (int frame = 0; frame < 600 && !(started && screen.ready); ++frame) host.RunFrames(1);
        rig->camportWrapper->OnStartedCallback = {};
        ok = started && screen.ready;
    }
    ~RigBench() {
        CameraScreenHooks::Install(nullptr);
        platform::CameraService::Install(nullptr);
        Screen::Reset();
        Application::OverridePersistentDataPath({});
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "lumora-rig-bench");
    }

    TestHost host;
    BenchScreen screen;
    LenscoreManager* rig = nullptr;
    bool ok = false;
};

void BM_RigFrame1080x1920(benchmark::State& state) {
    RigBench bench;
    if (!bench.ok) {
        state.SkipWithError("the rig did not start");
        return;
    }
    const int position = static_cast<int>(state.range(0));
    bench.rig->EffectOnOff(true);
    bench.rig->SetEffectByIndex(position);
    bench.host.RunFrames(2);
    for (auto _ : state) bench.host.RunFrames(1);
    state.counters["threads"] = static_cast<double>(ThreadPool::Shared().threadCount());
}
// 0: camera space without effect; 27 caustic, 35 paper, 45 edges, 53 blur around, 54 blur total,
// 55 time tunnel, 56 dream in the light, 66 falling snow.
BENCHMARK(BM_RigFrame1080x1920)
    ->ArgName("position")
    ->Arg(0)
    ->Arg(27)
    ->Arg(35)
    ->Arg(45)
    ->Arg(53)
    ->Arg(54)
    ->Arg(55)
    ->Arg(56)
    ->Arg(66)
    ->Unit(benchmark::kMillisecond);

void BM_RigCaptureAndSaveJpg1080x1920(benchmark::State& state) {
    RigBench bench;
    if (!bench.ok) {
        state.SkipWithError("the rig did not start");
        return;
    }
    CamportWrapper* camera = bench.rig->camportWrapper.Get();
    camera->photoCaptureType = CamportWrapper::PhotoCaptureMethod::CameraOnRenderImage;
    camera->isFlashOnByUser = false;
    camera->CurrentSaveResolutionRatio = {16, 9};
    LenscoreCanvasCameraSwitch::TrySwitchInstance(true);
    for (auto _ : state) {
        bool shown = false;
        bool saved = false;
        camera->CapturePhoto(false, [&shown](bool) { shown = true; });
        while (!shown) bench.host.RunFrames(1);
        camera->SaveCapturedPhoto([] {}, true, [&saved](Ref<Texture2D>) { saved = true; });
        while (!saved) bench.host.RunFrames(1);
    }
}
BENCHMARK(BM_RigCaptureAndSaveJpg1080x1920)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
