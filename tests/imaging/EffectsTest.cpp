/*
 * Checks gradient filling and overlay combining pixel by pixel, then the two components that put
 * generated textures on a RawImage. The ImageGradient and ImageCombine tests work on small
 * textures alone: build them, make one call, read single pixels back. The StripComponentsTest
 * cases also hold a host and attach components to game objects. Expected colours are exact bytes,
 * so a change in rounding or in where an end colour falls fails here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "imaging/effects/GradientComponent.h"
#include "imaging/effects/HSBComponent.h"
#include "imaging/effects/ImageCombine.h"
#include "imaging/effects/ImageGradient.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::Texture2D;
using Rastel::ImageCombine;
using Rastel::ImageGradient;

Ref<Texture2D> Filled(int w, int h, Color32 c) {
    Ref<Texture2D> t = engine::New<Texture2D>(w, h);
    for (auto& p : t->Pixels()) p = c;
    return t;
}

// Pixels lie row by row, so (7, 1) in a texture 8 wide is index 15. Nothing checks the range: x
// and y must lie inside the texture.
Color32 At(const Texture2D& t, int x, int y) { return t.Pixels()[static_cast<std::size_t>(y) * t.width() + x]; }

TEST(ImageGradientTest, EndsCarryTheTwoColours) {
    // Three columns put the middle one halfway: 0.5 * 255 = 127.5, expected to round up to 128.
    Ref<Texture2D> row = ImageGradient::CreateGradient(3, 1, Color::black(), Color::white(), true);
    EXPECT_EQ(row->GetPixels32(),
              (std::vector<Color32>{{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}));
    // With the last argument false the colours run along y, so row 0 is red and row 2 blue
    // whichever column is read.
    Ref<Texture2D> column = ImageGradient::CreateGradient(2, 3, Color::red(), Color::blue(), false);
    EXPECT_EQ(At(*column, 1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(*column, 0, 2), (Color32{0, 0, 255, 255}));
    // One step: no division by zero, the first colour.
    Ref<Texture2D> single = ImageGradient::CreateGradient(1, 2, Color::red(), Color::blue(), true);
    EXPECT_EQ(At(*single, 0, 1), (Color32{255, 0, 0, 255}));
}

TEST(ImageGradientTest, CombineModeAddsWeightedByAlpha) {
    Ref<Texture2D> opaque = Filled(2, 1, {10, 200, 30, 255});
    // Both ends are red, so the position in the gradient plays no part. An opaque gradient colour
    // leaves nothing of the pixel below: its green of 200 must drop to 0.
    ImageGradient::FillGradient(opaque.Get(), Color::red(), Color::red(), true, ImageGradient::SetPixelMode::Combine);
    EXPECT_EQ(At(*opaque, 1, 0), (Color32{255, 0, 0, 255}));
    // Transparent c leaves p * p.a plus c.
    Ref<Texture2D> half = Filled(2, 1, {200, 100, 0, 128});
    ImageGradient::FillGradient(half.Get(), Color::clear(), Color::clear(), true, ImageGradient::SetPixelMode::Combine);
    // The pixel's alpha is about 0.502, so red 200 ends near 100 and green 100 near 50. The
    // expected value goes through Color32::FromColor to get the engine's own rounding.
    const float a = 128 / 255.0f;
    EXPECT_EQ(At(*half, 0, 0), Color32::FromColor(Color(200 / 255.0f, 100 / 255.0f, 0, a) * a));
}

TEST(ImageCombineTest, ClipAndDrawInRectPlacement) {
    Ref<Texture2D> base = Filled(100, 100, {0, 0, 255, 255});
    Ref<Texture2D> overlay = engine::New<Texture2D>(50, 50);
    // Each overlay pixel stores its own x in red and y in green, so a colour read from the result
    // tells which overlay pixel landed there.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) overlay->Pixels()[y * 50 + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};

    // With the last argument false the offset is kept and the overhang cut: only 20 x 20 pixels
    // fit from (80, 80), so base pixel (99, 99) shows overlay pixel (19, 19).
    Ref<Texture2D> clipped = ImageCombine::Combine(base.Get(), overlay.Get(), {80, 80}, 1, false);
    ASSERT_NE(clipped.Get(), base.Get());
    EXPECT_EQ(At(*clipped, 80, 80), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(*clipped, 99, 99), (Color32{19, 19, 0, 255}));
    EXPECT_EQ(At(*clipped, 79, 80), (Color32{0, 0, 255, 255}));

    // With it true the overlay is shifted back until it fits: 100 - 50 = 50, so it starts at (50,
    // 50) instead of (80, 80) and its last pixel (49, 49) is visible.
    Ref<Texture2D> moved = ImageCombine::Combine(base.Get(), overlay.Get(), {80, 80}, 1, true);
    EXPECT_EQ(At(*moved, 50, 50), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(*moved, 99, 99), (Color32{49, 49, 0, 255}));
    EXPECT_EQ(At(*base, 99, 99), (Color32{0, 0, 255, 255}));  // the base is untouched

    // Nothing left to draw: the base itself comes back.
    EXPECT_EQ(ImageCombine::Combine(base.Get(), overlay.Get(), {100, 0}, 1, false).Get(), base.Get());
    // A strength of 0 and a null overlay also return the base, so a caller can't assume the result
    // is a new texture.
    EXPECT_EQ(ImageCombine::Combine(base.Get(), overlay.Get(), {0, 0}, 0).Get(), base.Get());
    EXPECT_EQ(ImageCombine::Combine(base.Get(), nullptr, {0, 0}).Get(), base.Get());
}

TEST(ImageCombineTest, OverlayLargerThanTheBaseIsClipped) {
    Ref<Texture2D> base = Filled(10, 10, {0, 0, 255, 255});
    Ref<Texture2D> overlay = Filled(30, 20, {255, 0, 0, 255});
    for (bool inRect : {true, false}) {
        // From (-5, -5) the overlay spans x -5 to 24 and y -5 to 14, which covers the whole base.
        // The result must keep the base's size whether or not the overlay is to be moved inside.
        Ref<Texture2D> result = ImageCombine::Combine(base.Get(), overlay.Get(), {-5, -5}, 1, inRect);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->width(), 10);
        EXPECT_EQ(At(*result, 9, 9), (Color32{255, 0, 0, 255})) << inRect;
    }
}

TEST(ImageCombineTest, PixelRules) {
    Ref<Texture2D> base = Filled(2, 1, {0, 0, 200, 255});
    // The transparent pixels keep visible colour values, so a blend that ignored alpha would let
    // them leak into the result.
    base->Pixels()[1] = {0, 0, 200, 0};
    Ref<Texture2D> overlay = Filled(2, 1, {255, 0, 0, 255});
    overlay->Pixels()[0] = {9, 9, 9, 0};
    Ref<Texture2D> result = ImageCombine::Combine(base.Get(), overlay.Get(), {0, 0}, 1);
    EXPECT_EQ(At(*result, 0, 0), (Color32{0, 0, 200, 255}));  // transparent overlay pixel: base stays
    EXPECT_EQ(At(*result, 1, 0), (Color32{255, 0, 0, 255}));  // transparent base: overlay alone
    // The unnamed textures live until the end of this statement, which is long enough for Combine
    // to read them through raw pointers. Half strength gives 200 * 0.5 = 100 in both red and blue.
    Ref<Texture2D> halfway = ImageCombine::Combine(Filled(1, 1, {0, 0, 200, 255}).Get(),
                                                   Filled(1, 1, {200, 0, 0, 255}).Get(), {0, 0}, 0.5f);
    EXPECT_EQ(At(*halfway, 0, 0), (Color32{100, 0, 100, 255}));
}

TEST(ImageCombineTest, AnchoredPlacement) {
    Ref<Texture2D> base = Filled(100, 100, {0, 0, 0, 255});
    Ref<Texture2D> overlay = Filled(20, 10, {255, 255, 255, 255});
    // Without further arguments the overlay is centred: it starts at ((100 - 20) / 2, (100 - 10) /
    // 2) = (40, 45) and ends at (59, 54). The four reads test both sides of its left and right
    // edges.
    Ref<Texture2D> centred = ImageCombine::CombineAnchored(base.Get(), overlay.Get());
    EXPECT_EQ(At(*centred, 40, 45).r, 255);
    EXPECT_EQ(At(*centred, 39, 45).r, 0);
    EXPECT_EQ(At(*centred, 59, 54).r, 255);
    EXPECT_EQ(At(*centred, 60, 54).r, 0);
    // Anchored at 1, 1 without a shift it would cover x 80 to 99 and reach (99, 99). The shift of
    // one overlay width moves its start to x = 100.
    Ref<Texture2D> corner = ImageCombine::CombineAnchored(base.Get(), overlay.Get(), 1, 1, 1, 1, 0);
    EXPECT_EQ(At(*corner, 99, 99).r, 0);  // moved by its own width: off the base
    Ref<Texture2D> lower = ImageCombine::CombineAnchored(base.Get(), overlay.Get(), 0, 0);
    EXPECT_EQ(At(*lower, 0, 0).r, 255);
}

// googletest builds a new fixture for each test, so the host is not shared between them.
class StripComponentsTest : public ::testing::Test {
protected:
    engine::TestHost host;
};

TEST_F(StripComponentsTest, GradientStripReplacesAndReleasesThePreviousTexture) {
    auto object = engine::New<engine::GameObject>("Strip", std::make_unique<engine::RectTransform>());
    auto* raw = object->AddComponent<engine::RawImage>();
    Ref<Texture2D> old = Filled(2, 2, {1, 1, 1, 1});
    raw->texture(old.Get());
    auto* strip = object->AddComponent<Rastel::GradientComponent>();
    strip->SetGradientImage(Color::white(), Color::black(), raw, 8, 2);
    // The test still holds old, yet it must read as empty: the component destroys the texture it
    // replaces, and a Ref to a destroyed object tests false.
    EXPECT_FALSE(old);
    auto* shown = dynamic_cast<Texture2D*>(raw->texture());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 8);
    EXPECT_EQ(At(*shown, 0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(*shown, 7, 1), (Color32{0, 0, 0, 255}));
}

TEST_F(StripComponentsTest, HueStripAndSquare) {
    auto object = engine::New<engine::GameObject>("HSB", std::make_unique<engine::RectTransform>());
    auto hueObject = engine::New<engine::GameObject>("Hue", std::make_unique<engine::RectTransform>());
    auto* hue = hueObject->AddComponent<engine::RawImage>();
    auto* square = object->AddComponent<engine::RawImage>();
    auto* hsb = object->AddComponent<Rastel::HSBComponent>();
    hsb->m_HueImage = hue;
    // Seven rows divide the hue circle into six steps of 60 degrees: row 0 is red, row 2 is 120
    // degrees or green, and row 6 comes round to red again.
    hsb->m_HueHeight = 7;
    hsb->SetHueSlider();
    auto* strip = dynamic_cast<Texture2D*>(hue->texture());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(At(*strip, 0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(*strip, 0, 2), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(*strip, 0, 6), (Color32{255, 0, 0, 255}));

    // Saturation grows along x and brightness along y. Column 0 of the top row is therefore white,
    // row 0 is black, and full saturation at half brightness gives 127.5, rounded to 128.
    hsb->SetGradientImage(Color::red(), square, 3, 3);
    auto* box = dynamic_cast<Texture2D*>(square->texture());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(At(*box, 2, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(*box, 0, 2), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(*box, 2, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(*box, 2, 1), (Color32{128, 0, 0, 255}));

    // With the flag off, the same call hides the hue image's game object, not the one that carries
    // the component.
    hsb->m_HasHueSlider = false;
    hsb->SetHueSlider();
    EXPECT_FALSE(hueObject->activeSelf());
}

}  // namespace
