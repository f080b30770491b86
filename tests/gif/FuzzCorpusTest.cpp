#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GifTestFile.h"
#include "engine/Debug.h"

namespace fs = std::filesystem;

// The fuzz target's corpus: inputs that once reached new code. Every one must decode (or fail)
// cleanly in every decoder mode.
TEST(GifFuzzCorpus, EveryInputDecodesCleanlyInEveryMode) {
    const fs::path corpus = fs::path(LUMORA_FIXTURES_DIR) / "gif" / "fuzz-corpus";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus)) files.push_back(entry.path());
    ASSERT_GT(files.size(), 40u);
    engine::LogCapture quiet;
    engine::Debug::EchoLevel(engine::LogType::Error);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const giftest::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        for (int mode = 0; mode < 4; ++mode) {
            LoopkitDecoder::LZW_Version = mode & 1 ? LoopkitDecoder::LzwDecodeVersion::V1 : LoopkitDecoder::LzwDecodeVersion::V2;
            LoopkitDecoder::Texture_Builder_Version =
                mode & 2 ? LoopkitDecoder::TextureBuilderVersion::V1 : LoopkitDecoder::TextureBuilderVersion::V2;
            const auto d = giftest::Decode(bytes, [&](LoopkitDecoder& decoder) {
                if (mode == 3) decoder.SetAdvancedDecodeSettings(3, LoopkitDecodeSettings::FramePickingMethod::AverageInterval);
            });
            ASSERT_EQ(d.completions, 1) << file;
            LoopkitDecoder info;
            info.GetGifInfo(bytes);
        }
    }
    LoopkitDecoder::LZW_Version = LoopkitDecoder::LzwDecodeVersion::V2;
    LoopkitDecoder::Texture_Builder_Version = LoopkitDecoder::TextureBuilderVersion::V2;
    engine::Debug::EchoLevel(engine::LogType::Info);
}
