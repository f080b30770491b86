#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include "engine/graphics/Texture2D.h"
#include "foundation/Locale.h"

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
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].extension(), ".jpg");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailFile()));
    EXPECT_FALSE(Manager().isTakePhoto()) << "save and close ends the preview";
    EXPECT_TRUE(Manager().majorUIContainer->activeSelf());

    host->LoadScene(CameraScreen::kSceneName);
    host->RunFrames(2);
    engine::Sprite* shown = Manager().img_LastSavedPhotoThumbnail->sprite();
    ASSERT_NE(shown, nullptr) << "the thumbnail is read back from its file";
    EXPECT_EQ(std::max(shown->texture()->width(), shown->texture()->height()), 100);
}

}  // namespace
