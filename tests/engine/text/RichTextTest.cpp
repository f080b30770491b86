/*
 * Checks colour markup from tags to styled characters, comparing text and colour separately. Parse
 * fills a vector with a character and a colour per entry, while StripTags yields only the text
 * left over, which is enough for the malformed cases. ParseColor is also tested by itself, since
 * an unreadable value makes a tag stay as text.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::RichText;

std::u32string Characters(const std::vector<engine::StyledCharacter>& styled) {
    std::u32string s;
    for (const auto& c : styled) s.push_back(c.character);
    return s;
}

TEST(RichTextTest, ColourTagsColourTheirCharactersAndNest) {
    std::vector<engine::StyledCharacter> out;
    // Colours nest like a stack: b is red, c blue, and the first closing tag brings red back for d
    // before the second restores white for e.
    RichText::Parse("a<color=#ff0000>b<color=blue>c</color>d</color>e", Color::white(), true, out);
    ASSERT_EQ(Characters(out), U"abcde");
    EXPECT_EQ(out[0].color, Color::white());
    EXPECT_EQ(out[1].color, Color::red());
    EXPECT_EQ(out[2].color, Color::blue());
    EXPECT_EQ(out[3].color, Color::red());
    EXPECT_EQ(out[4].color, Color::white());
}

TEST(RichTextTest, MalformedMarkupStaysText) {
    struct Case {
        const char* text;
        const char32_t* shown;
    };
    const Case cases[] = {
        {"<color=#ff00>x</color>", U"<color=#ff00>x</color>"},  // bad length; then a close without opening
        {"</color>x", U"</color>x"},                            // closing without opening
        {"<color=nosuch>x", U"<color=nosuch>x"},                // unknown name
        {"<color=#ff0000", U"<color=#ff0000"},                  // no closing bracket
        {"<color=red and>x", U"<color=red and>x"},              // a bracket past the longest value
        {"<color=\"lightblue\">x", U"x"},                       // the longest value still parses
        {"a < b", U"a < b"},
        {"<b>bold</b>", U"<b>bold</b>"},                        // only colour is markup here
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::StripTags(c.text), c.shown) << c.text;
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* value;
        Color32 expected;
    };
    // Six digits give alpha 255, eight carry their own: 80 in hex is 128. Names match in either
    // case, as Orange shows.
    const Case cases[] = {
        {"#FF6699", {255, 102, 153, 255}}, {"#ff6699ff", {255, 102, 153, 255}}, {"#00000080", {0, 0, 0, 128}},
        {"red", {255, 0, 0, 255}},         {"Orange", {255, 165, 0, 255}},     {"grey", {128, 128, 128, 255}},
    };
    for (const auto& c : cases) {
        auto color = RichText::ParseColor(c.value);
        // The next line dereferences the optional, so a failed parse has to stop here.
        ASSERT_TRUE(color) << c.value;
        EXPECT_EQ(Color32::FromColor(*color), c.expected) << c.value;
    }
    EXPECT_FALSE(RichText::ParseColor("#12345g"));
    EXPECT_FALSE(RichText::ParseColor(""));
}

TEST(RichTextTest, QuotedValuesUnclosedTagsAndMarkupOff) {
    std::vector<engine::StyledCharacter> out;
    RichText::Parse("<color=\"#00ff00\">ok", Color::white(), true, out);
    ASSERT_EQ(Characters(out), U"ok");
    EXPECT_EQ(out[1].color, Color::green()) << "an unclosed tag colours to the end";

    // The same vector is passed again, so Parse must replace the earlier "ok" and not append to
    // it.
    RichText::Parse("<color=red>x</color>", Color::white(), false, out);
    EXPECT_EQ(Characters(out), U"<color=red>x</color>");
}

TEST(RichTextTest, MalformedUtf8BecomesReplacementCharacters) {
    // A stray byte gives one replacement character, and the cut-off three-byte sequence gives one
    // for each of its two bytes. The literal is split because b is a hex digit and would be read
    // into the escape.
    EXPECT_EQ(RichText::StripTags("a\xff" "b\xe4\xb8"), U"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(RichText::StripTags("\xe8\xae\xbe"), U"设");
}

}  // namespace
