// Composing a portrait phone screen: one full-screen camera picture, 40 images and 20 text runs.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "engine/render/Rasterizer.h"

namespace {

using namespace engine;

std::vector<Color32> Pattern(int w, int h, bool withAlpha) {
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto a = static_cast<std::uint8_t>(withAlpha ? ((x / 4 + y / 4) % 2) * 255 : 255);
            pixels[static_cast<std::size_t>(y) * w + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                           static_cast<std::uint8_t>(x ^ y), a};
        }
    }
    return pixels;
}

void ParallelForThreads(int count, const std::function<void(int)>& job) {
    static const int threads = 8;
    std::vector<std::thread> pool;
    std::atomic<int> next{0};
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++) job(i);
        });
    }
    for (auto& t : pool) t.join();
}

void BM_RasterScreen(benchmark::State& state) {
    const int W = 1080, H = 1920;
    std::vector<Color32> screen(static_cast<std::size_t>(W) * H);
    auto camera = Pattern(720, 1280, false);
    auto icon = Pattern(128, 128, true);
    auto text = Pattern(512, 64, true);
    DrawList list;
    DrawCommand background;
    background.AddQuad({0, 0}, {0, H}, {W, H}, {W, 0}, {0, 0, 1, 1}, Color::white());
    background.texture = {camera.data(), 720, 1280};
    list.push_back(background);
    for (int i = 0; i < 40; ++i) {
        float x = (i % 5) * 210.0f + 15.5f, y = (i / 5) * 230.0f + 20.25f;
        DrawCommand image;
        image.AddQuad({x, y}, {x, y + 180}, {x + 180, y + 180}, {x + 180, y}, {0, 0, 1, 1}, Color(1, 1, 1, 0.9f));
        image.texture = {icon.data(), 128, 128};
        list.push_back(image);
    }
    for (int i = 0; i < 20; ++i) {
        float x = 40.0f, y = i * 95.0f + 10;
        DrawCommand label;
        label.AddQuad({x, y}, {x, y + 64}, {x + 512, y + 64}, {x + 512, y}, {0, 0, 1, 1}, Color::white());
        label.texture = {text.data(), 512, 64, SampleFilter::Point};
        list.push_back(label);
    }
    Rasterizer rasterizer;
    rasterizer.AntiAliasing(static_cast<int>(state.range(1)));
    if (state.range(0) > 1) rasterizer.Parallel(ParallelForThreads);
    for (auto _ : state) {
        rasterizer.Draw(list, {screen.data(), W, H});
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_RasterScreen)->Args({1, 1})->Args({8, 1})->Args({8, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
