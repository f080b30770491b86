/*
 * Drives a whole picker panel with scripted presses and direct calls, then checks that the
 * palette, brightness or alpha bar, sliders, hex field and cursor agree on one colour. Touch tests
 * convert a texel to a screen point with TexelPoint, press there and step the host frame by frame,
 * since input takes effect only as frames run. Where the exact result matters, the palette or bar
 * is swapped for a plain Picture. The remaining tests cover setup, closing, templates, index and
 * width limits, and two panels sharing the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PickerFixture.h"
#include "colorpicker/PickerRectComponent.h"
#include "colorpicker/PresetColorComponent.h"
#include "engine/core/Resources.h"

namespace {

using Usage = TintPicker::GradientBarUsage;
using engine::Color;
using engine::InputScript;

// A picture of one colour, or of two halves (left, right).
engine::Ref<engine::Texture2D> Picture(int w, int h, Color left, Color right) {
    auto texture = engine::New<engine::Texture2D>(w, h);
    // The split is at w / 2: with a width of 400, columns 0 to 199 are left and 200 to 399 right.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, x < w / 2 ? left : right);
    texture->Apply();
    return texture;
}

using TintPickerTest = PickerFixture;

TEST_F(TintPickerTest, ATapOnThePalettePicksItsTexelAndADragOutsideFollowsTheEdge) {
    TintPicker* picker = Open();
    std::vector<Color> heard;
    picker->AddOnColorChangeCallback([&](Color c) { heard.push_back(c); });
    engine::Texture2D* palette = picker->colorSpaceTex.Get();
    ASSERT_NE(palette, nullptr);

    Tap(TexelPoint(picker, picker->colorSpace.Get(), 100, 300));
    const Color expected = palette->GetPixel(100, 300);
    ExpectColor(picker->CurrentColor(), expected);
    ASSERT_FALSE(heard.empty());
    ExpectColor(heard.back(), expected);
    EXPECT_EQ(picker->labelHexCode->GetText(true), TintPicker::_ColorToHexWithOutAlpha(engine::Color32::FromColor(expected)));
    // The label shows the channel cut down to a whole number, not rounded.
    EXPECT_EQ(picker->sliderComponent.labelR->GetText(true), std::to_string(static_cast<int>(expected.r * 255)));
    EXPECT_EQ(TintPicker::currentActivePicker.Get(), nullptr) << "released";

    // Pressed on the palette, then moved far up over the panel: the top row is read.
    const engine::Vector2 inside = TexelPoint(picker, picker->colorSpace.Get(), 200, 50);
    InputScript::Drag({inside, {inside.x, inside.y + 400}}, 6);
    // Five frames into a drag of six the pointer is still down, so the picker must still be the
    // active one; the four frames after that let it be released.
    host.RunFrames(5);
    EXPECT_EQ(TintPicker::currentActivePicker.Get(), picker);
    host.RunFrames(4);
    // The column stays 200 while the row is held at the last one.
    ExpectColor(picker->CurrentColor(), palette->GetPixel(200, palette->height() - 1));

    // Pressed off the palette first, then slid onto it: picking starts on arrival.
    const engine::Vector2 target = TexelPoint(picker, picker->colorSpace.Get(), 30, 30);
    InputScript::Drag({{target.x, target.y + 600}, target}, 6);
    host.RunFrames(10);
    ExpectColor(picker->CurrentColor(), palette->GetPixel(30, 30));
}

TEST_F(TintPickerTest, TheBrightnessBarScalesTheLastBaseColour) {
    TintPicker* picker = Open(Usage::ColorGradient_NoAlpha);
    // 8-bit values, so that the hex field's round trip keeps them: base (204, 102, 51), brightness 128.
    const float half = 128.0f / 255;
    // The bar has one grey throughout, so the result does not depend on where it is touched.
    picker->ChangePaletteAlphaGradientTexture(Picture(60, 400, {half, half, half, 1}, {half, half, half, 1}).Get());
    const Color base{204.0f / 255, 102.0f / 255, 51.0f / 255, 1};
    picker->SetColor(base);
    host.RunFrames(1);
    // While pressed the hex field does not feed back, so the product stays exact.
    const Color scaled = base * half;
    // The second touch must give the same colour as the first. Red is 204 * 128 / 255, about
    // 102.4, both times; scaling the already scaled colour would bring it down to about 51.4.
    for (int touch = 0; touch < 2; ++touch) {
        Tap(TexelPoint(picker, picker->gradientBar.Get(), 10, 100 + 100 * touch));
        // The grey scales the three colour channels, and alpha stays 1 on a panel without alpha.
        ExpectColor(picker->CurrentColor(), {scaled.r, scaled.g, scaled.b, 1}, 1e-6f);
    }
    EXPECT_TRUE(picker->colorCursor->gameObject()->activeSelf());
    // The bar keeps the base colour's tint.
    ExpectColor(picker->gradientBar->color(), base);
}

TEST_F(TintPickerTest, AlphaComesFromTheAlphaBarAndNotFromSetColor) {
    TintPicker* picker = Open(Usage::AlphaGradient);
    EXPECT_TRUE(picker->hasAlpha);
    const float quarter = 64.0f / 255;
    // The texels are opaque and differ from white only in their grey, so the 64 / 255 expected
    // below comes from the grey level and not from the texel's own alpha.
    picker->ChangePaletteAlphaGradientTexture(Picture(60, 400, {quarter, quarter, quarter, 1}, {quarter, quarter, quarter, 1}).Get());
    Tap(TexelPoint(picker, picker->gradientBar.Get(), 5, 5));
    EXPECT_NEAR(picker->CurrentColor().a, quarter, 1e-6f);
    // The 0.5 passed here is dropped: the hex text ends in 40, which is 64, the alpha picked from
    // the bar.
    picker->SetColor({1, 0, 0, 0.5f});
    EXPECT_NEAR(picker->CurrentColor().a, quarter, 1e-6f);
    EXPECT_EQ(picker->labelHexCode->GetText(true), "#ff000040");
    // 127.5 rounds half to even in the hex field, whose text then sets the alpha label to 128.
    picker->SetAlpha(0.5f);
    EXPECT_EQ(picker->labelHexCode->GetText(true), "#ff000080");
    EXPECT_EQ(picker->sliderComponent.labelA->GetText(true), "128");
}

TEST_F(TintPickerTest, TransparentTexelsKeepTheColourOrAreWalkedAroundWhenBlocked) {
    const Color solid = engine::Color32(51, 153, 102, 255).ToColor();
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        TintPicker* picker = Open();
        picker->blockByInvisiblePixel = blocked;
        // Solid on the left half, transparent on the right.
        picker->ChangePaletteColorTexture(Picture(400, 400, solid, Color::clear()).Get());
        // The tap on the solid half gives the picker a colour to keep and the cursor a place to
        // start from.
        Tap(TexelPoint(picker, picker->colorSpace.Get(), 10, 200));
        ExpectColor(picker->CurrentColor(), solid);
        const float startX = picker->colorCursor->transform()->position().x;
        const engine::Vector2 far = TexelPoint(picker, picker->colorSpace.Get(), 390, 200);
        // Both ends are the same point, so this is a press held still for 12 frames, long enough
        // to record the cursor's walk toward it.
        InputScript::Drag({far, far}, 12);
        std::vector<float> xs;
        for (int frame = 0; frame < 12; ++frame) {
            host.RunFrames(1);
            xs.push_back(picker->colorCursor->transform()->position().x);
        }
        ExpectColor(picker->CurrentColor(), solid);
        // Column 200 is the first transparent one, so its screen position marks the border.
        const float edge = TexelPoint(picker, picker->colorSpace.Get(), 200, 200).x;
        if (!blocked) {
            EXPECT_NEAR(xs.back(), std::trunc(far.x), 1e-3f) << "the cursor goes onto the transparent texel";
        } else {
            // The cursor moves toward the pointer in limited steps and stops at the last solid
            // texels, less than 3 pixels short of the border.
            float last = startX;
            for (float x : xs) {
                EXPECT_LE(x - last, 32.0f + 1e-3f) << "at most 32 pixels a frame";
                last = x;
            }
            EXPECT_LT(xs.back(), edge) << "never into the transparent half";
            EXPECT_GT(xs.back(), edge - 3) << "but up to its border";
        }
        picker->Close();
        // A closed panel lingers for 0.1 s; waiting longer keeps it from taking part in the next
        // pass.
        host.RunFor(0.2f);
    }
}

TEST_F(TintPickerTest, SettingTheSameColourOnlyTintsTheBarAndTheCursorTintFollowsTheChannelSum) {
    TintPicker* picker = Open(Usage::ColorGradient);
    int calls = 0;
    picker->SetOnColorChangeCallback([&](Color) { ++calls; });
    picker->SetColor({0.5f, 0.5f, 0.5f, 1});
    // The number of calls for one change is left open; what matters is that there is at least one.
    EXPECT_GT(calls, 0);
    EXPECT_EQ(picker->colorCursor->color(), Color::white()) << "a sum of exactly 1.5 stays white";
    calls = 0;
    // Blackening the bar by hand makes the tint visible: if SetColor returned without touching the
    // bar, it would stay black.
    picker->gradientBar->color(Color::black());
    const Color same = picker->CurrentColor();
    // A difference of 0.000001 in blue counts as the same colour, so the callback is not called
    // but the bar is tinted again.
    picker->SetColor({same.r, same.g, same.b + 1e-6f, same.a});
    EXPECT_EQ(calls, 0);
    ExpectColor(picker->gradientBar->color(), {same.r, same.g, same.b, 1});
    // The sum is now 1.6, above 1.5, so the cursor turns black to stand out on a light colour.
    picker->SetColor({0.6f, 0.5f, 0.5f, 1});
    EXPECT_EQ(picker->colorCursor->color(), Color::black());
}

TEST_F(TintPickerTest, AMovedSliderSettlesOnAWholeValueAndAPanelWithoutAlphaStaysOpaque) {
    TintPicker* picker = Open(Usage::ColorGradient_NoAlpha);
    picker->SetColor({0, 0, 0, 1});
    // 0.5 * 255 = 127.5 is cut to 127, and the slider itself is moved to 127 / 255, so handle,
    // label and hex digits 7f agree.
    picker->sliderComponent.sliderG->value(0.5f);
    EXPECT_EQ(picker->sliderComponent.labelG->GetText(true), "127");
    EXPECT_FLOAT_EQ(picker->sliderComponent.sliderG->value(), 127.0f / 255);
    ExpectColor(picker->CurrentColor(), {0, 127.0f / 255, 0, 1});
    EXPECT_EQ(picker->labelHexCode->GetText(true), "#007f00");
    // The first move after a colour set by the panel is not swallowed.
    picker->SetColor({1, 0, 0, 1});
    // 0.2 * 255 = 51. A SetColor also moves the sliders, and this user move right after it must
    // still count.
    picker->sliderComponent.sliderB->value(0.2f);
    EXPECT_EQ(picker->sliderComponent.labelB->GetText(true), "51");
}

TEST_F(TintPickerTest, GradientBarUsagesShowTheirParts) {
    struct Case {
        Usage usage;
        bool colorGradient, alpha, bar;
    };
    // Alpha and the bar are separate: Disable_HasAlpha keeps the alpha slider without a bar, and
    // ColorGradient_NoAlpha does the reverse.
    const Case cases[] = {{Usage::Disable, false, false, false},
                          {Usage::AlphaGradient, false, true, true},
                          {Usage::ColorGradient, true, true, true},
                          {Usage::ColorGradient_NoAlpha, true, false, true},
                          {Usage::Disable_HasAlpha, false, true, false}};
    TintPicker* picker = Open();
    for (const Case& c : cases) {
        // The usages are applied in turn to one panel, so each has to undo what the previous one
        // showed as well as show its own parts.
        picker->SetGradientBar(c.usage);
        EXPECT_EQ(picker->isColorGradient, c.colorGradient) << static_cast<int>(c.usage);
        EXPECT_EQ(picker->hasAlpha, c.alpha) << static_cast<int>(c.usage);
        EXPECT_EQ(picker->gradientBar->gameObject()->activeSelf(), c.bar) << static_cast<int>(c.usage);
        EXPECT_EQ(picker->sliderComponent.sliderA->gameObject()->activeSelf(), c.alpha) << static_cast<int>(c.usage);
        EXPECT_EQ(picker->sliderComponent.labelA->transform()->parent()->gameObject()->activeSelf(), c.alpha);
    }
}

TEST_F(TintPickerTest, ASecondSetupChangesNothingAndCloseCallsTheFirstCallbackThenGoes) {
    TintPicker* picker = TintPicker::Create(TintPickerTemplates::kStandard);
    int first = 0, second = 0;
    picker->Setup(Usage::AlphaGradient, false, [&] { ++first; });
    // The repeated call overwrites the stored usage but leaves the visible parts and the close
    // callback of the first call in place. The sampling square also stays hidden although true is
    // passed here.
    picker->Setup(Usage::Disable, true, [&] { ++second; });
    host.RunFrames(2);
    EXPECT_EQ(picker->gradientBarUsage, Usage::Disable) << "stored";
    EXPECT_FALSE(picker->isColorGradient);
    EXPECT_TRUE(picker->gradientBar->gameObject()->activeSelf()) << "but not applied";
    EXPECT_FALSE(picker->rectPicker->gameObject()->activeSelf());
    // The reference does not keep the panel alive; it tests false once the panel is destroyed,
    // which is how the delayed removal is seen.
    engine::Ref<TintPicker> ref(picker);
    picker->Close();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    host.RunFrames(2);
    EXPECT_TRUE(ref) << "the panel stays 0.1 s";
    host.RunFor(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(TintPickerTest, CreateRefusesUnknownTemplatesAndFindsAddOnsByName) {
    engine::LogCapture quiet;
    EXPECT_EQ(TintPicker::Create("NoSuchPicker"), nullptr);
    EXPECT_TRUE(quiet.Lines().empty()) << "nothing logged";
    TintPicker* picker = Open();
    EXPECT_EQ(picker->gameObject()->Name(), std::string("[Prefab]") + TintPickerTemplates::kStandard);
    EXPECT_NE(picker->GetAddOn<PickerRectComponent>(), nullptr);
    EXPECT_NE(picker->GetAddOn<PickerRectComponent>(TintPickerTemplates::kPickerRectAddOn), nullptr);
    // The type matches but the name does not, so the lookup fails: a given name narrows the search
    // by type.
    EXPECT_EQ(picker->GetAddOn<PickerRectComponent>("Other"), nullptr);
    EXPECT_EQ(picker->GetAddOn<PresetColorComponent>(), nullptr) << "the preset row is no listed add-on";
    for (const char* name : {TintPickerTemplates::kCompact, "TintPickerUGUI_Chroma_AutoFit_Prefab"}) {
        TintPicker* other = TintPicker::Create(name);
        ASSERT_NE(other, nullptr) << name;
        EXPECT_GE(other->paletteColorTextures.size(), 2u);
        EXPECT_EQ(other->paletteAlphaGradientTextures.size(), 2u);
    }
}

TEST_F(TintPickerTest, PaletteIndexesOutOfRangeWarnAndPanelWidthsAreClamped) {
    TintPicker* picker = Open();
    engine::Texture2D* before = picker->colorSpaceTex.Get();
    {
        // The capture ends with this block, and each of the two bad indexes must add exactly one
        // line to it.
        engine::LogCapture log;
        picker->ChangePaletteColorTexture(-1);
        picker->ChangePaletteAlphaGradientTexture(2);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text, "Texture not found! Index: -1");
        EXPECT_EQ(log.Lines()[1].text, "Texture not found! Index: 2");
    }
    EXPECT_EQ(picker->colorSpaceTex.Get(), before);
    picker->ChangePaletteColorTexture(1);
    EXPECT_EQ(picker->colorSpaceTex.Get(), picker->paletteColorTextures[1].Get());

    const float containerWidth = picker->containerT->rect().width;
    // The argument's type decides its meaning. A float is a share of the container, cut to 1,
    // while the int 5000 below is a fixed width, cut to the container's width.
    picker->SetPanelWidth(1.5f);
    host.RunFrames(2);
    EXPECT_FLOAT_EQ(picker->panelWidthFillRate, 1);
    EXPECT_FLOAT_EQ(picker->pallettePanelT->sizeDelta().x, containerWidth);
    picker->SetPanelWidth(5000);
    host.RunFrames(2);
    EXPECT_EQ(picker->panelWidthConstant, static_cast<int>(containerWidth));
}

TEST_F(TintPickerTest, APressBelongsToThePanelItStartedOn) {
    TintPicker* a = Open();
    TintPicker* b = Open();
    b->SetContainerPosition(0, 800);  // b's palette lies elsewhere on the screen
    host.RunFrames(2);
    // Both panels start black, so a change on either one shows which of them took the press.
    a->SetColor({0, 0, 0, 1});
    b->SetColor({0, 0, 0, 1});
    const engine::Vector2 onA = TexelPoint(a, a->colorSpace.Get(), 100, 100);
    const engine::Vector2 onB = TexelPoint(b, b->colorSpace.Get(), 300, 300);
    InputScript::Drag({onA, onB}, 8);
    // Twelve frames cover the eight of the drag and its release, so b has had its chance to react
    // to the pointer over its palette.
    host.RunFrames(12);
    ExpectColor(b->CurrentColor(), {0, 0, 0, 1});
    EXPECT_NE(a->CurrentColor(), Color(0, 0, 0, 1));
}

}  // namespace
