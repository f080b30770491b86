// Golden pixels of the filter kernels, family by family, on fixtures of a few pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FilterFrames.h"
#include "camera/filters/FilterKinds.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace {

using engine::Color32;
using filterframes::Floats;
namespace shaders = camerafilters::shaders;

// Colour channels may differ by a rounding step, but alpha has to match exactly, since a kernel
// either keeps it or sets it on purpose.
void ExpectNear(Color32 actual, Color32 expected, int tolerance = 1) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_EQ(actual.a, expected.a);
}

// One row of the colour table: a flat input, the shader with its floats, and the pixel that must
// come out. Floats left out stay at the shader's defaults.
struct ColourCase {
    const char* label;
    std::string_view shader;
    Floats floats;
    Color32 input;
    Color32 expected;
};

TEST(FilterKernelGoldenTest, ColourKernelsOnOnePixel) {
    const Color32 sample{100, 150, 200, 255};
    // The expected values can be worked out by hand. Grey is 0.299 * 100 + 0.587 * 150 + 0.114 *
    // 200 = 140.75, so 141; contrast 2 then gives (140.75 - 127.5) * 2 + 127.5 = 154. The tint
    // adds half of 0.2, which is 25.5 levels, to red: 100 becomes 126 after rounding.
    const ColourCase cases[] = {
        {"sepia at full strength", shaders::kOldPhoto, {{"_Strength", 1}}, sample, {192, 171, 133, 255}},
        {"sepia at no strength", shaders::kOldPhoto, {{"_Strength", 0}}, sample, sample},
        {"grey is the luma", shaders::kGrayscale, {}, sample, {141, 141, 141, 255}},
        {"contrast 2 around mid grey", shaders::kBlackAndWhite, {{"_Brightness", 1}, {"_Saturation", 0}, {"_Contrast", 2}}, sample, {154, 154, 154, 255}},
        {"brightness 5 is twice the light", shaders::kBlackAndWhite, {{"_Brightness", 5}, {"_Saturation", 1}, {"_Contrast", 1}}, {40, 60, 80, 255}, {80, 120, 160, 255}},
        {"night vision matrix", shaders::kNightVision, {{"_Gain", 1}}, sample, {50, 140, 50, 255}},
        {"tint adds half the change", shaders::kDrunk, {{"_Value", 0}, {"_Distortion", 0}, {"_ChangeRed", 0.2f}}, sample, {126, 150, 200, 255}},
        {"tint waves off and no change is a copy", shaders::kDrunk, {{"_Value", 0}, {"_Distortion", 0}}, sample, sample},
        {"fire ramp faded out", shaders::kFire, {{"_Fade", 0}}, sample, sample},
        {"fire ramp on black", shaders::kFire, {{"_Fade", 1}}, {0, 0, 0, 255}, {0, 0, 0, 255}},
        {"fire ramp on white", shaders::kFire, {{"_Fade", 1}}, {255, 255, 255, 255}, {255, 255, 217, 255}},
        {"alpha is kept", shaders::kGrayscale, {}, {100, 150, 200, 77}, {141, 141, 141, 77}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Ref<engine::Texture2D> source = filterframes::Flat(1, 1, c.input);
        // A 1x1 source gives a 1x1 result, so index 0 is the whole picture and no neighbouring
        // pixel can take part.
        ExpectNear(filterframes::Run(c.shader, source.Get(), c.floats)[0], c.expected);
    }
}

TEST(FilterKernelGoldenTest, ChromaKeyClearsOnlyColoursInsideEveryRange) {
    // 0.1 is 25.5 levels. {20, 240, 20} is off by 20, 15 and 20 and is cleared, while a blue of 60
    // is 2.35 ranges away, beyond the soft border as well, and keeps its full alpha.
    const Floats ranges{{"_RangeRed", 0.1f}, {"_RangeGreen", 0.1f}, {"_RangeBlue", 0.1f}};
    struct Case {
        Color32 input;
        int alpha;
    } cases[] = {
        {{0, 255, 0, 255}, 0},      // the key colour itself (green by default)
        {{20, 240, 20, 255}, 0},    // within 0.1 on every channel
        {{0, 255, 60, 255}, 255},   // blue too far off
        {{255, 0, 0, 255}, 255},
        {{0, 255, 0, 128}, 0},
    };
    for (const Case& c : cases) {
        engine::Ref<engine::Texture2D> source = filterframes::Flat(1, 1, c.input);
        const Color32 out = filterframes::Run(shaders::kChromaKey, source.Get(), ranges)[0];
        EXPECT_EQ(out.a, c.alpha) << int(c.input.r) << "," << int(c.input.g) << "," << int(c.input.b);
        EXPECT_EQ(out.g, c.input.g) << "colour is left as it was";
    }
    engine::Ref<engine::Texture2D> green = filterframes::Flat(1, 1, {0, 255, 0, 255});
    // The picture is the key colour itself, so the red distance equals the range of 0. An
    // inclusive comparison would clear it; the expected alpha says it must stay.
    EXPECT_EQ(filterframes::Run(shaders::kChromaKey, green.Get(), {{"_RangeRed", 0}, {"_RangeGreen", 0.1f}, {"_RangeBlue", 0.1f}})[0].a, 255)
        << "a zero range keys nothing";

    // Along red, out of the box and through the soft border of a third of the range (alpha times
    // the smooth step from 1 to 1.33 ranges away), in every band of a picture that needs several.
    engine::Ref<engine::Texture2D> sweep = engine::New<engine::Texture2D>(256, 64);
    std::vector<Color32> reds(256 * 64);
    // The picture is 256 wide, so i & 255 is the column and red climbs from 0 to 255 along each
    // row. Green and blue match the key, which leaves red alone to decide. The alpha of 200 shows
    // that the border scales the source alpha and doesn't replace it.
    for (std::size_t i = 0; i < reds.size(); ++i) reds[i] = {static_cast<std::uint8_t>(i & 255), 255, 0, 200};
    sweep->SetPixels32(reds);
    sweep->Apply();
    const std::vector<Color32> keyed = filterframes::Run(shaders::kChromaKey, sweep.Get(), {{"_RangeRed", 0.3f}, {"_RangeGreen", 0.1f}, {"_RangeBlue", 0.1f}});
    int wrong = 0, border = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // Reach is the red distance counted in ranges. Red 76 gives 0.99, so t is 0 and alpha 0;
        // red 89 gives 1.16, t = 0.495 and alpha 99; red 102 gives 1.33, t is clamped to 1 and the
        // alpha of 200 is kept.
        const float reach = (static_cast<float>(i & 255) / 255.0f) / 0.3f, t = std::clamp((reach - 1.0f) / 0.33f, 0.0f, 1.0f);
        const int expected = static_cast<int>(200.0f * (t * t * (3 - 2 * t)) + 0.5f);
        border += expected > 0 && expected < 200;
        wrong += std::abs(keyed[i].a - expected) > 1;
    }
    // Mismatches are counted and checked once, so a broken kernel gives one failure and not
    // thousands.
    EXPECT_EQ(wrong, 0);
    // Reds 78 to 101 get a partial alpha, 24 columns in each of the 64 rows. Without this check a
    // sweep that missed the border could pass unnoticed.
    EXPECT_GT(border, 64 * 20) << "the sweep crosses the border";
}

TEST(FilterKernelGoldenTest, WarpsAtRestAreCopiesAndTheMirrorFoldsTheLeftHalf) {
    engine::Ref<engine::Texture2D> row = engine::New<engine::Texture2D>(4, 1);
    const std::vector<Color32> abcd{{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};
    row->SetPixels32(abcd);
    row->Apply();
    const auto mirrored = filterframes::Run(shaders::kMirror, row.Get());
    // The left half 10, 20 is kept and repeated backwards on the right, giving 10, 20, 20, 10. The
    // comparison is exact, so the kernel must not blend neighbouring pixels.
    EXPECT_EQ(mirrored, (std::vector<Color32>{abcd[0], abcd[1], abcd[1], abcd[0]}));

    engine::Ref<engine::Texture2D> scene = filterframes::Scene(33, 21);
    const std::vector<Color32> plain(scene->Pixels().begin(), scene->Pixels().end());
    // At zero strength each warp should read every pixel from its own place; one level is allowed
    // for rounding. The odd 33x21 size brings out half-pixel errors, and the non-zero times show
    // that the clock alone moves nothing.
    EXPECT_LE(filterframes::MaxDifference(filterframes::Run(shaders::kFishEye, scene.Get(), {{"_Strength", 0}}), plain), 1);
    EXPECT_LE(filterframes::MaxDifference(filterframes::Run(shaders::kEarthQuake, scene.Get(), {{"_Amount", 0}, {"_TimeX", 3}}), plain), 1);
    EXPECT_LE(filterframes::MaxDifference(filterframes::Run(shaders::kShockWave, scene.Get(), {{"_Amount", 0}, {"_TimeX", 0.5f}}), plain), 1);
}

TEST(FilterKernelGoldenTest, BoxBlurSpreadsOnePixelEvenlyAndKeepsFlatPicturesFlat) {
    engine::Ref<engine::Texture2D> dot = filterframes::Flat(7, 7, {0, 0, 0, 255});
    dot->SetPixel(3, 3, engine::Color::white());
    dot->Apply();
    // Amount 0.5 is a radius of one pixel; one pass is a plain 3x3 box.
    const auto blurred = filterframes::Run(shaders::kBlur, dot.Get(), {{"_Amount", 0.5f}, {"_Steps", 1}});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // The white dot is shared by nine pixels: 255 / 9 = 28.3, so 28 within the box and 0
            // outside it.
            const bool inBox = std::abs(x - 3) <= 1 && std::abs(y - 3) <= 1;
            EXPECT_NEAR(blurred[static_cast<std::size_t>(y) * 7 + x].r, inBox ? 28 : 0, 1) << x << "," << y;
        }

    const Color32 grey{90, 120, 60, 255};
    engine::Ref<engine::Texture2D> flat = filterframes::Flat(19, 13, grey);
    for (std::string_view shader : {shaders::kBlur, shaders::kBlurTotal, shaders::kBlurAround, shaders::kTimeTunnel, shaders::kDazzle}) {
        SCOPED_TRACE(std::string(shader));
        // Every pixel is checked, the rim included. A blur that took black from beyond the frame,
        // or whose weights did not add up to one, would change the grey.
        for (Color32 c : filterframes::Run(shader, flat.Get())) ExpectNear(c, grey);
    }
}

TEST(FilterKernelGoldenTest, MasksAndEdgesOnFlatPictures) {
    // The odd 41x41 size puts pixel 20, 20 exactly in the middle, where index 20 * 41 + 20 finds
    // it. The spot's corner keeps 8% of the grey: 200, 100, 50 becomes 16, 8, 4.
    const Color32 grey{200, 100, 50, 255};
    engine::Ref<engine::Texture2D> flat = filterframes::Flat(41, 41, grey);
    const auto spot = filterframes::Run(shaders::kSpot, flat.Get(), {{"_Radius", 0.4f}});
    ExpectNear(spot[20 * 41 + 20], grey);
    ExpectNear(spot[0], {16, 8, 4, 255});
    // No edges on a flat picture: only the dimmed frame is left.
    ExpectNear(filterframes::Run(shaders::kGoldenPower, flat.Get())[20 * 41 + 20], {60, 30, 15, 255});
    // The eye masks are black outside the eyes.
    ExpectNear(filterframes::Run(shaders::kDevilEyes, flat.Get())[0], {0, 0, 0, 255});
}

TEST(FilterKernelGoldenTest, ParticlesWithoutTheirPictureShowThePlainFrame) {
    engine::Ref<engine::Texture2D> scene = filterframes::Scene(24, 16);
    const std::vector<Color32> plain(scene->Pixels().begin(), scene->Pixels().end());
    for (std::string_view shader : {shaders::kParticles, shaders::kBlizzard})
        EXPECT_EQ(filterframes::Run(shader, scene.Get(), {{"_TimeX", 2}}), plain) << shader;
}

// Every kernel on frames of one row, one column and odd sizes, and into a destination of another
// size: the sanitizers of the test build catch any read outside the frame.
TEST(FilterKernelGoldenTest, EveryKernelRunsOnTinyAndScaledFrames) {
    // Source width and height, then destination width and height. 5x7 into 2x11 shrinks one axis
    // and stretches the other, which catches a kernel that mixes up the two sizes.
    struct Size {
        int sw, sh, dw, dh;
    } sizes[] = {{1, 1, 1, 1}, {1, 9, 1, 9}, {9, 1, 9, 1}, {3, 2, 3, 2}, {5, 7, 2, 11}, {16, 9, 7, 3}};
    // The chroma key is put in by name and the rest come from the list of kinds, so a kind added
    // there is tested here without a change.
    std::vector<std::string_view> all{shaders::kChromaKey};
    for (const FilterKind* kind : filterkinds::kAll) all.push_back(kind->shader);
    // The sprite goes to every shader, whether it uses one or not, so the particle kernels run
    // their drawing code here and not their plain-frame path.
    engine::Ref<engine::Texture2D> sprite = filterframes::Flat(2, 3, {255, 255, 255, 200});
    for (const Size& s : sizes) {
        engine::Ref<engine::Texture2D> source = filterframes::Scene(s.sw, s.sh);
        for (std::string_view shader : all) {
            SCOPED_TRACE(std::string(shader));
            const auto out = filterframes::Run(shader, source.Get(), {{"_TimeX", 7.7f}}, s.dw, s.dh, sprite.Get());
            // Only the size is checked; the pixel values of these frames are left to the other
            // tests.
            EXPECT_EQ(out.size(), static_cast<std::size_t>(s.dw) * s.dh);
        }
    }
}

}  // namespace
