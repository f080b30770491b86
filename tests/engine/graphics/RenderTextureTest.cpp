/*
 * Covers render textures and sprites. A render texture has its description from construction but
 * pixels just between Create and Release; temporary ones come from a pool that matches them by
 * description and destroys the oldest when too many lie idle. Sprites are checked for their pivot
 * and for rectangles that do not fit.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Debug.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace {

using engine::RenderTexture;

TEST(RenderTextureTest, PixelsExistBetweenCreateAndRelease) {
    RenderTexture target(8, 4, 24);
    EXPECT_FALSE(target.IsCreated());
    EXPECT_EQ(target.width(), 8);
    EXPECT_EQ(target.depth(), 24);
    EXPECT_EQ(target.wrapMode(), engine::TextureWrapMode::Clamp);
    ASSERT_TRUE(target.Create());
    EXPECT_EQ(target.Pixels().size(), 32u);
    target.Release();
    EXPECT_FALSE(target.IsCreated());
}

TEST(RenderTextureTest, AntiAliasingKeepsSupportedLevels) {
    RenderTexture target(1, 1, 0);
    // Requests round down to 1, 2, 4 or 8, with 1 as the floor and 8 as the ceiling: 3 gives 2, 6
    // gives 4.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {16, 8}};
    for (auto [asked, kept] : cases) {
        target.antiAliasing(asked);
        EXPECT_EQ(target.antiAliasing(), kept) << asked;
    }
}

TEST(RenderTextureTest, TemporariesAreReusedByDescriptionAndThePoolStaysSmall) {
    engine::Ref<RenderTexture> first = RenderTexture::GetTemporary(16, 8, 24);
    RenderTexture::ReleaseTemporary(first.Get());
    // This takes the texture out of the pool again.
    EXPECT_EQ(RenderTexture::GetTemporary(16, 8, 24), first);
    engine::Ref<RenderTexture> other = RenderTexture::GetTemporary(16, 8, 0);
    EXPECT_NE(other, first);
    engine::Ref<RenderTexture> smooth = RenderTexture::GetTemporary(16, 8, 24, engine::RenderTextureFormat::Default, 4);
    EXPECT_EQ(smooth->antiAliasing(), 4);
    EXPECT_NE(smooth, first);

    // Released far more than the pool keeps: the oldest ones are destroyed.
    std::vector<engine::Ref<RenderTexture>> many;
    // Twenty different widths, so no request can be served by another's texture.
    for (int i = 0; i < 20; ++i) many.push_back(RenderTexture::GetTemporary(i + 1, 1));
    for (auto& texture : many) RenderTexture::ReleaseTemporary(texture.Get());
    EXPECT_FALSE(many.front());
    EXPECT_TRUE(many.back());

    engine::LogCapture log;
    RenderTexture own(1, 1, 0);
    RenderTexture::ReleaseTemporary(&own);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "did not come from GetTemporary"));
    // These three are still handed out and so are not the pool's to destroy.
    for (auto* texture : {first.Get(), other.Get(), smooth.Get()}) engine::Object::DestroyImmediate(texture);
    for (auto& texture : many) engine::Object::DestroyImmediate(texture.Get());
}

TEST(SpriteTest, PivotIsKeptInPixelsAndRectsMustFitTheTexture) {
    engine::Texture2D texture(64, 32);
    auto sprite = engine::Sprite::Create(&texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
    ASSERT_TRUE(sprite);
    // The pivot is given as a fraction of the rectangle: 0.5 * 64 = 32 and 0.5 * 32 = 16.
    EXPECT_EQ(sprite->pivot(), engine::Vector2(32, 16));
    EXPECT_EQ(sprite->border(), engine::Vector4(4, 4, 4, 4));
    EXPECT_EQ(sprite->texture(), &texture);
    engine::Object::DestroyImmediate(sprite.Get());

    engine::LogCapture log;
    // The rectangle would end at 10 + 64 = 74, beyond the width of 64.
    EXPECT_FALSE(engine::Sprite::Create(&texture, {10, 0, 64, 32}, {0.5f, 0.5f}));
    EXPECT_FALSE(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Sprite]"));
}

}  // namespace
