/*
 * Taps the camera screen's buttons by name and checks what becomes of a photo: the file in the
 * album, the thumbnail, the preview's state and the answers given to the user. The tests open the
 * screen first and take a photo before they save or edit, because those buttons act on the photo
 * on show. Time advances through runs of the host, so a check after a wait depends on the waits
 * before it.
 */
#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include <fstream>

#include "camera/LenscoreManager.h"
#include "design/SimpleImageEdit.h"
#include "engine/graphics/Texture2D.h"
#include "foundation/Locale.h"
#include "ui/DDialogManager.h"

namespace {

using CameraScreenPhotoTest = CameraScreenFixture;

TEST_F(CameraScreenPhotoTest, TheShutterThenSaveWritesAJpgAndTheThumbnailComesBackAfterARestart) {
    OpenCameraScreen();
    EXPECT_EQ(Named("Btn_TakePhoto")->layer(), 5);
    TakePhoto();
    ASSERT_TRUE(Manager().IsPhotoPreview());
    EXPECT_FALSE(Manager().majorUIContainer->activeSelf()) << "the preview hides the camera controls";
    EXPECT_TRUE(Manager().m_EditBarGO->activeSelf());
    KeepScreenshot("lumora-camera-preview.png");
    Tap("Btn_SavePhoto");
    host->RunFor(0.5f);
    const auto photos = AlbumPhotos();
    // An assertion that stops the test, because the next line reads the first entry and an empty
    // list has none.
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].extension(), ".jpg");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailFile()));
    EXPECT_FALSE(Manager().isTakePhoto()) << "save and close ends the preview";
    EXPECT_TRUE(Manager().majorUIContainer->activeSelf());

    // The restart is a fresh load of the scene within the same process. The manager is then asked
    // for again, so that the sprite checked belongs to the newly loaded screen.
    host->LoadScene(CameraScreen::kSceneName);
    host->RunFrames(2);
    engine::Sprite* shown = Manager().img_LastSavedPhotoThumbnail->sprite();
    ASSERT_NE(shown, nullptr) << "the thumbnail is read back from its file";
    // The longer side is measured, so the check holds for either orientation: 100 by 75 and 75 by
    // 100 would both pass.
    EXPECT_EQ(std::max(shown->texture()->width(), shown->texture()->height()), 100);
}

}  // namespace

namespace {

// The preview's edit button opens the image editor on the photo. Its sliders turn and scale the
// photo on show, and OK closes it and gives the edit bar back; the photo keeps its turn and scale.
TEST_F(CameraScreenPhotoTest, TheEditButtonOpensTheImageEditorOnThePhoto) {
    OpenCameraScreen();
    TakePhoto();
    ASSERT_TRUE(Manager().IsPhotoPreview());
    Tap("Btn_EditPhoto");
    SimpleImageEdit* editor = Manager().simImageEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Manager().isEditPhoto);
    // This one image is kept for the whole test. The editor must target this very object, and the
    // later checks of turn and scale read it directly, so an edit made to some other image would
    // fail them.
    engine::RawImage* preview = Manager().lenscoreManager()->m_Preview.Get();
    EXPECT_EQ(editor->m_TargetRawImage.Get(), preview);
    EXPECT_TRUE(Manager().m_EditBarBlock->activeSelf()) << "the edit bar waits while the editor is open";
    EXPECT_TRUE(DDialogManager::HasDialogGO()) << "the editor counts as an open panel";

    // The first slider is in degrees and the second in percent: 30 gives a z angle of 30, and 150
    // gives a scale of 150 / 100 = 1.5. Two frames run before the transform is read.
    editor->slider_Rotate->value(30);
    editor->slider_Scale->value(150);
    host->RunFrames(2);
    EXPECT_NEAR(preview->transform()->localEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(preview->transform()->localScale().x, 1.5f, 1e-5f);
    KeepScreenshot("lumora-camera-edit-photo.png");

    Tap("Button_OK");
    EXPECT_FALSE(editor->gameObject()->activeSelf());
    EXPECT_FALSE(Manager().isEditPhoto);
    EXPECT_FALSE(Manager().m_EditBarBlock->activeSelf());
    EXPECT_FALSE(DDialogManager::HasDialogGO());
    EXPECT_TRUE(Manager().IsPhotoPreview()) << "the photo is still on show, to be saved";
    // Read once more after OK, since closing the editor must not put the photo back to its
    // unturned state.
    EXPECT_NEAR(preview->transform()->localEulerAngles().z, 30, 1e-3f);
}

TEST_F(CameraScreenPhotoTest, ATimerOfThreeCountsDownWithTicksThenTakesThePhoto) {
    OpenCameraScreen();
    Tap("Btn_Timer");
    PickListItem(3);
    EXPECT_EQ(Named("Btn_Timer")->GetComponentInChildren<engine::Text>()->text(), "3 S");
    host->RunFrames(2);
    Tap("Btn_TakePhoto");
    AnswerDialogs();  // the storage permission's tips; the countdown starts with the answer
    ASSERT_TRUE(Manager().isCountingDown());
    EXPECT_EQ(TextOf(Manager().text_TimerValue), "3");
    KeepScreenshot("lumora-camera-countdown.png");
    // Cleared once the countdown already shows 3, so the counts below cover the changes to 2, 1
    // and 0 and nothing that played earlier.
    sounds.clear();
    // Seconds after the countdown's start: 2 at 0.5 s, 1 at 1.5 s, 0 at 2.5 s.
    host->RunFor(0.55f);
    // The extra 0.05 s places each reading just after a change: the three runs end at 0.55, 1.55
    // and 2.55 s, which leaves room for a frame that comes slightly late.
    EXPECT_EQ(TextOf(Manager().text_TimerValue), "2");
    host->RunFor(1.0f);
    EXPECT_EQ(TextOf(Manager().text_TimerValue), "1");
    // Two changes have happened since the sounds were cleared, to 2 and to 1, and each gave one
    // tick. Reaching 0 is marked by the other sound, checked below.
    EXPECT_EQ(Played("hint2"), 2);
    host->RunFor(1.0f);
    EXPECT_EQ(TextOf(Manager().text_TimerValue), "0");
    EXPECT_EQ(Played("done"), 1);
    EXPECT_FALSE(Manager().IsPhotoPreview()) << "the last second still counts down";
    // The same tap would end the countdown while seconds remain, as the next test shows. At 0 it
    // must change nothing, so that the photo is still taken.
    Tap("Btn_TakePhoto");
    EXPECT_TRUE(Manager().isCountingDown()) << "a tap in the final second is ignored";
    // This run ends at 2.55 + 1.2 = 3.75 s, past the 3.5 s at which the photo is due. The edit bar
    // is up by then; the end of the countdown and the preview are checked only after the next run,
    // at 4.95 s.
    host->RunFor(1.2f);
    EXPECT_TRUE(Manager().m_EditBarGO->activeSelf()) << "the photo is taken a second after 0";
    host->RunFor(1.2f);
    EXPECT_FALSE(Manager().isCountingDown());
    EXPECT_TRUE(Manager().IsPhotoPreview());
    EXPECT_FALSE(Manager().text_TimerValue->gameObject()->activeSelf());
    Tap("Btn_SavePhoto");
    host->RunFor(0.5f);
    EXPECT_EQ(AlbumPhotos().size(), 1u);
}

// The timer is picked once and serves both passes. The second pass needs the first to have left no
// countdown, preview or dialog behind, because the screen is not reopened between them.
TEST_F(CameraScreenPhotoTest, ACountdownEndsWithoutAPhotoOnASecondTapOrADialog) {
    OpenCameraScreen();
    Tap("Btn_Timer");
    PickListItem(3);
    host->RunFrames(2);
    for (const bool byDialog : {false, true}) {
        SCOPED_TRACE(byDialog ? "a dialog opens" : "the shutter again");
        Tap("Btn_TakePhoto");
        AnswerDialogs();
        ASSERT_TRUE(Manager().isCountingDown());
        // At 0.6 s the first change, due at 0.5 s, has passed, so the countdown is interrupted
        // while running and not at its very start.
        host->RunFor(0.6f);
        if (byDialog) {
            // The dialog is created directly, without any button of the camera screen, so the
            // countdown has to notice by itself that one is open.
            DDialog* dialog = DDialog::Create(DTopCanvas::Instance()->transform());
            dialog->Setup("", "?");
            dialog->AddButton("OK");
            dialog->Show();
        } else {
            Tap("Btn_TakePhoto");
        }
        host->RunFor(0.2f);
        // Checked while the dialog is still open in the second pass. Answering it first could not
        // tell whether its opening or its closing ended the countdown.
        EXPECT_FALSE(Manager().isCountingDown());
        EXPECT_FALSE(Manager().isTakePhoto());
        AnswerDialogs();
        // The pass now reaches at least 0.6 + 0.2 + 4 = 4.8 s after the countdown began, well past
        // the 3.5 s at which a surviving one would have taken the photo.
        host->RunFor(4);
        EXPECT_FALSE(Manager().IsPhotoPreview());
    }
}

TEST_F(CameraScreenPhotoTest, KeepPreviewSavesAnswerWithAToastThenADialogAndTwoSavesWithinTwoSecondsAreOne) {
    OpenCameraScreen();
    TakePhoto();
    const std::string saved = Locale::t("LABEL_43");
    Tap("Btn_SavePhotoKeep");
    // Tapped with no run in between, so it falls within 2 s of the first save and must add neither
    // a file nor a second toast.
    Tap("Btn_SavePhotoKeep");
    host->RunFor(0.3f);
    EXPECT_EQ(AlbumPhotos().size(), 1u) << "the second save came within 2 s";
    EXPECT_EQ(Bubbles(saved), 1);
    EXPECT_TRUE(Manager().IsPhotoPreview()) << "the preview stays";
    // With the 0.3 s above, about 2.3 s separate this save from the first, so it counts as a new
    // one.
    host->RunFor(2);
    Tap("Btn_SavePhotoKeep");
    host->RunFor(0.3f);
    ASSERT_NE(LastDialog(), nullptr) << "every second keep-preview save answers with a dialog";
    EXPECT_EQ(LastDialog()->labelMessage->GetText(true), saved);
    // The dialog puts the counter back to 0, so toast and dialog take turns. The save after it
    // brings the counter to 1 again.
    EXPECT_EQ(Manager()._samePhotoSaveCounter, 0);
    AnswerDialogs();
    host->RunFor(2);
    Tap("Btn_SavePhotoKeep");
    host->RunFor(0.3f);
    EXPECT_EQ(Manager()._samePhotoSaveCounter, 1);
    // Four taps, three files: the one dropped is the second tap of the opening pair.
    EXPECT_EQ(AlbumPhotos().size(), 3u);
}

TEST_F(CameraScreenPhotoTest, ASaveThatWritesNoFileGetsNoSavedAnswer) {
    OpenCameraScreen();
    TakePhoto();
    ASSERT_TRUE(Manager().IsPhotoPreview());
    // The album lies under a file: nothing can be written there.
    const std::filesystem::path blocked = m_Folder / "blocked";
    { std::ofstream(blocked) << "x"; }
    ::setenv("LUMORA_GALLERY_DIR", (blocked / "albums").c_str(), 1);
    // The album path was changed only after the photo was taken, so the save is the step that
    // fails. What normally follows a save must then stay away: the thumbnail, the toast and the
    // count. The preview remains, so the photo is not lost with the failed save.
    Tap("Btn_SavePhotoKeep");
    host->RunFor(0.5f);
    EXPECT_FALSE(std::filesystem::exists(ThumbnailFile()));
    EXPECT_EQ(Manager().img_LastSavedPhotoThumbnail->sprite(), nullptr);
    EXPECT_EQ(Bubbles(Locale::t("LABEL_43")), 0);
    EXPECT_EQ(Manager()._samePhotoSaveCounter, 0);
    EXPECT_TRUE(Manager().IsPhotoPreview());
}

TEST_F(CameraScreenPhotoTest, TheShutterDoesNothingWithoutStoragePermissionOrDuringThePreview) {
    // The refusal is set before the screen opens, so the shutter's request for storage meets it.
    platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage,
                                                      platform::PermissionStatus::Denied);
    OpenCameraScreen();
    Tap("Btn_TakePhoto");
    AnswerDialogs();
    host->RunFor(0.5f);
    EXPECT_FALSE(Manager().isTakePhoto());
    platform::PermissionPolicy::Instance().Reset();
    // The scene is loaded directly this time, so the cover has to be passed by hand before a photo
    // can be taken.
    host->LoadScene(CameraScreen::kSceneName);
    host->RunFrames(2);
    PassCover();
    TakePhoto();
    ASSERT_TRUE(Manager().IsPhotoPreview());
    Tap("Btn_TakePhoto");
    AnswerDialogs();
    EXPECT_TRUE(Manager().IsPhotoPreview()) << "the shutter is ignored while the photo shows";
    EXPECT_TRUE(Manager().m_EditBarGO->activeSelf());
}

}  // namespace
