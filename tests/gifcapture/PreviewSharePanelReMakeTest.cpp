/*
 * Turns a loaded GIF in the preview panel and has it written again as a new file. The question
 * dialog comes first; after Yes the panel locks its buttons, a converter encodes the player's own
 * frames with the turn applied, and the callbacks report start, progress and the saved path. Open
 * hands these callbacks to the panel before Setup, so a test fills actions before opening. The
 * tests cover a full re-make, a refusal while the GIF is still loading, and a failed write that
 * must leave the panel usable.
 */
#include <filesystem>

#include "PreviewFixture.h"
#include "engine/codec/FileBytes.h"
#include "gif/GifTestFile.h"
#include "foundation/DateTime.h"
#include "gif/Lkp.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "ui/DBubbleMessage.h"

namespace {

namespace fs = std::filesystem;

class ReMakeTest : public PreviewFixture {
protected:
    // File names come from this moment, so the converter's file is known beforehand.
    void At(int year, int second) {
        // FromParts gives an optional result that is read without a check, so the parts must form
        // a real date. The clock keeps its own copy because it is called after this method has
        // returned.
        const DateTime time = *DateTime::FromParts(year, 5, 6, 7, 8, second, 0);
        FilePathName::Clock = [time] { return time; };
    }
    void AskAndConfirm() {
        panel->OnButtonReMake();
        host->RunFor(0.3f);
        DDialog* question = LastDialog();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(DialogTitle(question), "LABEL_82");
        EXPECT_EQ(ButtonTitles(question), (std::vector<std::string>{"LABEL_Yes", "LABEL_No"}));
        KeepScreenshot("preview-remake-question.png");
        PressDialogButton("LABEL_Yes");
    }
};

TEST_F(ReMakeTest, ThreeTurnsWriteATurnedGifAndItsThumbnailAndKeepThePlayersFrames) {
    At(2031, 1);
    std::string saved;
    int started = 0;
    std::vector<float> progress;
    // The encode of so small a GIF may end within the frames after Yes, so the buttons are read as
    // the re-make starts.
    bool reMakeUsableAtStart = true, closeUsableAtStart = true;
    actions.m_OnRemakeStart = [&] {
        ++started;
        reMakeUsableAtStart = panel->m_DBtnReMakeGif->m_Button()->interactable();
        closeUsableAtStart = panel->m_DBtnClose->m_Button()->interactable();
    };
    actions.m_OnRemakeProgress = [&](float p) { progress.push_back(p); };
    actions.m_OnRemakeSaved = [&](const std::string& path, const std::function<void()>& close) {
        saved = path;
        EXPECT_TRUE(close);
    };
    Open(gifPath, "", [] {});
    ASSERT_TRUE(RunUntil([&] { return panel->isLoadCompleted(); }));
    // Three quarter turns one way equal one the other way, hence Right below, and 400 x 200
    // becomes 200 x 400. The pause lets each turn finish before the next.
    for (int i = 0; i < 3; ++i) {
        panel->Rotate();
        host->RunFor(0.3f);
    }
    AskAndConfirm();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(reMakeUsableAtStart);
    EXPECT_FALSE(closeUsableAtStart);
    ASSERT_TRUE(RunUntil([&] { return !saved.empty(); }));

    EXPECT_EQ(panel->rastelRotation(), ImageRotator::Rotation::Right);
    EXPECT_EQ(saved, (m_Folder / "GIF_2031-05-06-07-08-01.gif").string());
    // The "_Temp" name is used only while writing; on success nothing may remain under it.
    EXPECT_FALSE(fs::exists(m_Folder / "GIF_2031-05-06-07-08-01_Temp.gif"));
    const auto info = Lkp::GetGifInfo(saved);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_Width, 200);
    EXPECT_EQ(info->m_Height, 400);
    EXPECT_EQ(info->m_TotalFrame, 8);
    const auto thumbnail =
        FilePathName::Instance().LoadImage((m_Folder / "GifThumbnails" / "GIF_2031-05-06-07-08-01.png").string());
    ASSERT_TRUE(thumbnail);
    // The longer side is brought to 180: 200 x 400 times 0.45 gives 90 x 180.
    EXPECT_EQ(thumbnail->width(), 90);
    EXPECT_EQ(thumbnail->height(), 180);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(panel->m_DBtnClose->m_Button()->interactable());

    // The converter and its clear never destroyed the frames the player shows.
    host->RunFrames(3);
    const auto frames = panel->Player()->gifTextures();
    ASSERT_TRUE(frames && !frames->empty());
    for (const auto& frame : *frames) EXPECT_TRUE(frame->GetTexture2D());
    // A GIF's frames fit its palettes again: the new GIF holds the shown frames turned, not a
    // quantised likeness of them.
    const auto bytes = engine::FileBytes::Read(saved);
    ASSERT_TRUE(bytes);
    const auto remade = giftest::Decode(*bytes);
    ASSERT_EQ(remade.frames.size(), frames->size());
    for (std::size_t k = 0; k < frames->size(); ++k) {
        // Turns each shown frame the same way and compares it with the decoded one pixel for
        // pixel, so a wrong direction, order or colour fails.
        const auto turned = ImageRotator::RotateImageToColor32((*frames)[k]->GetTexture2D().Get(), ImageRotator::Rotation::Right);
        EXPECT_TRUE(*remade.frames[k]->GetColors() == turned) << "frame " << k;
    }
    // The converter goes by the temporary name without extension, and must no longer be found once
    // it is done.
    EXPECT_FALSE(LoopkitTexturesToGIF::GetConverter("GIF_2031-05-06-07-08-01_Temp"));
}

TEST_F(ReMakeTest, BeforeTheGifHasLoadedTheReMakeIsRefused) {
    Open(gifPath);
    host->RunFor(0.1f);
    // Guards the point of the test: had the GIF loaded already, the re-make would be allowed and
    // the question shown instead.
    ASSERT_FALSE(panel->isLoadCompleted());
    panel->OnButtonReMake();
    host->RunFor(0.3f);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogTitle(dialog), "LABEL_62");
    EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{"LABEL_Ok"}));
}

TEST_F(ReMakeTest, AFailedReMakeGivesTheButtonsBackEmptiesTheBarAndSaysSo) {
    At(2032, 2);
    // A folder where the file should go: the writer cannot put the GIF there.
    fs::create_directories(m_Folder / "GIF_2032-05-06-07-08-02_Temp.gif");
    bool saved = false;
    actions.m_OnRemakeSaved = [&](const std::string&, const std::function<void()>&) { saved = true; };
    OpenLoaded();
    AskAndConfirm();
    // m_OnRemakeSaved must stay silent on failure, so the button becoming usable again is what
    // marks the end.
    ASSERT_TRUE(RunUntil([&] { return panel->m_DBtnReMakeGif->m_Button()->interactable(); }));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(panel->m_DBtnClose->m_Button()->interactable());
    EXPECT_FLOAT_EQ(panel->m_ImageProgress->fillAmount(), 0.0f);
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<DBubbleMessage>().empty());
}

}  // namespace
