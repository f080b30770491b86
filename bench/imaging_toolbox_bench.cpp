// The image toolbox's CPU bilinear resize at camera sizes and its photo saving (encode and atomic
// write through FilePathName). Pictures are synthetic, or <w>x<h>.png from $LUMORA_BENCH_PICTURES
// (bench/compare/imaging_compare.sh hands other tools the same pictures).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/codec/PictureCodec.h"
#include "engine/graphics/Texture2D.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/ImageResize.h"

namespace {

// Falls back in two steps: the folder's PNG is used when it has exactly the asked size, otherwise
// a computed picture is drawn. The computed one depends on x, y and the size alone, so repeated
// runs work on identical pixels.
engine::Ref<engine::Texture2D> Picture(int width, int height) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height);
    if (const char* folder = std::getenv("LUMORA_BENCH_PICTURES")) {
        const auto path = std::filesystem::path(folder) / (std::to_string(width) + "x" + std::to_string(height) + ".png");
        engine::Picture picture = engine::PictureCodec::Load(path);
        if (picture.width == width && picture.height == height) {
            texture->SetPixels32(picture.pixels);
            return texture;
        }
    }
    for (int y = 0; y < height; ++y) {
        auto row = texture->Row(y);
        for (int x = 0; x < width; ++x) {
            // The multiplications are unsigned and wrap at 32 bits, and the shift keeps the top
            // four bits, so noise is 0 to 15. At x = 1, y = 0 it is 2654435761 >> 28 = 9.
            const int noise = static_cast<int>(((x * 2654435761u) ^ (y * 40503u)) >> 28);
            // Red ramps from 0 to 254 across the width; with noise it can reach 254 + 15 = 269,
            // which the mask wraps to 13.
            row[x] = {static_cast<std::uint8_t>((x * 255 / width + noise) & 0xFF),
                      static_cast<std::uint8_t>((y / 8 + noise) & 0xFF),
                      static_cast<std::uint8_t>((x + y) / 12 & 0xFF), 255};
        }
    }
    return texture;
}

void Resize(benchmark::State& state, int fromWidth, int fromHeight, int toWidth, int toHeight) {
    engine::Ref<engine::Texture2D> source = Picture(fromWidth, fromHeight);
    for (auto _ : state) {
        engine::Ref<engine::Texture2D> scaled = Rastel::ImageResize::Resampled32(source.Get(), toWidth, toHeight);
        benchmark::DoNotOptimize(scaled->Pixels().data());
        // Each result is destroyed within its iteration, so results don't pile up; that cost is
        // part of the measured time.
        engine::Object::DestroyImmediate(scaled.Get());
    }
    // Counts output pixels, 360 x 640 = 230400 per iteration. The iteration count comes first, so
    // the whole product is computed in 64 bits.
    state.SetItemsProcessed(state.iterations() * toWidth * toHeight);
}

// The two axes shrink by different factors: 1920 / 360 = 5.33 across, 1080 / 640 = 1.69 down.
void BM_ImagingResize1920x1080To360x640(benchmark::State& state) { Resize(state, 1920, 1080, 360, 640); }
BENCHMARK(BM_ImagingResize1920x1080To360x640)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both axes shrink by the same 2.1.
void BM_ImagingResize3024x4032To1440x1920(benchmark::State& state) { Resize(state, 3024, 4032, 1440, 1920); }
BENCHMARK(BM_ImagingResize3024x4032To1440x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

void Save(benchmark::State& state, bool jpg) {
    const auto folder = std::filesystem::temp_directory_path() / "lumora-imaging-bench";
    engine::Application::OverridePersistentDataPath(folder);
    engine::Ref<engine::Texture2D> photo = Picture(1080, 1920);
    for (auto _ : state) {
        // Only the jpg flag tells the two save benchmarks apart; no quality number is passed from
        // here.
        const std::string path = FilePathName::Instance().SaveTextureAs(
            photo.Get(), FilePathName::AppPath::PersistentDataPath, "", jpg, "photo");
        if (path.empty()) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(folder);
    engine::Application::OverridePersistentDataPath({});
}

void BM_ImagingSaveJpegQ90_1080x1920(benchmark::State& state) { Save(state, true); }
BENCHMARK(BM_ImagingSaveJpegQ90_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImagingSavePng1080x1920(benchmark::State& state) { Save(state, false); }
BENCHMARK(BM_ImagingSavePng1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
