// Graphics::Blit scaling and picture saving at camera sizes, PNG also from every pool worker at once.
// The pictures are synthetic, or <w>x<h>.png from the folder $LUMORA_BENCH_PICTURES when it holds
// one (bench/compare uses this to give other tools the same pictures).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/PictureCodec.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

namespace {

// A photo-like picture: smooth gradients with some texture, so compressors do realistic work.
void FillPhoto(engine::Texture2D& texture) {
    const int width = texture.width();
    for (int y = 0; y < texture.height(); ++y) {
        std::span<engine::Color32> row = texture.Row(y);
        for (int x = 0; x < width; ++x) {
            const int noise = ((x * 2654435761u) ^ (y * 40503u)) >> 28;
            row[x] = {static_cast<std::uint8_t>((x * 255 / width + noise) & 0xFF),
                      static_cast<std::uint8_t>((y / 8 + noise) & 0xFF), static_cast<std::uint8_t>((x + y) / 12 & 0xFF),
                      255};
        }
    }
    texture.Apply();
}

void FillPicture(engine::Texture2D& texture) {
    const char* folder = std::getenv("LUMORA_BENCH_PICTURES");
    if (folder) {
        const auto path = std::filesystem::path(folder) /
                          (std::to_string(texture.width()) + "x" + std::to_string(texture.height()) + ".png");
        engine::Picture picture = engine::PictureCodec::Load(path);
        if (picture.width == texture.width() && picture.height == texture.height()) {
            texture.SetPixels32(picture.pixels);
            texture.Apply();
            return;
        }
    }
    FillPhoto(texture);
}

void BM_BlitScale1920x1080To360x640(benchmark::State& state) {
    engine::Texture2D source(1920, 1080);
    FillPicture(source);
    engine::RenderTexture dest(360, 640, 0);
    for (auto _ : state) {
        engine::Graphics::Blit(&source, &dest);
        benchmark::DoNotOptimize(dest.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 360 * 640);
}
BENCHMARK(BM_BlitScale1920x1080To360x640)->Unit(benchmark::kMillisecond);

void BM_EncodePng1080x1920(benchmark::State& state) {
    engine::Texture2D picture(1080, 1920);
    FillPicture(picture);
    std::vector<std::uint8_t> file;
    for (auto _ : state) {
        file = picture.EncodeToPNG();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    state.counters["threads"] = engine::ThreadPool::Shared().threadCount();
}
BENCHMARK(BM_EncodePng1080x1920)->Unit(benchmark::kMillisecond);

// One save per worker at once, from inside pool work (a batch of saves): each save's bands then
// run mostly on its own thread. Its pictures per second set beside the single save's show what
// nesting costs.
void BM_EncodePng1080x1920OnEveryWorker(benchmark::State& state) {
    engine::Texture2D picture(1080, 1920);
    FillPicture(picture);
    engine::ThreadPool& pool = engine::ThreadPool::Shared();
    for (auto _ : state) {
        pool.ParallelFor(0, pool.threadCount(), [&](int) { benchmark::DoNotOptimize(picture.EncodeToPNG()); });
    }
    state.SetItemsProcessed(state.iterations() * pool.threadCount());
}
BENCHMARK(BM_EncodePng1080x1920OnEveryWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeJpegQ90_1080x1920(benchmark::State& state) {
    engine::Texture2D picture(1080, 1920);
    FillPicture(picture);
    for (auto _ : state) benchmark::DoNotOptimize(picture.EncodeToJPG(90));
}
BENCHMARK(BM_EncodeJpegQ90_1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
