/*
 * Checks how the preview panel looks and behaves from opening to closing: the fitted size,
 * turning, the loading bar, the playback buttons and the callbacks on close. Each test opens the
 * GIF through the fixture and runs the host to let loading and animations proceed, then reads the
 * panel's state. A small separate test covers removing the temporary mark from file names.
 */
#include <filesystem>

#include "PreviewFixture.h"
#include "gif/Lkp.h"
#include "gifcapture/preview/TempFileName.h"

namespace {

TEST_F(PreviewFixture, OpensOnTheFileAndShowsItsInfoFittedToTheArea) {
    int shown = 0;
    actions.m_OnShowPanel = [&] { ++shown; };
    Open(gifPath);
    ASSERT_TRUE(RunUntil([&] { return panel->isLoadCompleted(); }));
    host->RunFor(0.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->Player(), LoopkitManager::Instance().m_GifPlayer);
    // A search limited to position 0 that returns 0 means the text starts with this prefix; the
    // rest, such as the rate, is left open.
    EXPECT_EQ(panel->m_TextGifInfo->text().rfind("400 x 200\nFPS : ", 0), 0u) << panel->m_TextGifInfo->text();
    EXPECT_NE(panel->m_TextGifInfo->text().find("LABEL_141 : 8"), std::string::npos);
    // The 1000 x 1000 area holds the 2:1 GIF at its full width.
    EXPECT_EQ(SizeOf(panel->m_ImageBorder.Get()), (engine::Vector2{1000, 500}));
    // The image takes 96 % of the border in both directions, 960 of 1000 and 480 of 500, so its
    // 2:1 shape is kept.
    EXPECT_EQ(SizeOf(panel->m_Image.Get()), (engine::Vector2{960, 480}));
    EXPECT_GT(panel->fileSize(), 0.0f);
    KeepScreenshot("preview-playing.png");
    panel->m_TextGifInfo->gameObject()->SetActive(true);
    panel->Rotate();
    host->RunFor(0.5f);
    KeepScreenshot("preview-turned.png");
}

// The fit follows the turn: a quarter-turned GIF is fitted with its sides swapped on screen.
TEST_F(PreviewFixture, FittedAndOwnSizesFollowTheTurn) {
    OpenLoaded();
    // The area is changed after loading, so the border still has its old size until the size is
    // switched or the GIF turned.
    panel->m_DiaplayArea->sizeDelta({300, 600});
    struct Case {
        int turns;
        int sizeSwitches;
        engine::Vector2 border;
        bool fitted;
    };
    // Two switches leave the fitted size and come back, so the fit is worked out for the new area.
    // Unturned, a width of 300 gives a height of 150. After one turn the border's 600 runs along
    // the area's height and its 300 along the width. Own size is 400 x 200 plus 16 each way, 8 %
    // of 200.
    const Case cases[] = {
        {0, 2, {300, 150}, true},
        {1, 2, {600, 300}, true},   // f = 0.5 is not above a / b = 0.5
        {0, 1, {416, 216}, false},  // own size plus 8 % of the shorter side
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.turns; ++i) {
            panel->Rotate();
            // A turn has to finish before the next one, which would otherwise be ignored.
            host->RunFor(0.3f);
        }
        for (int i = 0; i < c.sizeSwitches; ++i) panel->SwitchImageSize();
        EXPECT_EQ(SizeOf(panel->m_ImageBorder.Get()), c.border) << c.turns << " turns";
        EXPECT_EQ(panel->isImageMaxSize(), c.fitted);
        // Turns on until the phase wraps to 0, then restores the fitted size, so each row starts
        // from the same state.
        while (panel->anglePhase() != 0) {
            panel->Rotate();
            host->RunFor(0.3f);
        }
        if (!panel->isImageMaxSize()) panel->SwitchImageSize();
    }
}

TEST_F(PreviewFixture, TurnsWrapAfterFourAndATurnWhileTurningIsIgnored) {
    OpenLoaded();
    panel->Rotate();
    panel->Rotate();  // still turning
    // The phase counts when a turn starts, not when it ends, so the ignored call leaves it at 1.
    // Three more turns bring it to 4, which wraps to 0.
    EXPECT_EQ(panel->anglePhase(), 1);
    for (int i = 0; i < 3; ++i) {
        host->RunFor(0.3f);
        panel->Rotate();
    }
    EXPECT_EQ(panel->anglePhase(), 0);
    host->RunFor(0.3f);
    EXPECT_NEAR(panel->m_ImageBorder->transform()->localEulerAngles().z, 0, 0.01f);
}

TEST_F(PreviewFixture, LoadingProgressEmptiesTheBarOneSecondAfterItIsFull) {
    std::vector<float> reported;
    actions.m_PlayerLoadingProgress = [&](float p) { reported.push_back(p); };
    Open(gifPath);
    ASSERT_TRUE(RunUntil([&] { return panel->isLoadCompleted(); }));
    EXPECT_FLOAT_EQ(panel->m_ImageProgress->fillAmount(), 1.0f);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    // 0.8 s is still inside the second; with the next 0.4 s it is 1.2 s and the bar has been
    // emptied.
    host->RunFor(0.8f);
    EXPECT_FLOAT_EQ(panel->m_ImageProgress->fillAmount(), 1.0f);
    host->RunFor(0.4f);
    EXPECT_FLOAT_EQ(panel->m_ImageProgress->fillAmount(), 0.0f);
}

TEST_F(PreviewFixture, PauseAndPlaySwapTheirButtonsAndDirectionTurnsTheButton) {
    OpenLoaded();
    panel->Pause();
    EXPECT_TRUE(panel->m_DBtnPlay->gameObject()->activeSelf());
    EXPECT_FALSE(panel->m_DBtnPause->gameObject()->activeSelf());
    EXPECT_EQ(panel->Player()->State(), LoopkitPlayerComponent::PlayerState::Pause);
    panel->Play();
    EXPECT_FALSE(panel->m_DBtnPlay->gameObject()->activeSelf());
    EXPECT_EQ(panel->Player()->State(), LoopkitPlayerComponent::PlayerState::Playing);
    panel->SwitchPlayDirection();
    EXPECT_TRUE(panel->Player()->isReversed);
    // A half turn can be reported as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(panel->m_DBtnPlayDirection->transform()->localEulerAngles().z), 180, 0.01f);
    panel->SwitchPlayDirection();
    EXPECT_FALSE(panel->Player()->isReversed);
}

TEST_F(PreviewFixture, ClosingWhileLoadingClearsThePlayerAndRunsBothCallbacksOnce) {
    int closed = 0, closedPanel = 0;
    actions.m_OnClosePanel = [&] { ++closedPanel; };
    Open(gifPath, "", [&] { ++closed; });
    host->RunFor(0.45f);  // scaled in, the bar rising: playback has just been asked for
    panel->Close();
    // The second call arrives while the panel is already closing and must not run the callbacks
    // again.
    panel->Close();
    host->RunFor(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closedPanel, 1);
    // The reference tests false once the panel object has been destroyed.
    EXPECT_FALSE(panel);
    EXPECT_EQ(LoopkitManager::Instance().m_GifPlayer, nullptr);
    EXPECT_FALSE(DDialogManager::LockFramerate());
}

TEST(TempFileName, OnlyTheEndOfTheBaseNameLosesTheMark) {
    // The mark goes only when it stands directly before the extension. In a folder name or in the
    // middle of the base name it stays, and a base name made of the mark alone leaves just the
    // extension.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/GIF_1_Temp.gif", "/data/GIF_1.gif"},
        {"/data_Temp/GIF_1.gif", "/data_Temp/GIF_1.gif"},
        {"/data_Temp/GIF_2_Temp.gif", "/data_Temp/GIF_2.gif"},
        {"/data/GIF_Temp_3.gif", "/data/GIF_Temp_3.gif"},
        {"/data/_Temp.gif", "/data/.gif"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(TempFileName::WithoutTempSuffix(path), expected) << path;
}

}  // namespace
