#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "GifPlayerFuzzStep.h"
#include "GifTestFile.h"

// The fuzz target's corpus: inputs that once reached new code. Every one must decode (or fail)
// cleanly in every decoder mode.
TEST(GifFuzzCorpus, EveryInputDecodesCleanlyInEveryMode) {
    const auto decodeInEveryMode = [](const giftest::Bytes& bytes) {
        for (int mode = 0; mode < 4; ++mode) {
            LoopkitDecoder::LZW_Version = mode & 1 ? LoopkitDecoder::LzwDecodeVersion::V1 : LoopkitDecoder::LzwDecodeVersion::V2;
            LoopkitDecoder::Texture_Builder_Version =
                mode & 2 ? LoopkitDecoder::TextureBuilderVersion::V1 : LoopkitDecoder::TextureBuilderVersion::V2;
            const auto d = giftest::Decode(bytes, [&](LoopkitDecoder& decoder) {
                if (mode == 3) decoder.SetAdvancedDecodeSettings(3, LoopkitDecodeSettings::FramePickingMethod::AverageInterval);
            });
            ASSERT_EQ(d.completions, 1);
            LoopkitDecoder info;
            info.GetGifInfo(bytes);
        }
    };
    corpus::Replay(std::filesystem::path(LUMORA_FIXTURES_DIR) / "gif" / "fuzz-corpus", decodeInEveryMode, 41);
    LoopkitDecoder::LZW_Version = LoopkitDecoder::LzwDecodeVersion::V2;
    LoopkitDecoder::Texture_Builder_Version = LoopkitDecoder::TextureBuilderVersion::V2;
}

// The same inputs played by a player, with and without the shared display texture.
TEST(GifFuzzCorpus, EveryInputPlaysCleanly) {
    engine::TestHost host;
    corpus::Replay(std::filesystem::path(LUMORA_FIXTURES_DIR) / "gif" / "fuzz-corpus",
                   [&](const giftest::Bytes& bytes) {
                       giftest::PlayBytes(host, bytes, true);
                       giftest::PlayBytes(host, bytes, false);
                   },
                   41);
}
