#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/FastSpan.h"

namespace {

using namespace engine;

// A colour laid over a long row blends every pixel as it does a row of one, whether the row's
// pixels are opaque (worked on four at a time) or not, and whatever the row's length.
TEST(FastSpanTest, ATranslucentColourOverARowBlendsEachPixelAsAlone) {
    std::vector<Color32> row(83);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < row.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Mostly opaque, with see-through pixels here and there.
        const std::uint8_t alpha = (i % 11 == 5 || i == 80) ? static_cast<std::uint8_t>(seed >> 4) : 255;
        row[i] = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 8), alpha};
    }
    const Premul tints[] = {{0.2f, 0.1f, 0.05f, 0.4f}, {0, 0, 0, 0.5f}, {0.9f, 0.9f, 0.9f, 0.95f}, {1, 0, 0, 1}, {0, 0, 0, 0}};
    for (const Premul& tint : tints) {
        SCOPED_TRACE(tint.a);
        std::vector<Color32> whole = row, alone = row;
        pixel::FastSpan(whole.data(), static_cast<int>(whole.size()), DrawTexture{}, 0, 0, 0, 0, tint);
        for (Color32& pixel : alone) pixel::FastSpan(&pixel, 1, DrawTexture{}, 0, 0, 0, 0, tint);
        EXPECT_TRUE(whole == alone);
    }
}

}  // namespace
