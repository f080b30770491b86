// The whole camera screen at phone size (1080x1920) on the synthetic camera (1280x720, no latency):
// one frame with the live preview (plain, with the start effect, with the chroma key, and with the
// chroma key over a playing 540x960 GIF background under two playing 360x360 GIF items), beside a
// memcpy of one screen frame; the shutter tap (touch router and manager) to the photo preview plus
// the save to the q90 JPG in the album and the last-photo thumbnail (flash off, storage granted, the
// save's 2 s debounce reset); the screen's load, and the lobby's camera button, to its first live
// frame. In-process, on eight threads whatever the machine: the engine's shared pool of seven
// workers and the calling thread, printed as "threads", beside the 1-minute load as "load".
// The frames' CPU time is the main thread's; the tap's and the load's is the whole process's, since
// their work moves between threads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchConditions.h"
#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreen.h"
#include "app/cover/StartGreetingCover.h"
#include "app/lobby/LobbyScreen.h"
#include "app/shell/AppScreens.h"
#include "camera/CamportWrapper.h"
#include "camera/LenscoreManager.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CSVManager.h"
#include "gif/Frame.h"
#include "gif/Lkp.h"
#include "gif/LoopkitEncoder.h"
#include "design/SimpleImageEdit.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"
#include "ui/DButton.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/UIToolkit.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kThreads = 8;

// Before anything starts the shared pool.
[[maybe_unused]] const bool kPoolSized = ThreadPool::SizeShared(kThreads - 1);

// The workers and the calling thread, which works through a share of every parallel job.
void PrintConditions(benchmark::State& state) {
    BenchConditions::PrintLoad(state);
    state.counters["threads"] = ThreadPool::Shared().threadCount() + 1;
}

// A looping GIF of ten frames at 15 fps whose stripes move, so that every frame differs.
void WriteGif(const fs::path& path, int width, int height) {
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.SetFrameRate(15);
    encoder.Start();
    for (int k = 0; k < 10; ++k) {
        Frame frame{width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame.Data[static_cast<std::size_t>(y) * width + x] = {static_cast<std::uint8_t>((x + k * 12) & 0xc0),
                                                                       static_cast<std::uint8_t>((y * 2) & 0xe0), 160, 255};
        encoder.AddFrame(&frame);
    }
    encoder.Finish();
    const auto& bytes = *encoder.GetMemoryStream();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The app's own set-up for the camera screen, on a fresh data folder.
struct CameraScreenBench {
    CameraScreenBench() {
        ::unsetenv("LUMORA_CONFIG_URL");  // the bundled tables only, never the network
        fs::remove_all(root);
        ::setenv("LUMORA_GALLERY_DIR", (root / "gallery").c_str(), 1);
        Application::OverridePersistentDataPath(root / "data");
        Screen::SetResolution(kWidth, kHeight);
        InputSystem::Reset();
        InputScript::Clear();
        platform::SyntheticCameraConfig camera;
        camera.latency = 0;
        platform::CameraService::Install(platform::SyntheticCamera::CreateService(camera));
        platform::PermissionPolicy::Instance().Reset();
        UIToolkit::Initialize();
        AppScreens::Register();
        CSVManager::Instance()->LoadLocalLabels();
    }
    ~CameraScreenBench() {
        platform::CameraService::Install(nullptr);
        InputScript::Clear();
        Screen::Reset();
        Application::OverridePersistentDataPath({});
        ::unsetenv("LUMORA_GALLERY_DIR");
        fs::remove_all(root);
    }

    static AppManager_ColorPicker& Manager() { return *AppManager_ColorPicker::Instance(); }
    static bool Live() {
        AppManager_ColorPicker* manager = AppManager_ColorPicker::Instance();
        LenscoreManager* rig = manager ? manager->lenscoreManager() : nullptr;
        CamportWrapper* camera = rig ? rig->camportWrapper.Get() : nullptr;
        if (!camera || camera->activeCameraIndex < 0 || camera->activeCameraIndex >= static_cast<int>(camera->cameras.size()))
            return false;
        const auto& device = camera->cameras[static_cast<std::size_t>(camera->activeCameraIndex)];
        return device && device->PreviewTexture() && rig->m_Preview && rig->m_Preview->texture();
    }
    // Opens the screen and waits, as a user would, until the cover has left.
    bool Open() {
        host.LoadScene(CameraScreen::kSceneName);
        for (int frame = 0; frame < 1200 && !(Live() && !StartGreetingCover::Instance()); ++frame) host.RunFrames(1);
        host.RunFor(2);  // the tips dialog's delay and the effect slider's set-up
        AnswerDialogs();
        return Live() && !DDialogManager::HasDialogGO();
    }
    // A user answers what opened meanwhile (a first install's thanks): an open dialog takes the
    // next tap.
    void AnswerDialogs() {
        for (int answered = 0; answered < 10 && DDialogManager::HasDialogGO(); ++answered) {
            std::vector<DDialog*> dialogs = GameObject::FindObjectsOfType<DDialog>();
            if (dialogs.empty() || dialogs.back()->buttons.empty() || !dialogs.back()->buttons.front()) break;
            dialogs.back()->buttons.front()->m_Button()->onClick().Invoke();
            host.RunFor(0.6f);
        }
    }
    static bool Shown(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    void Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        Vector3 corners[4];
        static_cast<RectTransform*>(object->transform())->GetWorldCorners(corners);
        InputScript::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    const fs::path root = fs::temp_directory_path() / "lumora-camera-screen-bench";
    TestHost host;
};

void BM_CameraScreenFrame1080x1920(benchmark::State& state) {
    CameraScreenBench bench;
    if (!bench.Open()) {
        state.SkipWithError("the camera screen did not go live, or a dialog stayed open");
        return;
    }
    AppManager_ColorPicker& manager = CameraScreenBench::Manager();
    const int mode = static_cast<int>(state.range(0));
    if (mode == 1 || mode == 2) manager.SwitchOnOffEffect(true, true);
    if (mode >= 2) manager.SwitchChromaKeying();
    if (mode == 3) {
        const fs::path background = bench.root / "background.gif", item = bench.root / "item.gif";
        WriteGif(background, 540, 960);
        WriteGif(item, 360, 360);
        manager._SetBgImageByPath(background.string());
        manager.AddGifToDesignLayer(item.string(), 0);
        manager.AddGifToDesignLayer(item.string(), 0);
        LenscoreManager* rig = manager.lenscoreManager();
        for (int frame = 0; frame < 600 && rig->m_Preview->gameObject()->activeSelf(); ++frame) bench.host.RunFrames(1);
        // The background's editor, finished at once, brings the keyed live preview back over it.
        manager.EditBackgroundSwitch("");
        manager.simImageEditor()->Finish();
        bench.host.RunFor(1);
        const std::shared_ptr<LoopkitPlayer> player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
        if (!player || player->State() != LoopkitPlayerComponent::PlayerState::Playing ||
            !rig->m_Preview->gameObject()->activeSelf() || !rig->m_BgImage->gameObject()->activeSelf()) {
            state.SkipWithError("the GIF background does not play under the live preview");
            return;
        }
    }
    bench.host.RunFrames(3);
    for (auto _ : state) bench.host.RunFrames(1);
    PrintConditions(state);
}
// 0 the plain live preview, 1 with the start effect, 2 with the start effect and the chroma key,
// 3 the chroma key over a GIF background under two GIF items.
BENCHMARK(BM_CameraScreenFrame1080x1920)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_FrameMemcpy1080x1920(benchmark::State& state) {
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kWidth) * kHeight * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    PrintConditions(state);
}
BENCHMARK(BM_FrameMemcpy1080x1920)->Unit(benchmark::kMillisecond);

void BM_ShutterTapToSavedJpg1080x1920(benchmark::State& state) {
    CameraScreenBench bench;
    if (!bench.Open()) {
        state.SkipWithError("the camera screen did not go live, or a dialog stayed open");
        return;
    }
    AppManager_ColorPicker& manager = CameraScreenBench::Manager();
    CamportWrapper* camera = manager.camportWrapper();
    camera->isFlashOnByUser = false;
    platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
    const fs::path album = bench.root / "gallery" / "Lumora";
    int toPreview = 0, toSaved = 0;  // display frames run, the stages of the tap
    for (auto _ : state) {
        manager._nextSaveTime = 0;
        bench.Tap("Btn_TakePhoto");
        // The preview is ready for the save tap once the capture has finished and its bar shows.
        for (; !manager.IsPhotoPreview() || manager.takePhotoFinal || !CameraScreenBench::Shown("Btn_SavePhoto"); ++toPreview)
            bench.host.RunFrames(1);
        const std::size_t before = BenchConditions::FilesWithExtension(album, ".jpg");
        bench.Tap("Btn_SavePhoto");
        for (; BenchConditions::FilesWithExtension(album, ".jpg") == before || manager.isTakePhoto(); ++toSaved) bench.host.RunFrames(1);
    }
    state.counters["frames_to_preview"] = benchmark::Counter(toPreview, benchmark::Counter::kAvgIterations);
    state.counters["frames_to_saved"] = benchmark::Counter(toSaved, benchmark::Counter::kAvgIterations);
    PrintConditions(state);
}
BENCHMARK(BM_ShutterTapToSavedJpg1080x1920)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

void BM_LoadToFirstLiveFrame1080x1920(benchmark::State& state) {
    CameraScreenBench bench;
    int frames = 0;
    for (auto _ : state) {
        bench.host.LoadScene(CameraScreen::kSceneName);
        frames = 0;
        while (!CameraScreenBench::Live() && frames < 1200) {
            bench.host.RunFrames(1);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    PrintConditions(state);
}
BENCHMARK(BM_LoadToFirstLiveFrame1080x1920)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

// The lobby's camera button (touch, permission, screen load) to the camera screen's first live
// frame; the lobby is opened again, its cover left and its dialogs answered, outside the timing.
void BM_LobbyCameraButtonToFirstLiveFrame1080x1920(benchmark::State& state) {
    CameraScreenBench bench;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.host.LoadScene(LobbyScreen::kSceneName);
        bench.host.RunFor(3.2f);
        bench.AnswerDialogs();
        if (!CameraScreenBench::Shown("Btn_Camera") || DDialogManager::HasDialogGO()) {
            state.SkipWithError("the lobby's camera button is not free to tap");
            return;
        }
        state.ResumeTiming();
        bench.Tap("Btn_Camera");
        for (frames = 0; !CameraScreenBench::Live() && frames < 1200; ++frames) bench.host.RunFrames(1);
        if (!CameraScreenBench::Live()) {
            state.SkipWithError("the camera button did not open a live camera screen");
            return;
        }
    }
    state.counters["frames"] = frames;
    PrintConditions(state);
}
BENCHMARK(BM_LobbyCameraButtonToFirstLiveFrame1080x1920)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

}  // namespace
