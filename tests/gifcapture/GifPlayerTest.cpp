/*
 * Opens the GIF viewer on real files and checks its image sizes, turns, state line and closing.
 * Open loads the viewer under the top canvas and keeps it in a reference that turns false when the
 * viewer is destroyed. Sizes depend on the first decoded frame, so the size tests wait for
 * firstGifFrame before measuring. Share bar requests are noted by the fixture's shareBars, which
 * also holds the close callback the viewer passed on.
 */
#include <filesystem>

#include "CaptureFixture.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/Lkp.h"
#include "gifcapture/player/GifPlayer.h"

namespace {

class GifPlayerTest : public CaptureFixture {
protected:
    GifPlayer* Open(const std::string& path, std::function<void()> onClose = {}) {
        using PrefabLoader = ResourcesManager::PrefabLoader;
        auto* opened = PrefabLoader::Load<GifPlayer>(PrefabLoader::ID::GifPlayer_Prefab, DTopCanvas::Instance()->transform());
        EXPECT_NE(opened, nullptr);
        // The failed EXPECT does not leave the function, so this stops a null viewer from being
        // used below.
        if (!opened) return nullptr;
        PrefabLoader::SetRectTransform(opened->gameObject());
        opened->Setup(path, std::move(onClose));
        // Keep this assignment: the State, ImageSize and BorderSize helpers all read from viewer.
        viewer = opened;
        return opened;
    }
    std::string State() const { return viewer->m_ControlBar->m_LabelGifState->title->text(); }
    engine::Vector2 ImageSize() const { return viewer->m_Image->rectTransform()->sizeDelta(); }
    engine::Vector2 BorderSize() const { return viewer->m_ImageBorder->rectTransform()->sizeDelta(); }
    std::string SquareGif() {
        const std::string path = (m_Folder / "Square.gif").string();
        // Works once per test, as copying onto an existing file throws.
        std::filesystem::copy_file(DemoGifOnce(500, 500), path);
        return path;
    }

    engine::Ref<GifPlayer> viewer;
};

TEST_F(GifPlayerTest, ASquareGifFillsTheCanvasWidthAndTurnsWithoutResizing) {
    Open(SquareGif());
    // Until a frame is decoded its width is not 500, and there is no size to fit.
    ASSERT_TRUE(RunUntil([&] { return viewer->firstGifFrame.width == 500; }));
    host->RunFor(0.4f);
    EXPECT_EQ(ImageSize(), (engine::Vector2{960, 960}));
    // The border is 80 larger than the enlarged image on each axis, but 50 larger at the file's
    // own size further down: 960 to 1040, 500 to 550.
    EXPECT_EQ(BorderSize(), (engine::Vector2{1040, 1040}));
    EXPECT_EQ(shareBars->created, 1);
    KeepScreenshot("viewer-playing.png");
    viewer->Rotate();
    host->RunFor(0.3f);
    // A square has equal sides, so a quarter turn leaves the fitted size as it was.
    EXPECT_EQ(ImageSize(), (engine::Vector2{960, 960}));
    viewer->SwitchImageSize();
    EXPECT_EQ(ImageSize(), (engine::Vector2{500, 500}));
    EXPECT_EQ(BorderSize(), (engine::Vector2{550, 550}));
    viewer->SwitchImageSize();
    EXPECT_EQ(ImageSize(), (engine::Vector2{960, 960}));
}

TEST_F(GifPlayerTest, AWideGifFitsByItsSidesAndSwapsThemWhenTurned) {
    Open(gifPath);  // 400 x 200
    ASSERT_TRUE(RunUntil([&] { return viewer->firstGifFrame.width == 400; }));
    // 400 x 200 is enlarged 2.4 times, until its width is 960.
    EXPECT_EQ(ImageSize(), (engine::Vector2{960, 480}));
    viewer->Rotate();
    host->RunFor(0.3f);
    // The first switch goes to the file's own size and the second back to the largest, which is
    // then worked out for the turned image. The factor is now 3.3: 400 gives 1320 and 200 gives
    // 660.
    viewer->SwitchImageSize();
    viewer->SwitchImageSize();
    // Turned, the image's height lies across the screen: 960 on screen is its height.
    EXPECT_EQ(ImageSize(), (engine::Vector2{1320, 660}));
}

TEST_F(GifPlayerTest, FourTurnsComeBackAndTurnsDuringATurnAreIgnored) {
    Open(gifPath);
    viewer->Rotate();
    // No frame has run since the first call, so that turn is still under way and this one is
    // dropped: the phase is 1, not 2.
    viewer->Rotate();
    EXPECT_EQ(viewer->anglePhase, 1);
    for (int i = 0; i < 3; ++i) {
        // Longer than a turn takes, so each call in the loop counts: 1 goes to 2, then 3, then
        // back to 0.
        host->RunFor(0.3f);
        viewer->Rotate();
    }
    EXPECT_EQ(viewer->anglePhase, 0);
}

TEST_F(GifPlayerTest, TheStateLineShowsLoadingThenPlayingOrPaused) {
    Open(gifPath);
    viewer->OnLoading(0.456f);
    // 45.6 percent is cut down to 45, not rounded up to 46.
    EXPECT_EQ(State(), "LABEL_62 45%");  // no label table: the keys stand for the words
    ASSERT_TRUE(RunUntil([&] { return State() == "LABEL_63"; }));
    viewer->Pause();
    EXPECT_EQ(State(), "LABEL_61");
    EXPECT_EQ(Lkp::iGetPlayer("GifPlayer")->State(), LoopkitPlayerComponent::PlayerState::Pause);
    // Loading may still report progress after a pause; it must not replace the paused text.
    viewer->OnLoading(1);
    EXPECT_EQ(State(), "LABEL_61");
    viewer->Play();
    EXPECT_EQ(State(), "LABEL_63");
}

TEST_F(GifPlayerTest, ASizeSwitchBeforeTheFirstFrameDoesNothing) {
    Open(gifPath);
    viewer->SwitchImageSize();
    // The switch is dropped, not saved for later: the viewer still counts as showing the largest
    // size, and the border is still scaled to nothing.
    EXPECT_TRUE(viewer->isImageMaxSize);
    EXPECT_EQ(viewer->m_ImageBorder->transform()->localScale().x, 0.0f);
}

TEST_F(GifPlayerTest, ClosingHidesTheShareBarClearsThePlayerAndCallsBackOnce) {
    int closed = 0;
    Open(gifPath, [&] { ++closed; });
    ASSERT_TRUE(RunUntil([&] { return viewer->firstGifFrame.width == 400; }));
    viewer->Close();
    // The second call arrives while the viewer is still closing and must not run the callback or
    // hide the bar again.
    viewer->Close();
    host->RunFor(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shareBars->hidden, 1);
    EXPECT_FALSE(viewer);
    // The named player can still be asked for, but it no longer holds a component of the closed
    // viewer.
    EXPECT_EQ(Lkp::iGetPlayer("GifPlayer")->playerComponent(), nullptr);
}

TEST_F(GifPlayerTest, TheShareBarsCloseButtonClosesTheViewer) {
    int closed = 0;
    Open(gifPath, [&] { ++closed; });
    // Calling an empty std::function throws, so the test stops here if no callback was passed.
    ASSERT_TRUE(shareBars->onClose);
    EXPECT_EQ(shareBars->gifPath, gifPath);
    shareBars->onClose();
    host->RunFor(0.5f);
    EXPECT_EQ(closed, 1);
}

}  // namespace
