/*
 * Checks conversions between hex text, colour channels and colour tags, largely through tables of
 * input and expected result. Malformed hex yields four zeros instead of an error, so callers get
 * transparent black.
 */
#include <gtest/gtest.h>

#include "foundation/Common.h"

namespace {

TEST(CommonColorTest, HexTextToChannels) {
    struct Case {
        const char* hex;
        engine::Vector4 expected;
    };
    // Six digits imply alpha 255, and digits past the eighth are ignored. The lone seventh digit
    // of "#1234567" is dropped too, leaving 0x12, 0x34, 0x56 = 18, 52, 86. Three-digit shorthand
    // is not expanded, and one bad digit, even in the alpha pair, zeroes all four channels.
    const Case cases[] = {
        {"#ff804080", {255, 128, 64, 128}}, {"#FF8040", {255, 128, 64, 255}}, {"#1234567", {18, 52, 86, 255}},
        {"#00000000ff", {0, 0, 0, 0}},      {"#aAbBcC", {170, 187, 204, 255}},
        {"#FFF", {0, 0, 0, 0}},             {"FF8040", {0, 0, 0, 0}},         {"", {0, 0, 0, 0}},
        // A digit that is not hexadecimal gives zero instead of failing the caller.
        {"#GG8040", {0, 0, 0, 0}},          {"#ff80 40", {0, 0, 0, 0}},       {"#ff8040zz", {0, 0, 0, 0}},
        {"#-18040", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::HexToVector4(c.hex), c.expected) << c.hex;
    EXPECT_EQ(Common::HexToColor("#FFF"), engine::Color(0, 0, 0, 0)) << "fully transparent black";
}

TEST(CommonColorTest, ColourTextIsLowerCaseHexWithAlphaAndClamped) {
    EXPECT_EQ(Common::ColorText("Hi", 255, 128, 64), "<color=#ff8040ff>Hi</color>");
    // 300 is clamped to 255 and -5 to 0, while alpha 128 is written as 80.
    EXPECT_EQ(Common::ColorText("Hi", 300, -5, 0, 128), "<color=#ff000080>Hi</color>");
    EXPECT_EQ(Common::ColorToHex(engine::Color32::FromColor(Common::HexToColor("#FF8040"))), "#ff8040ff");
    EXPECT_EQ(Common::ColorToHexWithOutAlpha(engine::Color32(255, 128, 64, 1)), "#ff8040");
}

TEST(CommonColorTest, NamedColours) {
    using E = Common::CommonColorEnum;
    struct Case {
        E member;
        engine::Color32 expected;
    };
    // The last row casts 42, a value outside the members listed here, and expects white, the same
    // colour as a call without an argument.
    const Case cases[] = {
        {E::White, {255, 255, 255, 255}},      {E::Black, {0, 0, 0, 255}},          {E::Red, {255, 0, 0, 255}},
        {E::Yellow, {255, 255, 0, 255}},       {E::Blue, {0, 0, 255, 255}},         {E::Green, {0, 255, 0, 255}},
        {E::LightYellow, {255, 230, 130, 255}}, {E::GoldYellow, {255, 220, 60, 255}}, {E::DarkerRed, {200, 0, 0, 255}},
        {E::InputField, {170, 200, 255, 255}}, {E::Suggest, {170, 200, 255, 255}}, {E::Warning, {255, 128, 64, 255}},
        {static_cast<E>(42), {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Color32::FromColor(Common::GetCommonColor(c.member)), c.expected)
            << static_cast<int>(c.member);
    EXPECT_EQ(Common::GetCommonColor(), Common::GetCommonColor(E::White));
}

}  // namespace
