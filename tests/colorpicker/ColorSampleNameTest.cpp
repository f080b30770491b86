#include <gtest/gtest.h>

#include "colorpicker/ColorSampleName.h"

TEST(ColorSampleNameTest, NamesCarryTheTimeAndTheMeanColour) {
    EXPECT_EQ(ColorSampleName::Stem(*DateTime::FromParts(2024, 1, 31, 23, 59, 59), {255, 128, 0, 255}),
              "ColorSample_20240131235959_ff8000ff");
    EXPECT_EQ(ColorSampleName::Stem(*DateTime::FromParts(2024, 2, 3, 4, 5, 6), {0, 1, 2, 255}),
              "ColorSample_20240203040506_000102ff");
}

TEST(ColorSampleNameTest, OnlySampleNamesAreRead) {
    const auto read = ColorSampleName::Read("/data/ColorSamples/ColorSample_20240131235959_ff8000ff.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->stamp, "20240131235959");
    EXPECT_EQ(read->color, engine::Color32(255, 128, 0, 255));
    EXPECT_EQ(read->extension, ".png");
    for (const char* name : {"ColorSample_20240131235959_ff8000ff.gif", "ColorSample_2024013123595_ff8000ff.jpg",
                             "ColorSample_20240131235959_FF8000ff.jpg", "ColorSample_20240131235959-ff8000ff.jpg",
                             "ColorSample_2024013123595x_ff8000ff.jpg", "ColorSample_20240131235959_ff8000ff.jpg.tmp",
                             "Sample_20240131235959_ff8000ff.jpg", "ColorSample_20240131235959_ff8000f.jpg", ""})
        EXPECT_FALSE(ColorSampleName::Read(name)) << name;
}
