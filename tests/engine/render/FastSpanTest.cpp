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

// A texture row drawn as one span leaves the pixels it leaves drawn pixel by pixel (each a span
// of one, worked on alone), over spans several pixels long at odd starts, reaching past the
// texture's edges, scaled and mirrored, straight and premultiplied, under tints from white to
// empty, onto opaque and see-through pixels. Coordinates are whole steps of 1/65536 texel, so a
// pixel's own start is where the span's stepping reaches it.
TEST(FastSpanTest, AnUprightPictureSpanLeavesThePixelsOfItsPixelsDrawnAlone) {
    constexpr int kW = 8, kH = 4;
    std::vector<Color32> texels(kW * kH);
    std::uint32_t seed = 3;
    for (Color32& t : texels) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint8_t alphas[] = {255, 255, 0, 128, 255, 37};
        const std::uint8_t a = alphas[(seed >> 9) % 6];
        t = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 12), a};
    }
    std::vector<Color32> premultiplied = texels;
    for (Color32& t : premultiplied) {
        t = {static_cast<std::uint8_t>(t.r * t.a / 255), static_cast<std::uint8_t>(t.g * t.a / 255),
             static_cast<std::uint8_t>(t.b * t.a / 255), t.a};
    }
    struct Span {
        float start;  // in texels, where the first pixel's centre samples
        float step;   // texels per pixel
        int count;
    };
    const Span spans[] = {{1.8125f, 1, 9}, {0.5f, 0.75f, 7}, {-1.25f, 1.25f, 11}, {6.6875f, -1, 8}, {2.375f, 0.5f, 3},
                          {3.0625f, 1, 1}, {0.9375f, 1, 2}, {4.25f, 0.25f, 13}};
    const Premul tints[] = {{1, 1, 1, 1}, {0.6f, 0.2f, 0.1f, 1}, {0.2f, 0.1f, 0.05f, 0.4f}, {0, 0, 0, 0}};
    for (bool straight : {false, true}) {
        for (bool repeat : {false, true}) {
            DrawTexture texture{straight ? texels.data() : premultiplied.data(), kW, kH};
            texture.premultiplied = !straight, texture.repeat = repeat;
            for (const Span& span : spans) {
                for (const Premul& tint : tints) {
                    std::vector<Color32> row(16);
                    for (std::size_t i = 0; i < row.size(); ++i) {
                        seed = seed * 1664525u + 1013904223u;
                        row[i] = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                                  static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(i % 7 == 3 ? 90 : 255)};
                    }
                    std::vector<Color32> whole = row, alone = row;
                    const float u = (span.start + 0.5f) / kW, du = span.step / kW, v = 1.625f / kH;
                    pixel::FastSpan(whole.data() + 1, span.count, texture, u, v, du, 0, tint);
                    for (int i = 0; i < span.count; ++i)
                        pixel::FastSpan(alone.data() + 1 + i, 1, texture, u + static_cast<float>(i) * du, v, du, 0, tint);
                    EXPECT_TRUE(whole == alone) << "start " << span.start << " step " << span.step << " tint " << tint.r << "/"
                                                << tint.a << (straight ? " straight" : "") << (repeat ? " repeated" : "");
                }
            }
        }
    }
}

}  // namespace
