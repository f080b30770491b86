// Feeds arbitrary bytes to the GIF decoder, through both LZW decoders and both frame builders,
// with and without frame picking, and (top bit of the last byte) through a player that plays them. Run with the crash-free corpus of the GIF tests:
//   build/fuzz/fuzz/gif_decoder_fuzz -max_len=4096 <work corpus folder> tests/fixtures/gif/fuzz-corpus
// and fold new finds back with -set_cover_merge=1 -use_counters=0 (edges only keeps it small).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "gif/GifPlayerFuzzStep.h"
#include "gif/LoopkitDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        engine::Debug::EchoLevel(engine::LogType::Error);
        // Keep single inputs within the fuzzer's memory budget.
        LoopkitDecoder::MaxImagePixels = 1 << 20;
        LoopkitDecoder::MaxDecodedPixels = 1 << 24;
        return true;
    }();
    (void)once;
    const std::uint8_t mode = size > 0 ? data[size - 1] : 0;
    LoopkitDecoder::LZW_Version = mode & 1 ? LoopkitDecoder::LzwDecodeVersion::V1 : LoopkitDecoder::LzwDecodeVersion::V2;
    LoopkitDecoder::Texture_Builder_Version =
        mode & 2 ? LoopkitDecoder::TextureBuilderVersion::V1 : LoopkitDecoder::TextureBuilderVersion::V2;
    LoopkitDecoder::SkipOptionalExtensions = (mode & 4) != 0;

    if (mode & 128) {
        static engine::TestHost host;
        giftest::PlayBytes(host, std::vector<std::uint8_t>(data, data + size), (mode & 64) != 0);
        return 0;
    }
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    LoopkitDecoder decoder(bytes, {}, engine::FilterMode::Point, engine::TextureWrapMode::Clamp, (mode & 8) != 0, {}, {});
    if (mode & 16) {
        decoder.SetAdvancedDecodeSettings((mode >> 5) - 1, static_cast<LoopkitDecodeSettings::FramePickingMethod>(mode % 5));
    }
    decoder.GetGifInfo(*bytes);
    decoder.StartDecode(0, {});
    return 0;
}
