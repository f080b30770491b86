// GIF encoding and decoding. With LUMORA_GIF_FRAMES set (raw RGBA, 360x360, top row first, as the
// comparison script makes it from a photo) the frames come from there, otherwise from a synthetic
// picture. LUMORA_GIF_DECODE_DIR adds, for every GIF in it, a decode by Lumora and by giflib
// (DGifSlurp plus composition), each reporting its PSNR against the source frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "GiflibComposition.h"
#include "engine/Debug.h"
#include "gif/GifEncodeJob.h"
#include "gif/LoopkitDecoder.h"

namespace fs = std::filesystem;

namespace {

// Frames are square, and one RGBA frame takes 360 * 360 * 4 = 518,400 bytes; the buffer sizes, row
// flips and error sums below all rest on this size.
constexpr int kSize = 360;
constexpr int kFrames = 60;

// An unset variable gives the fallback, but one set to an empty text gives that empty text. The
// result is a copy, so the caller's fallback pointer only has to live through the call.
std::string Env(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

// Source frames, top row first, as RGBA bytes.
const std::vector<std::vector<std::uint8_t>>& SourceFrames() {
    // Built on the first call and kept, so the encoder's input and the PSNR reference are the same
    // pixels.
    static const auto frames = [] {
        std::vector<std::vector<std::uint8_t>> out(kFrames, std::vector<std::uint8_t>(kSize * kSize * 4));
        const std::string path = Env("LUMORA_GIF_FRAMES");
        if (!path.empty()) {
            std::ifstream in(path, std::ios::binary);
            for (auto& f : out) in.read(reinterpret_cast<char*>(f.data()), static_cast<std::streamsize>(f.size()));
            // A short read sets the fail bit, so the file counts only if all 60 frames, 31,104,000
            // bytes, were there. Otherwise the loop below overwrites every byte, including any
            // frames already read.
            if (in) return out;
        }
        for (int k = 0; k < kFrames; ++k) {
            // The seed restarts for each frame, so the noise stays still while the red and blue
            // patterns move with k.
            std::uint32_t s = 7;
            for (int i = 0; i < kSize * kSize; ++i) {
                const int x = i % kSize, y = i / kSize;
                s = s * 1664525u + 1013904223u;
                // The top four bits give noise from 0 to 15.
                const int noise = static_cast<int>(s >> 28);
                out[k][i * 4 + 0] = static_cast<std::uint8_t>((x + k * 3) & 0xFF);
                // The clamp keeps the bottom rows from wrapping to dark: at y = 359 the gradient
                // is 254, and with noise 15 the sum 269 becomes 255.
                out[k][i * 4 + 1] = static_cast<std::uint8_t>(std::min(255, y * 255 / kSize + noise));
                out[k][i * 4 + 2] = static_cast<std::uint8_t>(128 + 100 * std::sin((x + y + k * 5) * 0.03));
                out[k][i * 4 + 3] = 255;
            }
        }
        return out;
    }();
    return frames;
}

// Turns the source frames into encoder input, flipped so that the bottom row comes first.
std::vector<Frame> WriterFrames() {
    std::vector<Frame> frames;
    for (const auto& src : SourceFrames()) {
        Frame f;
        f.Width = f.Height = kSize;
        f.Data.resize(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            // Source row 0 lands in row 359. The raw copy needs pixels of four bytes in RGBA
            // order.
            std::memcpy(&f.Data[static_cast<std::size_t>(kSize - 1 - y) * kSize], &src[static_cast<std::size_t>(y) * kSize * 4],
                        kSize * 4);
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

// PSNR of the RGB channels of composed canvases (bottom row first) against the source frames.
double Psnr(const std::vector<const engine::Color32*>& canvases) {
    const auto& src = SourceFrames();
    double squared = 0;
    std::size_t samples = 0;
    // Only frames present on both sides are compared, so missing or surplus frames do not lower
    // the figure.
    for (std::size_t k = 0; k < canvases.size() && k < src.size(); ++k) {
        for (int y = 0; y < kSize; ++y) {
            const engine::Color32* row = canvases[k] + static_cast<std::size_t>(kSize - 1 - y) * kSize;
            const std::uint8_t* s = &src[k][static_cast<std::size_t>(y) * kSize * 4];
            for (int x = 0; x < kSize; ++x) {
                const int dr = row[x].r - s[x * 4], dg = row[x].g - s[x * 4 + 1], db = row[x].b - s[x * 4 + 2];
                squared += dr * dr + dg * dg + db * db;
                samples += 3;
            }
        }
    }
    // Identical pictures would divide by zero, so they get 99, and so does an empty list of
    // canvases; the value means little without a look at the frame count.
    if (samples == 0 || squared == 0) return 99.0;
    // A mean squared error of 65.025 gives 65025 / 65.025 = 1000, which is 30 dB.
    return 10.0 * std::log10(255.0 * 255.0 / (squared / static_cast<double>(samples)));
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_LumoraEncode(benchmark::State& state) {
    const std::vector<Frame> frames = WriterFrames();
    const fs::path work = Env("LUMORA_BENCH_WORK", fs::temp_directory_path().c_str());
    const std::string path = (work / "lumora.gif").string();
    GifEncodeSettings settings;
    settings.quality = 20;
    settings.fps = 15;
    settings.m_MaxNumberOfThreads = static_cast<int>(std::thread::hardware_concurrency());
    // The app encodes below normal priority to leave the UI its cores; here the codec is measured.
    settings.m_WorkerPriority = ThreadPriority::Normal;
    GifEncodeJob job("Bench");
    for (auto _ : state) {
        job.StartEncode(frames, path, settings);
        // Waiting inside the loop makes the time cover the whole encode, not just its start.
        job.Wait();
    }
    // Every iteration writes the same path, so size and PSNR describe the last run, and are taken
    // outside the timing.
    const auto bytes = ReadFile(path);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["slices"] = job.NumberOfThreads();
    LoopkitDecoder::FrameList decoded;
    LoopkitDecoder decoder(std::make_shared<const std::vector<std::uint8_t>>(bytes),
                           [&](const LoopkitDecoder::FrameList& f, int, int, int) { decoded = f; }, engine::FilterMode::Point,
                           engine::TextureWrapMode::Clamp, false, {}, {});
    // The list is read straight after this call, so the callback must have filled it by then.
    decoder.StartDecode(0, {});
    // Holds shared ownership of the colours while the canvases point into them; it must live until
    // Psnr returns.
    std::vector<std::shared_ptr<const GifTexture::Colors>> keep;
    std::vector<const engine::Color32*> canvases;
    for (const auto& f : decoded) {
        keep.push_back(f->GetColors());
        canvases.push_back(keep.back()->data());
    }
    state.counters["psnr"] = Psnr(canvases);
}
// The machine may be shared: the fastest of several runs is the figure least disturbed by others.
BENCHMARK(BM_LumoraEncode)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// The file is read once, before timing; each iteration pays for a new decoder, the decode and the
// copy of the frame list.
void LumoraDecode(benchmark::State& state, const fs::path& file) {
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ReadFile(file));
    LoopkitDecoder::FrameList frames;
    for (auto _ : state) {
        LoopkitDecoder decoder(bytes, [&](const LoopkitDecoder::FrameList& f, int, int, int) { frames = f; },
                               engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false, {}, {});
        decoder.StartDecode(0, {});
        benchmark::DoNotOptimize(frames.data());
    }
    std::vector<std::shared_ptr<const GifTexture::Colors>> keep;
    std::vector<const engine::Color32*> canvases;
    for (const auto& f : frames) {
        keep.push_back(f->GetColors());
        canvases.push_back(keep.back()->data());
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["psnr"] = Psnr(canvases);
}

// Shaped like the Lumora decode, with the file already in memory, so the two rows can be compared.
void GiflibDecodeBench(benchmark::State& state, const fs::path& file) {
    const auto bytes = ReadFile(file);
    std::vector<std::vector<engine::Color32>> frames;
    for (auto _ : state) {
        frames = giflib_peer::Decode(bytes);
        benchmark::DoNotOptimize(frames.data());
    }
    std::vector<const engine::Color32*> canvases;
    for (const auto& f : frames) canvases.push_back(f.data());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["psnr"] = Psnr(canvases);
}

// Runs during static initialisation, so the decode rows exist before the benchmarks are started.
const bool registered = [] {
    // Set before the early return, so it also applies when no decode folder is given.
    engine::Debug::EchoLevel(engine::LogType::Error);
    const std::string dir = Env("LUMORA_GIF_DECODE_DIR");
    if (dir.empty() || !fs::is_directory(dir)) return false;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".gif") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the rows in the same order between runs.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        // For a.gif this adds BM_LumoraDecode/a, followed directly by BM_GiflibDecode/a.
        benchmark::RegisterBenchmark(("BM_LumoraDecode/" + name).c_str(), LumoraDecode, file)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_GiflibDecode/" + name).c_str(), GiflibDecodeBench, file)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    return true;
}();

}  // namespace
