// The design toolbar on the 1080x1920 phone screen, with a design of 20 items (6 texts and 6 shapes
// dropped from their panels by scripted drags, 6 picked pictures, 2 playing 360x360 GIFs):
// - the recorder camera drawing that design at 1080x1920 (the draw alone, the GIFs stepped between
//   draws), beside one whole frame of the screen while the design records a GIF (360 px, 15 fps);
// - the photo option's start tap to the JPG in the album (storage granted, ratio 9:16);
// - a 4032x3024 JPEG imported as a picture item (decoded and shrunk to 1200 px), in-process; the
//   whole-process figure beside ImageMagick is bench/compare/design_import_compare.sh.
// In-process, the engine's shared thread pool; its size is printed as "threads", the 1-minute
// load as "load".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchConditions.h"
#include "colorpicker/TintPickerTemplates.h"
#include "design/DFreeTransformHandler.h"
#include "design/DesignTemplates.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/DesignToolbarGetter.h"
#include "engine/Application.h"
#include "engine/codec/JpegCodec.h"
#include "engine/codec/PngEncoder.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DPlayerPref.h"
#include "gif/LoopkitDeWorker.h"
#include "gifcapture/demo/DemoGif.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "platform/permissions/PermissionPolicy.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A picture of grain over a gradient, roughly a photo's mix of flat parts and noise.
std::vector<Color32> PhotoLike(int width, int height) {
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    std::minstd_rand noise(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grain = static_cast<int>(noise() % 24);
            pixels[static_cast<std::size_t>(y) * width + x] = {static_cast<std::uint8_t>(x * 200 / width + grain),
                                                               static_cast<std::uint8_t>(y * 200 / height + grain),
                                                               static_cast<std::uint8_t>(120 + grain), 255};
        }
    return pixels;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The toolbar of the toolbar button on a fresh data folder, storage granted, start tip off.
struct DesignBench {
    DesignBench() {
        fs::remove_all(root);
        ::setenv("LUMORA_GALLERY_DIR", (root / "gallery").c_str(), 1);
        Application::OverridePersistentDataPath(root / "data");
        Screen::SetResolution(kWidth, kHeight);
        InputSystem::Reset();
        InputScript::Clear();
        platform::PermissionPolicy::Instance().Reset();
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage,
                                                          platform::PermissionStatus::Granted);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
        UIToolkit::Initialize();
        DesignTemplates::RegisterAll();
        TintPickerTemplates::Register();
        DPlayerPref::LumoraShowDesignToolbarTipsAtBegin(false);
        Common::CommonPathName& paths = Common::CommonPathName::Instance();
        paths.GifGalleryDirectory = (root / "data" / "GIF Gallery").string();
        paths.NativePhotoFolderName = "Lumora";

        auto top = New<GameObject>("TopCanvas", std::make_unique<RectTransform>());
        top->AddComponent<Canvas>()->sortingOrder(100);
        auto* scaler = top->AddComponent<CanvasScaler>();
        scaler->uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({kWidth, kHeight});
        top->AddComponent<GraphicRaycaster>();
        top->AddComponent<DTopCanvas>();
        top->AddComponent<CommonPermissionHandler>();
        New<GameObject>("EventSystem")->AddComponent<EventSystem>();
        host.RunFrames(1);
        DFreeTransformHandler::ClearDictionaryOnAppStart();
        DesignToolbarGetter::ShowDesignToolbar(0);
        toolbar = DesignToolbarGetter::designToolbar.Get();
        host.RunFor(0.6f);
    }
    ~DesignBench() {
        LoopkitDeWorker::WaitForIdle(std::chrono::seconds(5));
        DesignToolbarGetter::designToolbar = nullptr;
        DFreeTransformHandler::ClearDictionaryOnAppStart();
        platform::PermissionPolicy::Instance().Reset();
        InputScript::Clear();
        Screen::Reset();
        Application::OverridePersistentDataPath({});
        ::unsetenv("LUMORA_GALLERY_DIR");
        fs::remove_all(root);
    }

    static Vector2 Centre(Component* target) {
        Vector3 corners[4];
        static_cast<RectTransform*>(target->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Run(int frames) {
        host.RunFrames(frames);
        while (InputScript::PendingFrames() > 0) host.RunFrames(1);
    }
    void Drop(Component* panelButton, Component* preset, Vector2 to) {
        InputScript::Tap(Centre(panelButton));
        host.RunFor(0.5f);
        const Vector2 from = Centre(preset);
        InputScript::Drag({from, {from.x - 40, from.y}, to}, 20);
        Run(4);
    }
    // 6 texts, 6 shapes, 6 pictures and 2 playing GIFs spread over the design; false, with the
    // benchmark skipped, when they did not all arrive.
    bool MakeDesign(benchmark::State& state) {
        if (MakeItems()) return true;
        const std::string made = std::to_string(toolbar->m_OnScreenItemTargetLayerRT->childCount());
        state.SkipWithError(("the design got " + made + " items of 20").c_str());
        return false;
    }
    bool MakeItems() {
        // The GIFs first: each opens the gizmo on its first frame, and every later item takes the
        // gizmo over, which puts the one before back on the layer.
        for (int i = 0; i < 2; ++i) {
            const fs::path gif = root / "picked" / ("design" + std::to_string(i) + ".gif");
            if (!DemoGif::Write(gif.string(), 360, 360, 12)) return false;
            toolbar->AddGifToOnScreenItemLayer(gif.string(), {-250.0f + 500 * i, -600}, {0, 0, 10.0f * i});
            host.RunFor(1);
        }
        for (int i = 0; i < 6; ++i) {
            const float x = 150 + 110.0f * i, y = 1600 - 100.0f * i;
            Drop(toolbar->m_BtnAddText.Get(), toolbar->m_Texts[i].Get(), {x, y});
            Drop(toolbar->m_BtnAddShape.Get(), toolbar->m_Shapes[i % toolbar->m_Shapes.size()].Get(), {x, y - 500});
            const fs::path picture = root / "picked" / ("picture" + std::to_string(i) + ".png");
            std::string error;
            const std::vector<Color32> pixels = PhotoLike(400, 300);
            WriteBytes(picture, PngEncoder::Encode(PictureView::Of(pixels, 400, 300), error));
            toolbar->SetImageByPathOrGifUrl(false, picture.string());
            Run(2);
        }
        if (DFreeTransformHandler* gizmo = toolbar->freeTransformHandler()) gizmo->FinishEditing(false);
        host.RunFrames(2);
        return toolbar->m_OnScreenItemTargetLayerRT->childCount() == 20;
    }

    const fs::path root = fs::temp_directory_path() / "lumora-design-toolbar-bench";
    TestHost host;
    DesignToolbar* toolbar = nullptr;
};

void BM_RecorderCameraDraw1080x1920(benchmark::State& state) {
    DesignBench bench;
    if (!bench.MakeDesign(state)) return;
    DesignToolbar& toolbar = *bench.toolbar;
    // As an output switches it: the design canvas drawn by the recorder camera, here into a
    // phone-sized picture.
    Ref<RenderTexture> target = New<RenderTexture>(kWidth, kHeight, 0);
    target->Create();
    toolbar.m_RecorderCamera->targetTexture(target.Get());
    toolbar.m_RecorderCamera->gameObject()->SetActive(true);
    toolbar.m_Canvas_RecorderTarget->renderMode(RenderMode::ScreenSpaceCamera);
    toolbar.m_Canvas_RecorderTarget->worldCamera(toolbar.m_RecorderCamera.Get());
    bench.host.RunFrames(3);
    for (auto _ : state) {
        state.PauseTiming();
        bench.host.RunFrames(1);  // the GIFs step on
        state.ResumeTiming();
        toolbar.m_RecorderCamera->Render();
    }
    state.counters["items"] = toolbar.m_OnScreenItemTargetLayerRT->childCount();
    BenchConditions::PrintLoad(state);
}
BENCHMARK(BM_RecorderCameraDraw1080x1920)->Unit(benchmark::kMillisecond);

// One whole frame of the screen while the design records: the screen's own drawing, the GIFs'
// steps and the recorder's capture at its frame rate.
void BM_ScreenFrameWhileRecording1080x1920(benchmark::State& state) {
    DesignBench bench;
    if (!bench.MakeDesign(state)) return;
    DesignToolbar& toolbar = *bench.toolbar;
    toolbar.m_SliderDuration->SetValue(30);
    toolbar.m_SliderFPS->SetValue(15);
    toolbar.m_StateButtonResolution->SetState(1);
    toolbar.ShowOrHideRecorderPanel();
    bench.host.RunFor(0.5f);
    toolbar.recorderSelectedIndex = 0;
    toolbar.OnStartCaptureButtonClick();
    bench.host.RunFrames(3);
    for (auto _ : state) bench.host.RunFrames(1);
    BenchConditions::PrintLoad(state);
}
BENCHMARK(BM_ScreenFrameWhileRecording1080x1920)->Unit(benchmark::kMillisecond)->Iterations(150);

void BM_PhotoTapToAlbumJpg(benchmark::State& state) {
    DesignBench bench;
    if (!bench.MakeDesign(state)) return;
    DesignToolbar& toolbar = *bench.toolbar;
    DPlayerPref::LumoraSaveImageFormat(1);
    const fs::path album = bench.root / "gallery" / "Lumora";
    int frames = 0;
    for (auto _ : state) {
        const std::size_t before = BenchConditions::FilesWithExtension(album, ".jpg");
        toolbar.recorderSelectedIndex = 1;
        toolbar.OnStartCaptureButtonClick();
        frames = 0;
        while (BenchConditions::FilesWithExtension(album, ".jpg") == before && frames < 600) {
            bench.host.RunFrames(1);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    BenchConditions::PrintLoad(state);
}
BENCHMARK(BM_PhotoTapToAlbumJpg)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ImportPicture4032x3024(benchmark::State& state) {
    const fs::path jpg = fs::temp_directory_path() / "lumora-design-import-bench" / "photo_4032x3024.jpg";
    const std::vector<Color32> pixels = PhotoLike(4032, 3024);
    WriteBytes(jpg, JpegCodec::Encode(PictureView::Of(pixels, 4032, 3024), 90));
    int side = 0;
    for (auto _ : state) {
        Ref<Texture2D> picture = DesignToolbar::LoadItemPicture(jpg.string());
        side = picture ? std::max(picture->width(), picture->height()) : 0;
        if (picture) Object::DestroyImmediate(picture.Get());
    }
    state.counters["side"] = side;
    BenchConditions::PrintLoad(state);
    fs::remove_all(jpg.parent_path());
}
BENCHMARK(BM_ImportPicture4032x3024)->Unit(benchmark::kMillisecond);

}  // namespace
