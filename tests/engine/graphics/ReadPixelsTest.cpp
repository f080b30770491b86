/*
 * Checks Texture2D::ReadPixels, which copies a rectangle from the active render texture, or from
 * the screen target when none is active. Both are shared state, which the fixture resets after
 * each test. Pixels carry their own coordinates, so a misplaced copy shows where it came from.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

namespace {

using engine::Color32;
using engine::Graphics;
using engine::RenderTexture;
using engine::Texture2D;

// A 4 x 3 target whose pixel (x, y) is (x, y, 7, 200).
class ReadPixelsTest : public ::testing::Test {
protected:
    // Create comes before the loop, because a render texture has no pixels to write until then.
    void SetUp() override {
        target = engine::New<RenderTexture>(4, 3, 24);
        target->Create();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) target->Row(y)[x] = Pixel(x, y);
        }
    }
    // Both shared pointers are cleared before the target they may point to is destroyed.
    void TearDown() override {
        RenderTexture::active(nullptr);
        Graphics::ScreenTarget(nullptr);
        engine::Object::DestroyImmediate(target.Get());
    }
    static Color32 Pixel(int x, int y) { return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 200}; }

    engine::Ref<RenderTexture> target;
};

TEST_F(ReadPixelsTest, CopiesARectangleOfTheActiveTargetToAnOffset) {
    RenderTexture::active(target.Get());
    Texture2D texture(3, 3);
    // Source (1, 1) lands at (1, 0) and (2, 2) at (2, 1); column 0 and row 2 of the texture are
    // not touched.
    texture.ReadPixels({1, 1, 2, 2}, 1, 0);
    EXPECT_EQ(texture.Row(0)[1], Pixel(1, 1));
    EXPECT_EQ(texture.Row(1)[2], Pixel(2, 2));
    EXPECT_EQ(texture.Row(0)[0], Color32());
    EXPECT_EQ(texture.Row(2)[1], Color32());
}

TEST_F(ReadPixelsTest, WithoutAnActiveTargetReadsTheScreen) {
    Texture2D texture(4, 3, engine::TextureFormat::RGB24, false);
    engine::LogCapture log;
    texture.ReadPixels({0, 0, 4, 3}, 0, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no screen target"));

    Graphics::ScreenTarget(target.Get());
    texture.ReadPixels({0, 0, 4, 3}, 0, 0);
    EXPECT_EQ(texture.Row(2)[3], Color32(3, 2, 7, 255)) << "RGB24 keeps alpha opaque";

    // A destroyed active target falls back to the screen too.
    auto other = engine::New<RenderTexture>(4, 3, 0);
    RenderTexture::active(other.Get());
    engine::Object::DestroyImmediate(other.Get());
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(ReadPixelsTest, RectanglesReachingOutsideAreClippedWithAWarning) {
    RenderTexture::active(target.Get());
    Texture2D texture(2, 2);
    engine::LogCapture log;
    // Clipping keeps the offset of what remains: source (0, 2) is the second column of the
    // rectangle and so lands at (1, 0). Source (1, 2) would land at x = 2, outside the texture.
    texture.ReadPixels({-1, 2, 3, 3}, 0, 0);  // only (0..1, 2) of the target exists
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "reaches outside"));
    EXPECT_EQ(texture.Row(0)[0], Color32()) << "the missing column stays";
    EXPECT_EQ(texture.Row(0)[1], Pixel(0, 2));
    EXPECT_EQ(texture.Row(1)[1], Color32());

    texture.ReadPixels({0, 0, 4, 3}, 1, 1);  // larger than the texture
    // From offset (1, 1) just one pixel of the 2 x 2 texture is left to fill.
    EXPECT_EQ(texture.Row(1)[1], Pixel(0, 0));
}

}  // namespace
