/*
 * Checks the text format that ties a colour sample's file name to its time and colour. The name is
 * written from parts, read back strictly, and turned loosely into the text and colour shown for a
 * path. All three steps are static calls on plain values, so the tests need no running host and
 * share no state.
 */
#include <gtest/gtest.h>

#include "colorpicker/ColorSampleName.h"

TEST(ColorSampleNameTest, NamesCarryTheTimeAndTheMeanColour) {
    EXPECT_EQ(ColorSampleName::Stem(*DateTime::FromParts(2024, 1, 31, 23, 59, 59), {255, 128, 0, 255}),
              "ColorSample_20240131235959_ff8000ff");
    // Parts below ten are padded with zeros, so the stamp keeps 14 digits; the channels 0, 1, 2,
    // 255 likewise give 000102ff.
    EXPECT_EQ(ColorSampleName::Stem(*DateTime::FromParts(2024, 2, 3, 4, 5, 6), {0, 1, 2, 255}),
              "ColorSample_20240203040506_000102ff");
}

TEST(ColorSampleNameTest, OnlySampleNamesAreRead) {
    const auto read = ColorSampleName::Read("/data/ColorSamples/ColorSample_20240131235959_ff8000ff.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->stamp, "20240131235959");
    EXPECT_EQ(read->color, engine::Color32(255, 128, 0, 255));
    EXPECT_EQ(read->extension, ".png");
    // Each name breaks one rule: another extension, a 13-digit stamp, upper-case hex, '-' for the
    // second '_', a letter in the stamp, a further suffix, another prefix, seven hex digits, or no
    // text at all.
    for (const char* name : {"ColorSample_20240131235959_ff8000ff.gif", "ColorSample_2024013123595_ff8000ff.jpg",
                             "ColorSample_20240131235959_FF8000ff.jpg", "ColorSample_20240131235959-ff8000ff.jpg",
                             "ColorSample_2024013123595x_ff8000ff.jpg", "ColorSample_20240131235959_ff8000ff.jpg.tmp",
                             "Sample_20240131235959_ff8000ff.jpg", "ColorSample_20240131235959_ff8000f.jpg", ""})
        EXPECT_FALSE(ColorSampleName::Read(name)) << name;
}

TEST(ColorSampleNameTest, AChosenSampleShowsItsHexTextAndColour) {
    struct Case {
        const char* path;
        const char* hex;
        engine::Color32 color;
    };
    // These paths are not held to the strict reading: the third row has a one-digit stamp and
    // still gives blue. Hex 80 is 128, hence the alpha of the second row.
    const Case cases[] = {
        {"/data/ColorSamples/ColorSample_20240102030405_ff0000ff.jpg", "#ff0000ff", {255, 0, 0, 255}},
        // A PNG keeps its extension in the text; the colour reads the first eight digits only.
        {"/data/ColorSamples/ColorSample_20240102030405_00ff0080.png", "#00ff0080.png", {0, 255, 0, 128}},
        // Every "ColorSample_" after the first "/ColorSample_" goes; the text runs from the first "_".
        {"/a/ColorSample_x/ColorSample_1_0000ffff.jpg", "#0000ffff", {0, 0, 255, 255}},
        // Not a sample's path: its file name, colour 0.
        {"/data/ColorSamples/holiday.jpg", "holiday.jpg", {0, 0, 0, 0}},
        {"ColorSample_20240102030405_ff0000ff.jpg", "ColorSample_20240102030405_ff0000ff.jpg", {0, 0, 0, 0}},
        {"", "", {0, 0, 0, 0}},
        {"/d/ColorSample_", "#", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ColorSampleName::Shown shown = ColorSampleName::ShownForPath(c.path);
        EXPECT_EQ(shown.hex, c.hex);
        EXPECT_EQ(shown.color, c.color);
    }
}
