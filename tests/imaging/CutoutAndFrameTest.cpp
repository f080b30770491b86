/*
 * Checks the cutouts of a still image and the storage of single animation frames. Source textures
 * carry their coordinates in their colours, so comparing one pixel shows which source position it
 * came from.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/graphics/Shader.h"
#include "imaging/cutout/ImageEffect.h"
#include "imaging/player/TextureRastel.h"

namespace {

using engine::Color32;
using engine::Ref;
using engine::Texture2D;

// Red and blue hold the low and high byte of x, green the low byte of y: x = 420 becomes red 164
// and blue 1. Rows therefore repeat every 256.
Ref<Texture2D> Numbered(int width, int height) {
    Ref<Texture2D> texture = engine::New<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->Pixels()[static_cast<std::size_t>(y) * width + x] = {static_cast<std::uint8_t>(x),
                                                                          static_cast<std::uint8_t>(y),
                                                                          static_cast<std::uint8_t>(x >> 8), 255};
    return texture;
}

// Pixels lie row by row. The index is not checked, so callers stay inside the texture.
Color32 At(const Texture2D& t, int x, int y) { return t.Pixels()[static_cast<std::size_t>(y) * t.width() + x]; }
constexpr Color32 kClear{0, 0, 0, 0};

TEST(ImageEffectTest, SquareAndCircle) {
    ImageEffect effect;
    effect.sourceTex = Numbered(1920, 1080);
    Ref<Texture2D> square = effect.GrabToSquare();
    ASSERT_EQ(square->width(), 1080);
    // The square is cut from the middle: (1920 - 1080) / 2 = 420 columns are dropped on the left.
    EXPECT_EQ(At(*square, 0, 0), At(*effect.sourceTex, 420, 0));

    effect.sourceTex = Numbered(1001, 1001);
    Ref<Texture2D> even = effect.GrabToSquare();
    // An odd side is lowered to the next even number; the spare column and row fall off the far
    // end, so the origin does not move.
    EXPECT_EQ(even->width(), 1000);
    EXPECT_EQ(At(*even, 0, 0), At(*effect.sourceTex, 0, 0));

    effect.sourceTex = Numbered(200, 100);
    Ref<Texture2D> circle = effect.GrabToCircle();
    ASSERT_EQ(circle->width(), 100);
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}}) EXPECT_EQ(At(*circle, x, y), kClear);
    // The source is 200 wide, so the 100 wide cut starts at x = 50 and its centre is source column
    // 100.
    EXPECT_EQ(At(*circle, 50, 50), At(*effect.sourceTex, 100, 50));
}

TEST(ImageEffectTest, EllipseKeepsMidEdgesAndClearsCorners) {
    ImageEffect effect;
    effect.sourceTex = Numbered(40, 20);
    Ref<Texture2D> ellipse = effect.GrabToEllipse();
    EXPECT_EQ(At(*ellipse, 20, 0), At(*effect.sourceTex, 20, 0));
    EXPECT_EQ(At(*ellipse, 0, 10), At(*effect.sourceTex, 0, 10));
    EXPECT_EQ(At(*ellipse, 0, 0), kClear);
    EXPECT_EQ(At(*ellipse, 39, 19), kClear);
    effect.sourceTex = Numbered(5, 1);  // a half axis of 0 keeps its own line
    EXPECT_EQ(At(*effect.GrabToEllipse(), 2, 0), At(*effect.sourceTex, 2, 0));
}

TEST(ImageEffectTest, ReductionSamplesEveryNthIndexAndRefusesBadSizes) {
    ImageEffect effect;
    effect.sourceTex = Numbered(2000, 1000);
    // 2000 / 500 gives a step of 4, which also turns the height of 1000 into 250.
    Ref<Texture2D> small = effect.GrabCondenceTexture(500);
    ASSERT_EQ(small->width(), 500);
    EXPECT_EQ(small->height(), 250);
    // Rows 4 to 7 all land on row 1; the last write stays.
    EXPECT_EQ(At(*small, 1, 1), At(*effect.sourceTex, 4, 7));
    engine::LogCapture log;
    // Zero, a negative width and one above the source's 2000 are refused with an empty result and
    // a logged error.
    for (int bad : {0, -3, 2001}) EXPECT_FALSE(effect.GrabCondenceTexture(bad)) << bad;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[ImageEffect]"));
    // The source is first reduced to 500 x 250, and the circle then takes the shorter side.
    EXPECT_EQ(effect.GrabToCircle(500)->width(), 250);
}

TEST(ImageEffectTest, WhiteMaskKeepsItsRegionAndShowsOnTheMaterial) {
    ImageEffect effect;
    effect.sourceTex = Numbered(1080, 1920);
    Ref<Texture2D> mask = engine::New<Texture2D>(4, 4);
    for (auto& p : mask->Pixels()) p = {255, 255, 255, 255};
    mask->Pixels()[0] = {250, 255, 255, 255};
    // The cast picks the shader constructor for the null pointer. The material must be set before
    // the cutout, which puts its result there.
    effect.sourceMesh = engine::New<engine::Material>(static_cast<engine::Shader*>(nullptr));
    effect.CustomCutout(mask.Get());
    auto* shown = dynamic_cast<Texture2D*>(effect.sourceMesh->mainTexture());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->width(), 1080);
    ASSERT_EQ(shown->height(), 1080);
    // The square starts at row (1920 - 1080) / 2 = 420, so row 500 shows source row 920.
    EXPECT_EQ(At(*shown, 500, 500), At(*effect.sourceTex, 500, 920));
    EXPECT_EQ(At(*shown, 0, 0), kClear);  // the one mask pixel that is not quite white
}

TEST(TextureRastelTest, OptimisedFrameKeepsColoursAndReusesTheSharedTexture) {
    Ref<Texture2D> source = Numbered(320, 240);
    TextureRastel frame(source.Get(), 0.5f, true);
    EXPECT_EQ(frame.m_Colors.size(), 76800u);
    // In the optimised mode the frame keeps only the colours, 320 x 240 of them, and destroys the
    // source texture.
    EXPECT_FALSE(source);

    Ref<Texture2D> shared = engine::New<Texture2D>(10, 10);
    Texture2D* before = shared.Get();
    frame.SetColorsToTexture2D(shared);
    // A shared texture of another size is replaced through the reference; one that already fits is
    // filled again in place.
    ASSERT_NE(shared.Get(), before);
    EXPECT_EQ(shared->width(), 320);
    EXPECT_EQ(At(*shared, 5, 7), (Color32{5, 7, 0, 255}));
    Texture2D* matching = shared.Get();
    frame.SetColorsToTexture2D(shared);
    EXPECT_EQ(shared.Get(), matching);

    engine::Sprite* sprite = frame.GetSprite_OptimizeMemoryUsage(shared);
    EXPECT_EQ(sprite->texture(), shared.Get());
    EXPECT_EQ(frame.GetSprite_OptimizeMemoryUsage(shared), sprite);
}

TEST(TextureRastelTest, NormalFrameKeepsItsTextureAndOneSprite) {
    Ref<Texture2D> source = Numbered(8, 4);
    TextureRastel frame(source.Get(), 0.1f, false);
    EXPECT_TRUE(frame.m_Colors.empty());
    EXPECT_EQ(frame.GetTexture2D(), source.Get());
    engine::Sprite* sprite = frame.GetSprite();
    EXPECT_EQ(frame.GetSprite(), sprite);
    // The pivot is in pixels, the middle of 8 x 4.
    EXPECT_EQ(sprite->pivot(), engine::Vector2(4, 2));
    frame.Release();
    // Without optimisation the frame holds the source texture itself, and Release destroys it, so
    // callers must not use it afterwards.
    EXPECT_FALSE(source);
    EXPECT_EQ(frame.GetTexture2D(), nullptr);
}

}  // namespace
