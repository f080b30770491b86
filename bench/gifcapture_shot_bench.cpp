// A photos-to-GIF shot kept as a JPG photo, on the GIF runtime's test scene (a main camera drawing
// the synthetic camera on a camera-space canvas of a 1080 x 1920 screen):
//   ShotKeptAsJpg/800   the frame in which the camera's capture of 800 x 1422 arrives, its read-back
//                       and the album save as a JPG (what a shutter tap costs the frame it lands in).
//   IdleFrame           the same scene's frame without a shot.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "../tests/gif/RecorderScene.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/host/TestHost.h"
#include "foundation/Common.h"
#include "imaging/texture/TextureConverter.h"
#include "media/capture/ScreenshotHelper.h"
#include "platform/permissions/PermissionPolicy.h"

namespace {

struct Scene {
    Scene() : host(1.0f / 30.0f), scene(1080, 1920) {
        engine::Debug::EchoLevel(engine::LogType::Error);
        root = std::filesystem::temp_directory_path() / "lumora-gifcapture-bench";
        std::filesystem::remove_all(root);
        ::setenv("LUMORA_GALLERY_DIR", (root / "gallery").c_str(), 1);
        engine::Application::OverridePersistentDataPath(root / "data");
        platform::PermissionPolicy::Instance().Reset();
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
        scene.feed->Begin(scene.canvas->GetComponentInChildren<engine::RawImage>(), 1280, 720);
        host.RunFrames(2);
    }
    ~Scene() {
        engine::Application::OverridePersistentDataPath({});
        std::filesystem::remove_all(root);
    }
    engine::TestHost host;
    giftest::RecorderScene scene;
    std::filesystem::path root;
};

void BM_ShotKeptAsJpg(benchmark::State& state) {
    Scene s;
    const int width = static_cast<int>(state.range(0));
    const int height = width * 1920 / 1080;
    for (auto _ : state) {
        bool arrived = false;
        ScreenshotHelper::iCaptureRenderTextureWithCamera(
            s.scene.camera.Get(),
            [&](engine::RenderTexture* shot) {
                engine::Ref<engine::Texture2D> copy = Rastel::TextureConverter::RenderTextureToTexture2D(shot);
                if (Common::SaveImageToNativeGallery(copy.Get(), "Lumora", true).empty()) state.SkipWithError("not saved");
                engine::Object::Destroy(copy.Get());
                engine::Object::Destroy(shot);
                arrived = true;
            },
            width, height);
        while (!arrived) s.host.RunFrames(1);
    }
}
BENCHMARK(BM_ShotKeptAsJpg)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_IdleFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.host.RunFrames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
