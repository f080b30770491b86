/*
 * Runs the photo series panel inside the capture scene, from shutter taps through the converter to
 * the finished GIF in the preview list. Shots gather in the panel until Finish hands them to a
 * converter and leaves an empty series, so one series can encode while the next is being shot. The
 * static flags of GifPanel and GifCount follow both at once. Shots and encoding arrive later than
 * the taps that cause them, so the tests wait for counts, cues or previews. A separate table
 * checks the width rule without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GifCaptureScene.h"
#include "foundation/Config.h"

namespace gifcapturetest {
namespace {

class PicToGifPanelTest : public GifCaptureScene {
protected:
    void SetUp() override {
        GifCaptureScene::SetUp();
        Ready();
        // The GIF's height comes from this ratio, so no test may start before it is known.
        ASSERT_TRUE(RunUntil([&] { return rig->camportWrapper->CurrentSaveResolutionRatio.x > 0; }, 5));
        // Stored before MakeHub, so the hub is built with the option already in place.
        DPlayerPref::LumoraGifMainPanelOption(2);
        hub = MakeHub();
        ASSERT_NE(hub, nullptr);
        photos = hub->m_PicToGifPanel.Get();
        Settle();
    }
    // One shutter tap of a series below its size: the count goes up when the shot arrives.
    void Shoot() {
        // Waits for the count to change, so it cannot serve a full series, where the count stays
        // put and the wait would run out.
        const int taken = photos->CurrentPicCount;
        Tap(photos->m_BtnTakePhoto.Get());
        ASSERT_TRUE(RunUntil([&] { return photos->CurrentPicCount != taken; }));
    }
    std::vector<std::filesystem::path> AlbumPhotos(const std::string& extension) const {
        return FilesIn(Album(), extension);
    }

    GifPanel* hub = nullptr;
    PicToGifPanel* photos = nullptr;
};

TEST_F(PicToGifPanelTest, ASixShotSeriesKeepsTheLastFiveAndFinishingStartsAnEmptySeries) {
    photos->m_SliderMaxPics->SetValue(5);
    photos->m_SliderInterval->SetValue(3);
    photos->m_SliderBtnSaveOrigin->SetSelection(PicToGifPanel::kKeepJpg);
    for (int shot = 1; shot <= 5; ++shot) Shoot();
    EXPECT_EQ(cues.back(), "done") << "the fifth of five";
    // Keeps a handle on the oldest shot to see it destroyed when the sixth pushes it out.
    const engine::Ref<engine::RenderTexture> firstShot = photos->Shots().front();
    // A sixth shot leaves the count at 5, so Shoot would wait in vain; the cue tells that it has
    // arrived.
    Tap(photos->m_BtnTakePhoto.Get());
    ASSERT_TRUE(RunUntil([&] { return cues.back() == "hint2"; }));
    EXPECT_EQ(photos->CurrentPicCount, 5);
    EXPECT_EQ(photos->Shots().size(), 5u);
    EXPECT_FALSE(firstShot) << "the oldest shot was dropped and destroyed";
    EXPECT_EQ(photos->m_SliderProgress->GetValue(), 100);
    EXPECT_EQ(photos->m_BtnTakePhoto->title->text(), "5");
    EXPECT_EQ(AlbumPhotos(".jpg").size(), 6u) << "every shot is kept as it is taken, also the dropped one";
    EXPECT_TRUE(GifPanel::IsP2GifPhotoTaking());
    // Counts the series not yet done: 1 here, 2 while this one encodes and the next is shot, 0
    // after the first is finished and the second cancelled.
    EXPECT_EQ(photos->GifCount(), 1);

    Tap(photos->m_BtnFinishPhoto.Get());
    EXPECT_TRUE(GifPanel::IsP2GifEncoding());
    EXPECT_FALSE(GifPanel::IsP2GifPhotoTaking());
    EXPECT_TRUE(photos->Shots().empty()) << "the series went to its converter";
    EXPECT_EQ(photos->m_BtnTakePhoto->title->text(), "00");
    // A shot of the next series, taken before the finished one has encoded its first frame.
    Shoot();
    EXPECT_EQ(photos->Shots().size(), 1u);
    EXPECT_EQ(photos->GifCount(), 2);

    ASSERT_TRUE(Until([&] { return !gifScreen.previews.empty(); }));
    const std::filesystem::path gif = gifScreen.previews[0].path;
    const auto info = Lkp::GetGifInfo(gif.string());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->m_TotalFrame, 5);
    EXPECT_FLOAT_EQ(info->m_DelaySec, 3) << "a 3 s interval: a 15 s GIF of 5 frames";
    EXPECT_EQ(info->m_Width, 320) << "the screen's width, at least 320";
    // 320 x 16 / 9 is 568.9, and the fraction is cut off.
    EXPECT_EQ(info->m_Height, 568) << "320 wide at the 16:9 save ratio";
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / Config::Core::GifThumbnailFolderName / (gif.stem().string() + ".png")));
    EXPECT_EQ(photos->Shots().size(), 1u) << "the new series is untouched by the finished one";
    EXPECT_FALSE(GifPanel::IsP2GifEncoding());
    EXPECT_TRUE(GifPanel::IsP2GifPhotoTaking()) << "the new series is still being shot";

    // Cancel drops the shots without making a GIF of them and touches only the series being shot.
    Tap(photos->m_BtnCancelPhoto.Get());
    EXPECT_FALSE(GifPanel::IsP2GifPhotoTaking());
    EXPECT_TRUE(photos->Shots().empty());
    EXPECT_EQ(photos->GifCount(), 0);
    EXPECT_EQ(photos->CurrentPicCount, 0);
}

TEST_F(PicToGifPanelTest, OneShotWithoutKeepingMakesAOneFrameGif) {
    // With this selection no shot is written to the album, unlike kKeepJpg above.
    photos->m_SliderBtnSaveOrigin->SetSelection(2);
    Shoot();
    Tap(photos->m_BtnFinishPhoto.Get());
    ASSERT_TRUE(Until([&] { return !gifScreen.previews.empty(); }));
    const auto info = Lkp::GetGifInfo(gifScreen.previews[0].path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->m_TotalFrame, 1);
    EXPECT_TRUE(AlbumPhotos("").empty());
    EXPECT_EQ(photos->GifCount(), 0);
}

// The index picks 400, 600 or 800, the screen width caps it, and 320 is the floor. Index 1 on a
// 108 wide screen goes from 600 to 108 to 320. An index outside 0 to 2 gives 0.
TEST(PicToGifWidth, TheSizeFollowsTheScreenWidthWithinItsBounds) {
    struct Case {
        int index, screenWidth, width;
    } cases[] = {{0, 1080, 400}, {1, 1080, 600}, {2, 1080, 800}, {0, 360, 360},
                 {2, 360, 360},  {1, 108, 320},  {3, 1080, 0},   {-1, 1080, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PicToGifPanel::WidthOf(c.index, c.screenWidth), c.width) << c.index << " " << c.screenWidth;
}

}  // namespace
}  // namespace gifcapturetest
