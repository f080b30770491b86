/*
 * Checks how text is measured and broken into lines, and where it is placed. Expected widths are
 * built from the default font's own glyph advances and line heights, so most checks hold for
 * whatever sizes the font reports; a few pin real metrics and depend on the installed fonts.
 * PreferredWidth and PreferredHeight answer size questions alone, while Generate fills a
 * TextLayout with lines, characters and glyphs. One layout object is often reused between calls,
 * so each Generate must replace the previous result.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

// The rectangle matters only to some tests: the measuring ones pass zero or a small height and
// still expect the full preferred size.
TextSettings Settings(float width, float height, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.extents = {width, height};
    return s;
}

// Adds plain advances with no kerning between pairs, in the normal style only. A layout that began
// to kern would therefore fail the exact width comparisons.
float SumOfAdvances(std::u32string_view text, int size) {
    float sum = 0;
    for (char32_t c : text) sum += Font::Default()->GetGlyph(c, size, FontStyle::Normal).advance;
    return sum;
}

// One label in the app's three languages: English, traditional Chinese, simplified Chinese.
struct LanguageCase {
    const char* language;
    // Must spell the same string as characters: this one is measured by PreferredWidth, the other
    // is summed glyph by glyph to give the expected width.
    const char* text;
    std::u32string_view characters;
};
const LanguageCase kLanguages[] = {
    {"ENG", "Settings saved", U"Settings saved"},
    {"ZH", "設定已儲存", U"設定已儲存"},
    {"CN", "设置已保存", U"设置已保存"},
};

TEST(TextLayoutTest, EveryLanguageHasRealGlyphsAndMetrics) {
    for (const auto& lang : kLanguages) {
        for (char32_t c : lang.characters)
            EXPECT_TRUE(Font::Default()->GetGlyph(c, 20, FontStyle::Normal).found) << lang.language;
        TextSettings s = Settings(1000, 100);
        float width = TextGenerator::PreferredWidth(lang.text, s);
        EXPECT_FLOAT_EQ(width, SumOfAdvances(lang.characters, 20)) << lang.language;
        EXPECT_GT(width, 0);
        // The line height is the Latin font's, whatever the script: 1.164 em for DejaVu Sans.
        EXPECT_NEAR(TextGenerator::PreferredHeight(lang.text, s), 23.28f, 0.05f) << lang.language;
    }
    // Chinese ideographs are one em wide and only the fallback family has them.
    EXPECT_NEAR(Font::Default()->GetGlyph(U'设', 20, FontStyle::Normal).advance, 20.0f, 1.0f);
    // A font asked for by this single family does not fall back, unlike the default font on the
    // next line.
    EXPECT_FALSE(Font::Get({"DejaVu Sans"})->HasCharacter(U'设'));
    EXPECT_TRUE(Font::Default()->HasCharacter(U'設'));
    EXPECT_FALSE(Font::Default()->GetGlyph(0x10FFFD, 20, FontStyle::Normal).found);
}

TEST(TextLayoutTest, MetricsGrowWithSizeAndBoldIsWider) {
    float w20 = TextGenerator::PreferredWidth("Lumora", Settings(0, 0, 20));
    float w40 = TextGenerator::PreferredWidth("Lumora", Settings(0, 0, 40));
    // The two widths are compared with a tolerance because advances need not scale exactly between
    // sizes.
    EXPECT_NEAR(w40, 2 * w20, 2.0f);
    TextSettings bold = Settings(0, 0, 20);
    bold.fontStyle = FontStyle::Bold;
    EXPECT_GT(TextGenerator::PreferredWidth("Lumora", bold), w20);
    // Chinese has no bold face installed; it is made bold and still found.
    EXPECT_TRUE(Font::Default()->GetGlyph(U'设', 20, FontStyle::BoldAndItalic).found);
    EXPECT_GT(Font::Default()->GetGlyph(U'设', 20, FontStyle::Bold).coverage.size(), 0u);
}

TEST(TextLayoutTest, WrapsAtSpacesThenAnywhereInLongWordsAndChinese) {
    const float word = SumOfAdvances(U"aaaa", 20), space = SumOfAdvances(U" ", 20);
    TextLayout layout;

    // There is room for two words and the space between them, plus one unit of slack against
    // rounding. The first line then holds 4 + 1 + 4 letters and space, and the trailing space
    // makes 10 characters without adding to the width.
    TextGenerator::Generate("aaaa aaaa aaaa", Settings(2 * word + space + 1, 1000), layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].characterCount, 10) << "the space stays at the end of the first line";
    EXPECT_FLOAT_EQ(layout.lines[0].width, 2 * word + space) << "trailing spaces do not count";

    // Four letters fit in a line, so the twelve fill three lines.
    TextGenerator::Generate("aaaaaaaaaaaa", Settings(word + 1, 1000), layout);
    EXPECT_EQ(layout.lines.size(), 3u) << "a word longer than the line breaks between characters";

    const float ideograph = SumOfAdvances(U"设", 20);
    // Two ideographs fit in a line, so the five split as 2, 2 and 1 although the text has no
    // spaces.
    TextGenerator::Generate("设置已保存", Settings(2 * ideograph + 1, 1000), layout);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[2].characterCount, 1);

    // Only one word fits this width, so with wrapping on, the first half would break at its space.
    TextSettings overflow = Settings(word, 1000);
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextGenerator::Generate("aaaa aaaa\naaaa", overflow, layout);
    EXPECT_EQ(layout.lines.size(), 2u) << "only line feeds break without wrapping";

    TextGenerator::Generate("a\n", Settings(100, 1000), layout);
    EXPECT_EQ(layout.lines.size(), 2u) << "a closing line break opens an empty line";

    // The carriage return must not open a line of its own, nor the control character take up
    // width. The literal is split since b is a hex digit and would otherwise join the escape.
    TextGenerator::Generate("a\r\n\x01" "b", Settings(100, 1000), layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.glyphs.size(), 2u) << "control characters draw nothing";
    EXPECT_FLOAT_EQ(layout.lines[1].width, SumOfAdvances(U"b", 20));
}

TEST(TextLayoutTest, PreferredHeightFollowsWrappedLinesAndSpacing) {
    const float word = SumOfAdvances(U"aaaa", 20), space = SumOfAdvances(U" ", 20);
    const float line = Font::Default()->GetMetrics(20).lineHeight;
    // Each line holds one word, so three words need three lines. The height of 10 is less than one
    // line, yet it does not limit the preferred height.
    TextSettings s = Settings(word + space, 10);
    EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight("aaaa aaaa aaaa", s), 3 * line);
    s.lineSpacing = 1.5f;
    // Spacing scales the steps between lines but not the first line: 1 + 2 * 1.5 gives 4 line
    // heights, not 4.5.
    EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight("aaaa aaaa aaaa", s), line + 2 * 1.5f * line);
    EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight("", s), line) << "an empty text is one line high";
    EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("<color=red>aaaa</color>", s), word) << "tags take no room";
}

TEST(TextLayoutTest, AnchorsPlaceTheBlockInItsRectangle) {
    const float width = SumOfAdvances(U"ab", 20);
    const FontMetrics m = Font::Default()->GetMetrics(20);
    struct Case {
        TextAnchor anchor;
        float x;    // pen x of the first character
        float top;  // top of the single line
    };
    // Heights run upwards, so an upper anchor has its top at H and a lower one at a single line
    // height above zero. Pen positions are expected on whole units, but tops are left unrounded.
    const float W = 200, H = 100;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, H},
        {TextAnchor::UpperCenter, std::round((W - width) / 2), H},
        {TextAnchor::UpperRight, std::round(W - width), H},
        {TextAnchor::MiddleLeft, 0, (H + m.lineHeight) / 2},
        {TextAnchor::MiddleCenter, std::round((W - width) / 2), (H + m.lineHeight) / 2},
        {TextAnchor::MiddleRight, std::round(W - width), (H + m.lineHeight) / 2},
        {TextAnchor::LowerLeft, 0, m.lineHeight},
        {TextAnchor::LowerCenter, std::round((W - width) / 2), m.lineHeight},
        {TextAnchor::LowerRight, std::round(W - width), m.lineHeight},
    };
    TextLayout layout;
    for (const auto& c : cases) {
        TextSettings s = Settings(W, H);
        s.alignment = c.anchor;
        TextGenerator::Generate("ab", s, layout);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.characters[0].pen.x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top) << static_cast<int>(c.anchor);
        // The baseline is rounded after the ascent is taken from the unrounded top; rounding the
        // top first could give another result.
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, std::round(c.top - m.ascent));
    }
}

TEST(TextLayoutTest, TruncationDropsLinesThatDoNotFitEntirely) {
    const float line = Font::Default()->GetMetrics(20).lineHeight;
    TextLayout layout;
    // Two lines fit with one unit to spare. The third is still listed in the layout, but marked as
    // not visible.
    TextSettings s = Settings(1000, 2 * line + 1);
    TextGenerator::Generate("one\ntwo\nthree", s, layout);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_TRUE(layout.lines[1].visible);
    EXPECT_FALSE(layout.lines[2].visible);
    // The two visible words have 3 + 3 letters; with overflow allowed, the 5 of the last word
    // bring the total to 11.
    EXPECT_EQ(layout.glyphs.size(), 6u) << "glyphs of hidden lines are not drawn";

    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextGenerator::Generate("one\ntwo\nthree", s, layout);
    EXPECT_EQ(layout.glyphs.size(), 11u);
    EXPECT_LT(layout.lines[2].top - line, 0) << "overflowing lines run below the rectangle";
}

TEST(TextLayoutTest, GlyphsCarryTheirTagColour) {
    TextLayout layout;
    TextSettings s = Settings(1000, 100);
    s.color = Color::white();
    // Glyphs and characters part ways at the space: c is glyph 2 but character 3. An index into
    // one list cannot be used in the other once a space has passed.
    TextGenerator::Generate("a<color=#00ff00>b</color> c", s, layout);
    ASSERT_EQ(layout.glyphs.size(), 3u) << "spaces place no glyph";
    EXPECT_EQ(layout.glyphs[0].color, Color::white());
    EXPECT_EQ(layout.glyphs[1].color, Color::green());
    EXPECT_EQ(layout.characters.size(), 4u);
    EXPECT_GT(layout.characters[1].pen.x, layout.characters[0].pen.x);
}

}  // namespace
