/*
 * Checks that the hub's four static work flags and IsShowing can be read with no scene or hub, and
 * that setting one flag does not change another.
 */
#include <gtest/gtest.h>

#include "gifcapture/GifPanel.h"

// Readers such as the canvas camera switch may ask before any hub exists.
TEST(GifPanelFlags, AllFalseBeforeAnyHubAndEachKeepsItsOwnValue) {
    EXPECT_FALSE(GifPanel::IsShowing);
    EXPECT_FALSE(GifPanel::IsGifRecording());
    EXPECT_FALSE(GifPanel::IsRecorderEncoding());
    EXPECT_FALSE(GifPanel::IsP2GifPhotoTaking());
    EXPECT_FALSE(GifPanel::IsP2GifEncoding());

    // Two of the four are set and two left, so flags sharing storage would show up.
    GifPanel::IsGifRecording(true);
    GifPanel::IsP2GifEncoding(true);
    EXPECT_TRUE(GifPanel::IsGifRecording());
    EXPECT_FALSE(GifPanel::IsRecorderEncoding());
    EXPECT_FALSE(GifPanel::IsP2GifPhotoTaking());
    EXPECT_TRUE(GifPanel::IsP2GifEncoding());
    // Statics last for the whole process; tests run later rely on finding them false.
    GifPanel::IsGifRecording(false);
    GifPanel::IsP2GifEncoding(false);
    EXPECT_FALSE(GifPanel::IsGifRecording());
}
