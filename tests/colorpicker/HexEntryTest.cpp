/*
 * Checks both ways hex text becomes a colour: typing into the panel's field, and calling the
 * static conversions directly. The field filters and shortens what is typed and changes the colour
 * only when the digits required by the usage are there. The parser called directly takes six
 * digits or more and reports failure by its return value and a log entry.
 */
#include <gtest/gtest.h>

#include "PickerFixture.h"

namespace {

using Usage = TintPicker::GradientBarUsage;
using HexEntryTest = PickerFixture;

TEST_F(HexEntryTest, TypedHexIsAppliedOnceItHasAllItsDigits) {
    struct Case {
        Usage usage;
        const char* typed;
        bool applied;
        engine::Color32 color;  // when applied
        const char* shown;
    };
    // The text is cut to the limit before the other characters are dropped: "#1x2y3z4a5b" becomes
    // "#1x2y3z" and then "#123", too short to apply. With alpha, six digits are still an
    // unfinished entry, so "#336699" stays in the field without effect.
    const Case cases[] = {
        {Usage::ColorGradient_NoAlpha, "#FF8000", true, {255, 128, 0, 255}, "#ff8000"},
        {Usage::ColorGradient_NoAlpha, " ff8000 ", true, {255, 128, 0, 255}, "#ff8000"},
        {Usage::ColorGradient_NoAlpha, "#ff80", false, {}, "#ff80"},
        {Usage::ColorGradient_NoAlpha, "zz", false, {}, "#"},
        {Usage::ColorGradient_NoAlpha, "#1x2y3z4a5b", false, {}, "#123"},  // the field takes 7 characters
        {Usage::AlphaGradient, "#336699", false, {}, "#336699"},
        {Usage::AlphaGradient, "#33669980", true, {0x33, 0x66, 0x99, 0x80}, "#33669980"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TintPicker* picker = Open(c.usage, false);
        picker->SetColor({0, 0, 0, 1});
        // Read back from the picker after black is set, so a refused text can be compared exactly
        // with what the picker held.
        const engine::Color before = picker->CurrentColor();
        picker->labelHexCode->m_InputField->text(c.typed);
        EXPECT_EQ(picker->labelHexCode->m_InputField->text(), c.shown);
        // The limit counts the '#': 1 + 6 digits is 7, and 1 + 8 with alpha is 9.
        EXPECT_EQ(picker->labelHexCode->m_CharacterLimit, c.usage == Usage::AlphaGradient ? 9 : 7);
        if (c.applied) {
            EXPECT_EQ(engine::Color32::FromColor(picker->CurrentColor()), c.color);
            // An applied colour also has to reach the sliders; the green label shows the byte
            // value, 128 for "#FF8000".
            EXPECT_EQ(picker->sliderComponent.labelG->GetText(true), std::to_string(c.color.g));
        } else {
            EXPECT_EQ(picker->CurrentColor(), before);
        }
        picker->Close();
        host.RunFor(0.2f);
    }
}

TEST_F(HexEntryTest, HexTextsAndTheStrictParser) {
    EXPECT_EQ(TintPicker::_ColorToHex({255, 128, 0, 255}), "#ff8000ff");
    EXPECT_EQ(TintPicker::_ColorToHexWithOutAlpha({10, 11, 12, 13}), "#0a0b0c");
    struct Case {
        const char* text;
        bool ok;
        engine::Vector4 rgba;
    };
    // In the "##ff8000" row the parser is left with "#ff8000", read in pairs: "#f" is unreadable
    // and gives 0, "f8" gives 248 and "00" gives 0. The last digit has no partner, so alpha is
    // 255.
    const Case cases[] = {
        {"#ff8000", true, {255, 128, 0, 255}},
        {"ff8000", true, {255, 128, 0, 255}},
        {"#ff80001", true, {255, 128, 0, 255}},   // seven digits: no alpha
        {"#ff800080", true, {255, 128, 0, 128}},
        {"##ff8000", true, {0, 248, 0, 255}},     // one '#' is dropped; an unreadable pair reads 0
        {"#ff80", false, {}},
        {"", false, {}},
    };
    // Has to exist before the loop, since the refused texts are logged while it runs.
    engine::LogCapture log;
    for (const Case& c : cases) {
        engine::Vector4 rgba;
        EXPECT_EQ(TintPicker::_HexToVector4(c.text, rgba), c.ok) << c.text;
        // The output is compared only after success; for a refused text just the return value
        // counts.
        if (c.ok) {
            EXPECT_EQ(rgba, c.rgba) << c.text;
        }
    }
    EXPECT_TRUE(log.Contains("Color not valid"));
    engine::Color color;
    ASSERT_TRUE(TintPicker::_HexToColor("#33669900", color));
    // Hex 66 is 102, and 102 / 255 is 0.4.
    EXPECT_FLOAT_EQ(color.g, 0.4f);
    EXPECT_FLOAT_EQ(color.a, 0);
}

}  // namespace
