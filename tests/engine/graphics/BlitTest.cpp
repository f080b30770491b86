/*
 * Checks how Graphics::Blit resamples a source into a destination, mostly with tiny textures whose
 * results can be worked out by hand. The expected values follow one path: a destination pixel's
 * centre becomes a UV, is multiplied by the scale and moved by the offset, and lands at source
 * texel position UV * size - 0.5, where the source's filter and wrap modes take over. A material's
 * shader kernel can take the place of the plain copy. The screen target is state shared between
 * tests, so the test that sets it clears it again.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/Debug.h"
#include "engine/graphics/BlitContext.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sampling.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

namespace {

using engine::Color32;
using engine::Graphics;
using engine::RenderTexture;
using engine::Texture2D;

// The cast keeps the low 8 bits, so 256 would become 0; the callers stay within 0 to 255.
std::uint8_t Gray(int value) { return static_cast<std::uint8_t>(value); }

// 2 x 2 source: bottom row 0, 200; top row 100, 40 (in every colour channel, alpha opaque).
struct TwoByTwo : Texture2D {
    TwoByTwo() : Texture2D(2, 2) {
        const int values[] = {0, 200, 100, 40};
        for (int i = 0; i < 4; ++i) Pixels()[i] = {Gray(values[i]), Gray(values[i]), Gray(values[i]), 255};
    }
};

TEST(BlitTest, IdentityBlitCopiesExactly) {
    Texture2D source(3, 2);
    // Each channel follows its own formula, so swapped channels or a forced alpha would show up in
    // the comparison.
    for (std::size_t i = 0; i < 6; ++i) source.Pixels()[i] = {Gray(i * 40), Gray(255 - i), Gray(i), Gray(i * 30)};
    RenderTexture dest(3, 2, 0);
    Graphics::Blit(&source, &dest);
    EXPECT_TRUE(std::equal(dest.Pixels().begin(), dest.Pixels().end(), source.Pixels().begin()));
}

TEST(BlitTest, UpscalingTwoByTwoToFourByFourIsBilinearBetweenTexelCentres) {
    TwoByTwo source;
    RenderTexture dest(4, 4, 0);
    Graphics::Blit(&source, &dest);
    // Destination centres fall at source texel positions -0.25, 0.25, 0.75 and 1.25: clamped at the
    // edges, quarter steps between.
    const double weight[4] = {0, 0.25, 0.75, 1};
    // Worked through for x = 1, y = 1: bottom is 200 * 0.25 = 50, top is 75 + 10 = 85, and 50 *
    // 0.75 + 85 * 0.25 = 58.75. Adding 0.5 before the floor rounds to nearest, giving 59.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const double bottom = 0 * (1 - weight[x]) + 200 * weight[x];
            const double top = 100 * (1 - weight[x]) + 40 * weight[x];
            const int expected = static_cast<int>(std::floor(bottom * (1 - weight[y]) + top * weight[y] + 0.5));
            EXPECT_EQ(dest.Row(y)[x].r, expected) << "at " << x << ", " << y;
            EXPECT_EQ(dest.Row(y)[x].a, 255);
        }
    }
}

TEST(BlitTest, RepeatingSourcesBlendTheOppositeEdgeIntoTheBorder) {
    TwoByTwo source;
    source.wrapMode(engine::TextureWrapMode::Repeat);
    RenderTexture dest(4, 4, 0);
    Graphics::Blit(&source, &dest);
    // Bottom-left centre sits a quarter texel beyond the corner: 3/4 of texel 0 and 1/4 of the far side.
    const double bottom = 0.75 * 0 + 0.25 * 200, top = 0.75 * 100 + 0.25 * 40;
    // Bottom is 50 and top is 85, so the corner blends to 58.75 and rounds to 59. With clamping
    // the same pixel would stay at 0.
    EXPECT_EQ(dest.Row(0)[0].r, static_cast<int>(std::floor(0.75 * bottom + 0.25 * top + 0.5)));
}

TEST(BlitTest, PointSourcesAreSampledNearest) {
    TwoByTwo source;
    source.filterMode(engine::FilterMode::Point);
    RenderTexture dest(4, 4, 0);
    Graphics::Blit(&source, &dest);
    // Destination centres fall at 0.25, 0.75, 1.25 and 1.75 texels from the edge, so the first two
    // take texel 0 and the last two texel 1. Every source texel becomes a 2 x 2 block.
    const int expected[4][4] = {{0, 0, 200, 200}, {0, 0, 200, 200}, {100, 100, 40, 40}, {100, 100, 40, 40}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Row(y)[x].g, expected[y][x]) << x << ", " << y;
    }
}

TEST(BlitTest, DownscalingAveragesNeighbourPairsAndScaleOffsetPicksAWindow) {
    Texture2D source(4, 1);
    const int values[] = {0, 100, 200, 250};
    for (int x = 0; x < 4; ++x) source.Pixels()[x] = {Gray(values[x]), 0, 0, 255};
    Texture2D half(2, 1);
    // Destination UVs 0.25 and 0.75 land at texel positions 0.5 and 2.5, halfway between
    // neighbours: (0 + 100) / 2 = 50 and (200 + 250) / 2 = 225.
    Graphics::Blit(&source, &half);
    EXPECT_EQ(half.Row(0)[0].r, 50);
    EXPECT_EQ(half.Row(0)[1].r, 225);

    // The right half of the source, unscaled.
    Graphics::Blit(&source, &half, {0.5f, 1.0f}, {0.5f, 0.0f});
    // UV 0.25 becomes 0.25 * 0.5 + 0.5 = 0.625, which is texel position 2 exactly, and 0.75
    // becomes 0.875, position 3. No blending takes place.
    EXPECT_EQ(half.Row(0)[0].r, 200);
    EXPECT_EQ(half.Row(0)[1].r, 250);
}

TEST(BlitTest, MaterialKernelRunsOverEveryRowWithItsParameters) {
    // Adds a material float to red and writes the destination row index into green.
    engine::Shader* shader = engine::Shader::Register(
        "Test/AddRed",
        [](const engine::BlitContext& context, int rowBegin, int rowEnd) {
            const auto add = static_cast<int>(context.GetMaterial()->GetFloat("_Add"));
            // The range is half open. A kernel writes just the rows it was handed, so the result
            // does not depend on how the rows are divided between calls.
            for (int y = rowBegin; y < rowEnd; ++y) {
                std::span<Color32> row = context.Destination().Row(y);
                // Fills the row with the resampled source first; the loop below then edits those
                // pixels in place.
                context.SampleRow(y, row);
                for (Color32& pixel : row) {
                    // The sum is computed as int and capped before the cast, since 200 + 100 = 300
                    // would otherwise wrap to 44.
                    pixel.r = static_cast<std::uint8_t>(std::min(255, pixel.r + add));
                    pixel.g = static_cast<std::uint8_t>(y);
                }
            }
        },
        {.floats = {{"_Add", 5.0f}}});
    engine::Material material(shader);
    TwoByTwo source;
    RenderTexture dest(2, 3, 0);
    Graphics::Blit(&source, &dest, &material);
    EXPECT_EQ(dest.Row(0)[0].r, 5) << "the shader's default";
    EXPECT_EQ(dest.Row(2)[1].g, 2);

    // The value set on the material overrides the shader's default at the next blit: 0 + 100 =
    // 100, while 200 + 100 is capped at 255.
    material.SetFloat("_Add", 100);
    Graphics::Blit(&source, &dest, &material);
    EXPECT_EQ(dest.Row(0)[0].r, 100);
    EXPECT_EQ(dest.Row(0)[1].r, 255);
}

TEST(BlitTest, MaterialWithoutKernelCopiesAndDestinationsKeepTheirFormat) {
    Texture2D source(1, 1);
    source.Pixels()[0] = {10, 20, 30, 40};
    engine::Material plain(nullptr);
    Texture2D rgb(1, 1, engine::TextureFormat::RGB24);
    const auto version = rgb.Version();
    Graphics::Blit(&source, &rgb, &plain);
    // RGB24 stores no alpha, so the source's 40 reads back as 255.
    EXPECT_EQ(rgb.Row(0)[0], Color32(10, 20, 30, 255));
    EXPECT_GT(rgb.Version(), version) << "blits mark the destination changed";
}

TEST(BlitTest, NullDestinationDrawsOnTheScreenTarget) {
    Texture2D source(1, 1);
    source.Pixels()[0] = {1, 2, 3, 4};
    // The capture has to exist before the blits whose messages it is asked about.
    engine::LogCapture log;
    Graphics::Blit(&source, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no screen target"));
    Graphics::Blit(nullptr, &source);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no source"));

    // Create is not called here: the blit itself has to create the pixels of the screen target.
    auto screen = engine::New<RenderTexture>(2, 2, 0);
    Graphics::ScreenTarget(screen.Get());
    Graphics::Blit(&source, nullptr);
    EXPECT_TRUE(screen->IsCreated());
    EXPECT_EQ(screen->Row(1)[1], Color32(1, 2, 3, 4));
    // Unset before the texture is destroyed, so that the shared screen target does not outlive
    // this test.
    Graphics::ScreenTarget(nullptr);
    engine::Object::DestroyImmediate(screen.Get());
}

TEST(BlitTest, BlittingATextureOntoItselfReadsTheOriginal) {
    Texture2D texture(4, 1);
    const int values[] = {0, 100, 200, 250};
    for (int x = 0; x < 4; ++x) texture.Pixels()[x] = {Gray(values[x]), 0, 0, 255};
    // Mirrored: UV x runs from 1 to 0.
    Graphics::Blit(&texture, &texture, {-1.0f, 1.0f}, {1.0f, 0.0f});
    // Pixel 0 has UV 0.125, mirrored to 0.875, which is texel 3. Pixel 3 reads texel 0, which by
    // then would hold 250 if the blit wrote straight over its source, so the 0 below proves that
    // the original values were read.
    EXPECT_EQ(texture.Row(0)[0].r, 250);
    EXPECT_EQ(texture.Row(0)[3].r, 0);
}

TEST(BlitTest, ArbitraryScalesStayWithinOneLevelOfExactBilinear) {
    Texture2D source(37, 23);
    std::uint32_t seed = 12345;
    for (Color32& pixel : source.Pixels()) {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed seed makes the noise the same on
        // every run. The four bytes of each value become the four channels.
        seed = seed * 1664525u + 1013904223u;
        pixel = std::bit_cast<Color32>(seed);
    }
    // One size shrinks both axes, one enlarges both, and one keeps the width while shrinking the
    // height.
    for (auto [width, height] : {std::pair{11, 7}, std::pair{64, 50}, std::pair{37, 9}}) {
        RenderTexture dest(width, height, 0);
        Graphics::Blit(&source, &dest, {0.9f, 1.1f}, {0.03f, -0.05f});
        // Takes the same scale and offset as the blit, but serves just to give the UV of each
        // pixel; the exact colour then comes from sampling that UV directly.
        const engine::BlitContext reference(source.View(), dest.Rows(), {0.9f, 1.1f}, {0.03f, -0.05f}, nullptr);
        int worst = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color32 exact = Color32::FromColor(engine::Sample(source.View(), reference.SourceUV(x, y)));
                const Color32 got = dest.Row(y)[x];
                worst = std::max({worst, std::abs(exact.r - got.r), std::abs(exact.g - got.g),
                                  std::abs(exact.b - got.b), std::abs(exact.a - got.a)});
            }
        }
        // One level of difference per channel is tolerated, so a faster blit may round differently
        // from the direct sample but may not drift further.
        EXPECT_LE(worst, 1) << width << "x" << height;
    }
}

}  // namespace
