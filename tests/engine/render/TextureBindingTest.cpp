#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "engine/render/TextureBinding.h"

namespace {

using namespace engine;

// Large enough that the copy is made on the worker threads, odd in both directions so that no row
// ends on a whole group of four pixels.
constexpr int kWidth = 513, kHeight = 515;

std::vector<Color32> Opaque() {
    std::vector<Color32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    std::uint32_t seed = 12345;
    for (Color32& c : pixels) {
        seed = seed * 1664525u + 1013904223u;
        c = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 8), 255};
    }
    return pixels;
}

Ref<Texture2D> Picture(const std::vector<Color32>& pixels) {
    auto texture = New<Texture2D>(kWidth, kHeight);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

TEST(TextureBindingTest, TransparentPicturesAreReadThroughAnExactPremultipliedCopy) {
    std::vector<Color32> pixels = Opaque();
    Ref<Texture2D> texture = Picture(pixels);
    DrawTexture view = BindTexture(texture.Get());
    EXPECT_EQ(view.pixels, texture->Pixels().data()) << "opaque: read as it is";

    // One see-through pixel at the very end, then every alpha against every channel value.
    pixels.back().a = 254;
    for (int i = 0; i < 256 * 256; ++i)
        pixels[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i & 255), static_cast<std::uint8_t>(255 - (i & 255)),
                                               static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i >> 8)};
    texture->SetPixels32(pixels);
    texture->Apply();
    view = BindTexture(texture.Get());
    ASSERT_NE(view.pixels, texture->Pixels().data());
    EXPECT_TRUE(view.premultiplied);
    int wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color32 c = pixels[i], got = view.pixels[i];
        auto mul = [&](std::uint8_t v) { return static_cast<std::uint8_t>((v * c.a + 127) / 255); };
        wrong += got.r != mul(c.r) || got.g != mul(c.g) || got.b != mul(c.b) || got.a != c.a;
    }
    EXPECT_EQ(wrong, 0);

    pixels = Opaque();
    pixels[static_cast<std::size_t>(kWidth) * (kHeight - 1)].a = 0;  // the last row's first pixel alone
    texture->SetPixels32(pixels);
    texture->Apply();
    view = BindTexture(texture.Get());
    EXPECT_NE(view.pixels, texture->Pixels().data()) << "a transparent pixel in the last band is seen";
    EXPECT_EQ(view.pixels[static_cast<std::size_t>(kWidth) * (kHeight - 1)], (Color32{0, 0, 0, 0}));
}

TEST(TextureBindingTest, APictureDeclaredOpaqueIsReadAsItIsUntilItsPixelsChange) {
    std::vector<Color32> pixels = Opaque();
    Ref<Texture2D> texture = Picture(pixels);
    texture->MarkOpaque();
    EXPECT_TRUE(texture->KnownOpaque());
    EXPECT_EQ(BindTexture(texture.Get()).pixels, texture->Pixels().data());

    // A later change takes the declaration back, even one made with the same pixel storage.
    texture->SetPixel(3, 4, Color(1, 0, 0, 0));
    texture->Apply();
    EXPECT_FALSE(texture->KnownOpaque());
    const DrawTexture view = BindTexture(texture.Get());
    ASSERT_NE(view.pixels, texture->Pixels().data());
    EXPECT_EQ(view.pixels[static_cast<std::size_t>(4) * kWidth + 3], (Color32{0, 0, 0, 0}));
}

}  // namespace
