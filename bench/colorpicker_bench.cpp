// The colour picker's hot paths: a frame of palette picking next to the same frame without it, the
// screen read-back and mean of a 1080 x 1080 sample next to a memcpy of the same bytes (both on the
// wall clock, since the read-back shares its rows out over the engine's threads; the CPU column is
// the whole process's), a
// 256 x 256 sample saved as JPG at quality 90, and the colour-pick screen (camera preview under
// the panel and its bar) composed at 1080 x 1920 on eight threads and on one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <filesystem>
#include <vector>

#include "BenchConditions.h"
#include "colorpicker/SampleReadBack.h"
#include "colorpicker/TintPicker.h"
#include "colorpicker/TintPickerTemplates.h"
#include "colorpicker/screen/ColorPickScreen.h"
#include "colorpicker/screen/RealColorPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenCompositor.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "ui/DDialog.h"
#include "ui/UIToolkit.h"
#include "engine/Application.h"
#include "engine/codec/FileBytes.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "ui/UIRaycast.h"

namespace {

// A phone screen with one panel; the pointer is held and moved along a path each frame.
void PickingFrames(benchmark::State& state, bool onPalette) {
    const auto data = std::filesystem::temp_directory_path() / "lumora-picker-bench";
    engine::Application::OverridePersistentDataPath(data);
    engine::Screen::SetResolution(1080, 1920);
    engine::TestHost host;
    TintPickerTemplates::Register();
    TintPicker* picker = TintPicker::Create(TintPickerTemplates::kStandard);
    picker->Setup(TintPicker::GradientBarUsage::ColorGradient, true, {});
    int changes = 0;
    picker->AddOnColorChangeCallback([&](engine::Color) { ++changes; });
    host.RunFrames(3);
    const engine::Vector3 corner = picker->colorSpace->transform()->position();
    const float side = 400 * picker->texScale().x;
    // Over the palette, or over the empty screen above the panel.
    const engine::Vector2 from = onPalette ? engine::Vector2{corner.x + 2, corner.y + 2} : engine::Vector2{100, 1800};
    const engine::Vector2 to = onPalette ? engine::Vector2{corner.x + side - 2, corner.y + side - 2} : engine::Vector2{900, 1850};
    constexpr int kFrames = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        engine::InputScript::Clear();
        engine::InputScript::Drag({from, to}, kFrames);
        host.RunFrames(1);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) host.RunFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["colour changes per frame"] = static_cast<double>(changes) / (state.iterations() * kFrames);
    engine::InputScript::Clear();
    engine::Application::OverridePersistentDataPath({});
    std::filesystem::remove_all(data);
}

void BM_FrameWithPalettePicking(benchmark::State& state) { PickingFrames(state, true); }
void BM_FrameWithoutPicking(benchmark::State& state) { PickingFrames(state, false); }
BENCHMARK(BM_FrameWithPalettePicking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FrameWithoutPicking)->Unit(benchmark::kMillisecond)->Iterations(3);

// The picking work of one frame alone: the hit test at the pointer, the texel under it and the colour
// run through labels, sliders, hex field and listener. Not pressed, so the hex field also feeds back:
// more work than a drag does.
void BM_PalettePickWork(benchmark::State& state) {
    engine::Screen::SetResolution(1080, 1920);
    engine::TestHost host;
    TintPickerTemplates::Register();
    TintPicker* picker = TintPicker::Create(TintPickerTemplates::kStandard);
    picker->Setup(TintPicker::GradientBarUsage::ColorGradient, true, {});
    int changes = 0;
    picker->AddOnColorChangeCallback([&](engine::Color) { ++changes; });
    host.RunFrames(3);
    const engine::Vector3 corner = picker->colorSpace->transform()->position();
    const float scale = picker->texScale().x;
    engine::Texture2D* palette = picker->colorSpaceTex.Get();
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> hits;
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % palette->width();
        UIRaycast::At({corner.x + (x + 0.5f) * scale, corner.y + 100 * scale}, cursor, hits);
        picker->SetColor(palette->GetPixel(x, 100));
    }
    state.counters["colour changes per pick"] = static_cast<double>(changes) / state.iterations();
}
BENCHMARK(BM_PalettePickWork)->Unit(benchmark::kMicrosecond);

constexpr int kSample = 1080;

struct Screen1080 {
    Screen1080() : screen(1080, 1920, 0) {
        screen.Create();
        auto pixels = screen.Pixels();
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i >> 16), 255};
        engine::Graphics::ScreenTarget(&screen);
    }
    ~Screen1080() { engine::Graphics::ScreenTarget(nullptr); }
    engine::RenderTexture screen;
};

void BM_ReadBackAndMean1080(benchmark::State& state) {
    Screen1080 screen;
    engine::Texture2D sample(kSample, kSample, engine::TextureFormat::RGB24, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SampleReadBack::ReadSquare(sample, 0, 400).Mean());
    }
    state.SetBytesProcessed(state.iterations() * kSample * kSample * 4);
    BenchConditions::PrintLoad(state);
}
BENCHMARK(BM_ReadBackAndMean1080)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kSample) * kSample * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size()));
    BenchConditions::PrintLoad(state);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_SaveSample256AsJpg90(benchmark::State& state) {
    engine::Texture2D sample(256, 256, engine::TextureFormat::RGB24, false);
    auto pixels = sample.Pixels();
    for (int i = 0; i < 256 * 256; ++i) pixels[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 90, 255};
    const auto file = std::filesystem::temp_directory_path() / "lumora-picker-bench-sample.jpg";
    for (auto _ : state) {
        const auto bytes = sample.EncodeToJPG(90);
        benchmark::DoNotOptimize(engine::FileBytes::WriteAtomically(file, bytes));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveSample256AsJpg90)->Unit(benchmark::kMillisecond);

// The colour-pick screen as a user sees it once the panel shows: the synthetic camera's 1280 x 720
// preview filling the screen, the bar and the panel. Composed from the canvas tree to the screen's
// pixels; the argument is the rasterizer's threads (1: on the calling thread alone).
void BM_ColorPickScreenComposed(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "lumora-picker-screen-bench";
    engine::Application::OverridePersistentDataPath(data);
    engine::Screen::SetResolution(1080, 1920);
    platform::SyntheticCameraConfig config;
    config.latency = 0;
    platform::CameraService::Install(platform::SyntheticCamera::CreateService(config));
    {
        engine::TestHost host(1.0f / 30);
        UIToolkit::Initialize();
        TintPickerTemplates::Register();
        ColorPickScreen::Register();
        host.LoadScene(RealColorPicker::kSceneName);
        host.RunFor(2.5f);
        // The camera permission's explanation.
        for (DDialog* dialog : engine::GameObject::FindObjectsOfType<DDialog>())
            if (!dialog->buttons.empty()) dialog->buttons.front()->m_Button()->onClick().Invoke();
        host.RunFor(4);
        const int threads = static_cast<int>(state.range(0));
        engine::ThreadPool pool(std::max(1, threads - 1));
        engine::Rasterizer rasterizer;
        if (threads > 1)
            rasterizer.Parallel([&pool](int count, const std::function<void(int)>& job) { pool.ParallelFor(0, count, job); });
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        engine::RasterTarget target{screen->Pixels().data(), screen->width(), screen->height()};
        for (auto _ : state) {
            engine::Canvas::ForceUpdateCanvases();
            const engine::DrawBuffer& commands = engine::ScreenCompositor::OverlayCommands();
            rasterizer.Draw(commands, target);
            benchmark::DoNotOptimize(target.pixels);
        }
        state.counters["threads"] = threads;
        state.counters["panel shown"] = engine::GameObject::FindObjectOfType<TintPicker>() != nullptr;
    }
    platform::CameraService::Install(nullptr);
    engine::Application::OverridePersistentDataPath({});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColorPickScreenComposed)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
