// The QR screen while its reader scans: a replayed 1280 x 720 camera picture without any code, so
// the worker decodes frame after frame and never stops. Each iteration is one frame of the screen
// on the main thread (camera picture, scan line, canvas); 30 fps needs every frame within 33 ms.
// "max_ms" is the slowest frame of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "camera/qr/QRScreen.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayCamera.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;

// A grey, slightly uneven picture: something to search, nothing to find.
fs::path CameraPictures() {
    const fs::path folder = fs::temp_directory_path() / "lumora-qr-frames-bench" / "camera";
    const fs::path picture = folder / "frame.png";
    if (fs::exists(picture)) return folder;
    fs::create_directories(folder);
    engine::Texture2D frame(1280, 720, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> pixels(1280 * 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const auto grey = static_cast<std::uint8_t>(110 + ((x / 40 + y / 40) % 2) * 20 + (x * y) % 7);
            pixels[static_cast<std::size_t>(y) * 1280 + x] = {grey, grey, grey, 255};
        }
    frame.SetPixels32(pixels);
    const std::vector<std::uint8_t> png = frame.EncodeToPNG();
    std::FILE* file = std::fopen(picture.c_str(), "wb");
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    return folder;
}

void BM_QRScreenFrameWhileScanning(benchmark::State& state) {
    engine::Debug::EchoLevel(engine::LogType::Error);
    engine::Application::OverridePersistentDataPath(fs::temp_directory_path() / "lumora-qr-frames-bench" / "data");
    engine::Screen::SetResolution(540, 960);
    platform::CameraService::Install(platform::ReplayCamera::CreateService(CameraPictures()));
    engine::TestHost host(1.0f / 30.0f);
    UIToolkit::Initialize();
    QRScreen::Register();
    host.LoadScene(QRScreen::kSceneName);
    host.RunFrames(60);  // the camera is open and the worker busy

    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.RunFrames(1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["max_ms"] = slowest * 1000;
    platform::CameraService::Install(nullptr);
}
BENCHMARK(BM_QRScreenFrameWhileScanning)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
