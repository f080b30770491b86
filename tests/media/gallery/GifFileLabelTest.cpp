/*
 * Runs a table of paths through both GifFileLabel functions: one picks the part of the path to
 * show, the other tells whether the file is still unfinished.
 */
#include <gtest/gtest.h>

#include "media/gallery/GifFileLabel.h"

TEST(GifFileLabelTest, TheShownNameStartsAtTheFirstGifNameAndTempMarksAnUnfinishedFile) {
    struct Case {
        const char* path;
        const char* shown;
        bool unfinished;
    };
    // Without a "gif_" in the path nothing is cut off: "/data/holiday.gif" is shown whole, and an
    // empty path stays empty.
    const Case cases[] = {
        {"/data/GIF_2024-01-02-03-04-05.gif", "GIF_2024-01-02-03-04-05.gif", false},
        {"/data/gif_a/GIF_b.gif", "gif_a/GIF_b.gif", false},  // case ignored, the first one wins
        {"/data/GIF_2024_Temp.gif", "GIF_2024_Temp.gif", true},
        // "_Temp" in a folder above the name does not count.
        {"/x_Temp/GIF_done.gif", "GIF_done.gif", false},
        {"/data/holiday.gif", "/data/holiday.gif", false},
        {"GIF_at_start.gif", "GIF_at_start.gif", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GifFileLabel::Shown(c.path), c.shown);
        EXPECT_EQ(GifFileLabel::IsUnfinished(c.path), c.unfinished);
    }
}
