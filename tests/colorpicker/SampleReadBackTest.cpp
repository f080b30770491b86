/*
 * Checks that a square read from a small in-memory screen lands in a texture opaque, and that its
 * channel totals match a plain per-pixel loop. SmallScreen installs its render texture as the
 * global screen target for as long as it lives, so ReadSquare sees known pixels. Sum is also fed
 * plain vectors, and the refusal cases run both with and without that screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "colorpicker/SampleReadBack.h"
#include "engine/Debug.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

namespace {

// A 37 x 23 screen whose pixels are all different and half transparent.
struct SmallScreen {
    SmallScreen() : screen(37, 23, 0) {
        screen.Create();
        auto pixels = screen.Pixels();
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * i), 128};
        engine::Graphics::ScreenTarget(&screen);
    }
    // The target is set from the address of the member, and this body runs before the member is
    // destroyed, so the global is cleared while the texture still exists.
    ~SmallScreen() { engine::Graphics::ScreenTarget(nullptr); }
    engine::RenderTexture screen;
};

TEST(SampleReadBackTest, TheSquareIsCopiedOpaqueAndSummedExactlyForAnyWidth) {
    SmallScreen s;
    for (int side : {1, 3, 4, 5, 13, 23}) {
        engine::Texture2D sample(side, side, engine::TextureFormat::RGB24, false);
        const std::uint64_t version = sample.Version();
        // The square sits against the right edge: side 5 covers columns 32 to 36, and side 23
        // takes the full height.
        const SampleReadBack::Sums sums = SampleReadBack::ReadSquare(sample, 37 - side, 0);
        std::uint64_t r = 0, g = 0, b = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const engine::Color32 p = s.screen.Pixels()[static_cast<std::size_t>(y) * 37 + 37 - side + x];
                r += p.r, g += p.g, b += p.b;
                ASSERT_EQ(sample.Pixels()[static_cast<std::size_t>(y) * side + x], engine::Color32(p.r, p.g, p.b, 255));
            }
        EXPECT_EQ(sums.r, r) << side;
        EXPECT_EQ(sums.g, g) << side;
        EXPECT_EQ(sums.b, b) << side;
        EXPECT_EQ(sums.count, static_cast<std::uint64_t>(side) * side);
        EXPECT_GT(sample.Version(), version) << "marked changed";
        const engine::Color mean = sums.Mean();
        EXPECT_FLOAT_EQ(mean.r, static_cast<float>(static_cast<double>(r) / (255.0 * side * side)));
        EXPECT_EQ(mean.a, 1);
    }
}

// Long runs of the brightest pixels fill the partial sums fastest: a lane that overflows loses whole
// multiples of 65536 from the sum, which a run just past each boundary shows.
TEST(SampleReadBackTest, LongRunsOfWhiteSumWithoutOverflow) {
    // 257 * 255 = 65535 is the most 16 bits can hold; 1028 is 4 * 257 and 2056 is 8 * 257.
    for (std::size_t count : {1027u, 1028u, 1029u, 1031u, 2056u, 250000u}) {
        const std::vector<engine::Color32> white(count, engine::Color32(255, 254, 253, 255));
        const SampleReadBack::Sums sums = SampleReadBack::Sum(white);
        EXPECT_EQ(sums.r, 255 * count) << count;
        EXPECT_EQ(sums.g, 254 * count) << count;
        EXPECT_EQ(sums.b, 253 * count) << count;
        EXPECT_FLOAT_EQ(sums.Mean().g, 254.0f / 255) << count;
    }
}

TEST(SampleReadBackTest, ASquareOutsideTheScreenOrNoScreenReadsNothing) {
    engine::LogCapture log;
    engine::Texture2D sample(8, 8, engine::TextureFormat::RGB24, false);
    EXPECT_EQ(SampleReadBack::ReadSquare(sample, 0, 0).count, 0u) << "no screen";
    SmallScreen s;
    // Columns 30 to 37 are asked for, one past the last column, 36.
    EXPECT_EQ(SampleReadBack::ReadSquare(sample, 30, 0).count, 0u);
    EXPECT_EQ(SampleReadBack::ReadSquare(sample, -1, 0).count, 0u);
    // An empty sum gives opaque black instead of dividing by a zero count.
    EXPECT_EQ(SampleReadBack::Sum({}).Mean(), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(log.Contains("outside the screen"));
}

}  // namespace
