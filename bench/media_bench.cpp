// Media storage at phone sizes: capturing a 1080x1920 camera that shows a full-screen 1280x720
// preview (rendered off screen and read back to a CPU texture, at anti-aliasing 1 and 4), and saving
// a 1080x1920 photo as JPG q90 into an album next to the bare encode of the same picture.
// bench/compare/media_compare.sh sets the album save beside ImageMagick's convert.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/codec/PictureCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "imaging/files/FilePathName.h"
#include "media/Medialoom.h"
#include "media/capture/ScreenshotHelper.h"
#include "platform/permissions/PermissionPolicy.h"

namespace {

using namespace engine;

// A photo-like picture, or <w>x<h>.png of $LUMORA_BENCH_PICTURES when that folder holds one (the
// comparison gives the other tool the same picture).
Ref<Texture2D> Photo(int width, int height) {
    Ref<Texture2D> texture = New<Texture2D>(width, height);
    if (const char* folder = std::getenv("LUMORA_BENCH_PICTURES")) {
        Picture picture = PictureCodec::Load(std::filesystem::path(folder) /
                                             (std::to_string(width) + "x" + std::to_string(height) + ".png"));
        if (picture.width == width && picture.height == height) {
            texture->SetPixels32(picture.pixels);
            texture->Apply();
            return texture;
        }
    }
    for (int y = 0; y < height; ++y) {
        std::span<Color32> row = texture->Row(y);
        for (int x = 0; x < width; ++x) {
            const int noise = ((x * 2654435761u) ^ (y * 40503u)) >> 28;
            row[x] = {static_cast<std::uint8_t>((x * 255 / width + noise) & 0xFF),
                      static_cast<std::uint8_t>((y / 8 + noise) & 0xFF), static_cast<std::uint8_t>((x + y) / 12 & 0xFF),
                      255};
        }
    }
    texture->Apply();
    return texture;
}

// A 1080x1920 screen whose camera canvas shows a full-screen 1280x720 preview. The camera stays
// disabled so that only captures render it; the canvas then also draws on the screen as an overlay,
// so every frame draws the preview once on the screen besides what a capture draws.
struct PreviewScene {
    PreviewScene() {
        Screen::SetResolution(1080, 1920);
        cameraObject = New<GameObject>("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->enabled(false);
        canvasObject = New<GameObject>("Preview", std::make_unique<RectTransform>());
        Canvas* canvas = canvasObject->AddComponent<Canvas>();
        canvas->renderMode(RenderMode::ScreenSpaceCamera);
        canvas->worldCamera(camera);
        previewObject = New<GameObject>("CameraPreview", std::make_unique<RectTransform>());
        auto* rect = static_cast<RectTransform*>(previewObject->transform());
        rect->SetParent(canvas->transform(), false);
        rect->anchorMin({0, 0});
        rect->anchorMax({1, 1});
        rect->sizeDelta({0, 0});
        preview = Photo(1280, 720);
        previewObject->AddComponent<RawImage>()->texture(preview.Get());
    }
    ~PreviewScene() { Screen::Reset(); }

    Ref<GameObject> cameraObject, canvasObject, previewObject;
    Camera* camera = nullptr;
    Ref<Texture2D> preview;
};

// A capture and the frame it is taken in.
void BM_CaptureWithCamera1080x1920(benchmark::State& state) {
    TestHost host;
    PreviewScene scene;
    host.RunFrames(1);
    ScreenshotHelper::AntiAliasingLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Texture2D* captured = nullptr;
        ScreenshotHelper::iCaptureWithCamera(scene.camera, [&](Texture2D* texture) { captured = texture; });
        host.RunFrames(1);
        if (!captured || captured->width() != 1080) state.SkipWithError("no capture");
        else Object::DestroyImmediate(captured);
    }
    ScreenshotHelper::iClear(true, true);
    state.counters["threads"] = static_cast<double>(ThreadPool::Shared().threadCount());
}
BENCHMARK(BM_CaptureWithCamera1080x1920)->ArgName("antiAliasing")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The same frame without a capture: the capture's own cost is the difference to the one above.
void BM_FrameShowingPreview1080x1920(benchmark::State& state) {
    TestHost host;
    PreviewScene scene;
    host.RunFrames(1);
    for (auto _ : state) host.RunFrames(1);
}
BENCHMARK(BM_FrameShowingPreview1080x1920)->Unit(benchmark::kMillisecond);

void BM_EncodeJpegQ90Bare1080x1920(benchmark::State& state) {
    TestHost host;
    Ref<Texture2D> photo = Photo(1080, 1920);
    for (auto _ : state) benchmark::DoNotOptimize(photo->EncodeToJPG(90));
}
BENCHMARK(BM_EncodeJpegQ90Bare1080x1920)->Unit(benchmark::kMillisecond);

// Encode, album name, atomic write with its flush to disk, and the media index.
void BM_MedialoomSaveImageJpgQ90_1080x1920(benchmark::State& state) {
    TestHost host;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "lumora-media-bench";
    std::filesystem::remove_all(root);
    ::setenv("LUMORA_GALLERY_DIR", (root / "gallery").c_str(), 1);
    Application::OverridePersistentDataPath(root / "data");
    platform::PermissionPolicy::Instance().Reset();
    platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
    Ref<Texture2D> photo = Photo(1080, 1920);
    for (auto _ : state) {
        const std::string path =
            Medialoom::SaveImage(photo.Get(), "Lumora", FilePathName::Instance().GetJpgFileName(), Medialoom::ImageFormat::JPG, 90);
        if (path.empty()) state.SkipWithError("not saved");
    }
    Application::OverridePersistentDataPath({});
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_MedialoomSaveImageJpgQ90_1080x1920)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
