/*
 * Checks the two path rules of a saved GIF: the final path is the temporary one without the
 * "_Temp" right before its extension, and the thumbnail is a PNG of the same stem in a
 * GifThumbnails folder beside it.
 */
#include <gtest/gtest.h>

#include "gifcapture/GifSavedFile.h"

namespace {

TEST(GifSavedFile, TheUnfinishedMarkIsTakenOnlyOffTheEndOfTheBaseName) {
    struct Case {
        const char* temp;
        const char* final;
    } cases[] = {
        {"/data/GIF_2024-05-01-10-20-30_Temp.gif", "/data/GIF_2024-05-01-10-20-30.gif"},
        {"/data/My_Temp/GIF_1_Temp.gif", "/data/My_Temp/GIF_1.gif"},
        {"/data/GIF_Temp_2_Temp.gif", "/data/GIF_Temp_2.gif"},
        {"/data/My_Temp/GIF_1.gif", "/data/My_Temp/GIF_1.gif"},
        {"/data/_Temp.gif", "/data/.gif"},
    };
    for (const Case& c : cases) EXPECT_EQ(GifSavedFile::FinalPath(c.temp), c.final) << c.temp;
    EXPECT_EQ(GifSavedFile::ThumbnailPath("/data/GIF_1.gif"), "/data/GifThumbnails/GIF_1.png");
}

}  // namespace
