// The QR reader's worker on camera-sized frames: from the hand-over of a 1280 x 720 frame to its
// answer (the target is 20 ms), for a QR code, a barcode and a frame without any code, beside the
// same read made in the calling thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "camera/qr/QRFrameScanner.h"
#include "platform/qr/BarcodeReader.h"
#include "platform/qr/BarcodeWriter.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A grey camera-like frame with the code, when there is one, drawn in its middle.
platform::PixelBuffer Frame(const char* text, platform::CodeFormat format) {
    platform::PixelBuffer frame(kWidth, kHeight, {170, 170, 170, 255});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto shade = static_cast<std::uint8_t>(150 + (x * 7 + y * 13) % 40);
            frame.At(x, y) = {shade, shade, shade, 255};
        }
    if (!text) return frame;
    const bool isQR = format == platform::CodeFormat::QRCode;
    auto code = platform::BarcodeWriter::Encode(text, format, isQR ? 420 : 600, isQR ? 420 : 260);
    const int x0 = (kWidth - code->width) / 2, y0 = (kHeight - code->height) / 2;
    for (int y = 0; y < code->height; ++y)
        for (int x = 0; x < code->width; ++x) frame.At(x0 + x, y0 + y) = code->At(x, y);
    return frame;
}

platform::PixelBuffer FrameOf(int kind) {
    switch (kind) {
        case 0: return Frame("https://example.com/lumora/qr?frame=1280x720", platform::CodeFormat::QRCode);
        case 1: return Frame("400638133393", platform::CodeFormat::EAN13);
        default: return Frame(nullptr, platform::CodeFormat::QRCode);
    }
}

void BM_QRReaderWorker(benchmark::State& state) {
    const platform::PixelBuffer source = FrameOf(static_cast<int>(state.range(0)));
    QRFrameScanner scanner;
    platform::PixelBuffer buffer;
    int found = 0;
    for (auto _ : state) {
        buffer = source;
        const auto start = std::chrono::steady_clock::now();
        scanner.Submit(buffer);
        while (scanner.IsBusy()) std::this_thread::yield();
        found += scanner.TakeDecoded().has_value();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QRReaderWorker)->ArgName("qr0_ean1_none2")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QRReadInCaller(benchmark::State& state) {
    const platform::PixelBuffer source = FrameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::BarcodeReader::Read(source));
}
BENCHMARK(BM_QRReadInCaller)->ArgName("qr0_ean1_none2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
