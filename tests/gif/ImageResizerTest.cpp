/*
 * Compares ImageResizer's frame resizing with a reference calculation and marks where it differs
 * from Rastel::ImageResize. Expected works out one target pixel from the source, and the first
 * test holds noise images of several sizes against it, since noise makes a misplaced sample
 * visible. The second test covers fitting with the ratio kept and what happens to the source
 * texture. Each test creates its TestHost before any texture.
 */
#include "gif/ImageResizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GifWriterTestUtil.h"
#include "engine/Debug.h"
#include "engine/host/TestHost.h"
#include "imaging/texture/ImageResize.h"

namespace {

using engine::Color32;
using engine::Ref;
using engine::Texture2D;

Ref<Texture2D> Noise(int width, int height) {
    Ref<Texture2D> texture = engine::New<Texture2D>(width, height);
    // The fixed seed gives the same pixels on each run, with alpha at 255 throughout.
    texture->SetPixels32(giftest::NoiseFrame(width, height, 7).Data);
    return texture;
}

// The frame resize as written: position x * (w - 1) / W, then three interpolations each cut to
// whole levels.
Color32 Expected(const Texture2D& source, int x, int y, int width, int height) {
    // The order of multiplying and dividing affects the rounding: from width 15 to 2, x = 1 lands
    // on 1 * 14 / 2 = 7 exactly.
    const float fx = static_cast<float>(x) * static_cast<float>(source.width() - 1) / static_cast<float>(width);
    const float fy = static_cast<float>(y) * static_cast<float>(source.height() - 1) / static_cast<float>(height);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // As x stays below the target width, x0 + 1 does not pass the last column, and the same goes
    // for rows. This needs a source of at least two pixels each way.
    auto at = [&](int px, int py) { return source.Pixels()[static_cast<std::size_t>(py) * source.width() + px]; };
    // Cutting after each step matters: 10 and 13 mixed at 0.5 give 11.5, kept as 11, and that loss
    // carries into the next step. Rounding only once at the end would give other values.
    auto mix = [](float a, float b, float t) { return std::trunc(a + (b - a) * t); };
    auto channel = [&](std::uint8_t Color32::*c) {
        // Both rows are mixed horizontally first, then their results vertically; swapping the
        // order would change what gets cut.
        const float c0 = mix(at(x0, y0).*c, at(x0 + 1, y0).*c, tx);
        const float c1 = mix(at(x0, y0 + 1).*c, at(x0 + 1, y0 + 1).*c, tx);
        return static_cast<std::uint8_t>(mix(c0, c1, ty));
    };
    return {channel(&Color32::r), channel(&Color32::g), channel(&Color32::b), channel(&Color32::a)};
}

// Sizes where the toolbox's step and the frames' step fall on different sides of a whole position
// (15 to 2, 7 to 26, 11 to 34) among ordinary ones.
TEST(ImageResizer, FramesAreResampledAtTheirOwnPositions) {
    engine::TestHost host;
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    for (const Case c : {Case{15, 7, 2, 26}, Case{11, 22, 34, 3}, Case{640, 480, 320, 240}, Case{5, 9, 17, 4}}) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " +
                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight));
        Ref<Texture2D> source = Noise(c.fromWidth, c.fromHeight);
        // The source must survive the call, because Expected still reads it afterwards.
        Ref<Texture2D> resized = ImageResizer::ResizeTexture32(source.Get(), c.toWidth, c.toHeight, false);
        ASSERT_TRUE(resized);
        ASSERT_EQ(resized->width(), c.toWidth);
        // Counted rather than checked one by one, as the 320x240 case alone compares 76,800
        // pixels.
        int mismatches = 0;
        for (int y = 0; y < c.toHeight; ++y)
            for (int x = 0; x < c.toWidth; ++x)
                mismatches += resized->Pixels()[static_cast<std::size_t>(y) * c.toWidth + x] !=
                              Expected(*source, x, y, c.toWidth, c.toHeight);
        EXPECT_EQ(mismatches, 0);
    }

    // Where the steps differ the toolbox lands just short of the source pixel and mixes in 1 less.
    Ref<Texture2D> ramp = engine::New<Texture2D>(15, 1);
    for (int x = 0; x < 15; ++x) ramp->Pixels()[static_cast<std::size_t>(x)] = {static_cast<std::uint8_t>(10 * x), 0, 0, 255};
    // Position 7 falls exactly on a source pixel, so its value 10 * 7 = 70 comes through unmixed.
    EXPECT_EQ(ImageResizer::ResizeTexture32(ramp.Get(), 2, 1, false)->Pixels()[1].r, 70);
    // A position slightly under 7 mixes 60 and 70 to just below 70, which is then cut to 69.
    EXPECT_EQ(Rastel::ImageResize::Resampled32(ramp.Get(), 2, 1)->Pixels()[1].r, 69);
}

TEST(ImageResizer, KeepRatioCentresOnTransparentBlackAndReleasesOnlyWhenAsked) {
    engine::TestHost host;
    for (const bool destroy : {false, true}) {
        Ref<Texture2D> source = engine::New<Texture2D>(200, 100);
        for (auto& c : source->Pixels()) c = {9, 99, 199, 255};
        Ref<Texture2D> fitted = ImageResizer::ResizeTexture32_KeepRatio(source.Get(), 100, 100, destroy);
        ASSERT_TRUE(fitted);
        // The source is already gone when the call returns; the destroy queue is not processed
        // here.
        EXPECT_EQ(static_cast<bool>(source), !destroy);
        // 200x100 fits into 100x100 as 100x50, leaving 25 clear rows on either side. The probes
        // sit on both sides of each border: 24 and 75 are clear, 25 and 74 hold the picture.
        for (int y : {0, 24, 75, 99}) EXPECT_EQ(fitted->Pixels()[static_cast<std::size_t>(y) * 100 + 50], Color32{}) << y;
        for (int y : {25, 74}) EXPECT_EQ(fitted->Pixels()[static_cast<std::size_t>(y) * 100 + 50], (Color32{9, 99, 199, 255}));
    }
    engine::LogCapture log;
    Ref<Texture2D> kept = engine::New<Texture2D>(4, 4);
    // Both calls ask for the source to be released, yet a zero width or height is refused before
    // that happens.
    EXPECT_FALSE(ImageResizer::ResizeTexture32(kept.Get(), 0, 4, true));
    EXPECT_FALSE(ImageResizer::ResizeTexture32_KeepRatio(kept.Get(), 4, 0, true));
    EXPECT_TRUE(kept) << "a refused resize keeps its source";
}

}  // namespace
