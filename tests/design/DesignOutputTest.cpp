#include <gtest/gtest.h>

#include "design/ToolbarFixture.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PictureCodec.h"
#include "gif/GifTestFile.h"
#include "ui/DBubbleMessage.h"

namespace {

namespace fs = std::filesystem;

class DesignOutputTest : public designtest::ToolbarFixture {
protected:
    void SetUp() override {
        ToolbarFixture::SetUp();
        // The setting manager adds the screen's own ratio a moment after it starts.
        host().RunFor(RecorderSettingManager::kScreenRatioDelay + 0.2f);
        toolbar->m_RecorderSettingManager->CurrentSaveRatioOption(4);  // 1 : 1
        toolbar->m_SliderDuration->SetValue(1);
        toolbar->m_SliderFPS->SetValue(5);
        toolbar->m_StateButtonResolution->SetState(0);
    }
    // A red square being edited: the gizmo's frame and handles lie over it.
    void AddEditedPicture() {
        toolbar->SetImageByPathOrGifUrl(false, WritePicture("red.png", 400, 400, {230, 20, 20, 255}));
        host().RunFrames(3);
        ASSERT_NE(gizmo->m_TargetUIRectT, nullptr);
    }
    void Start(int option) {
        toolbar->ShowOrHideRecorderPanel();
        host().RunFor(0.5f);
        ASSERT_TRUE(toolbar->IsRecorderPanelOpen());
        toolbar->recorderSelectedIndex = option;
        toolbar->OnStartCaptureButtonClick();
    }
    std::vector<fs::path> Files(const fs::path& folder, const std::string& extension) const {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
        return found;
    }
    std::string BubbleText() const {
        for (DBubbleMessage* bubble : scene->top->GetComponentsInChildren<DBubbleMessage>(true))
            if (bubble->label_Message) return bubble->label_Message->GetText();
        return "";
    }
    fs::path GalleryFolder() const { return Common::CommonPathName::Instance().GifGalleryDirectory; }
};

bool IsGizmoBlue(engine::Color32 c) { return c.b > 180 && c.r < 110 && c.g > 90 && c.g < 170; }

// While the GIF records, the gizmo is off and the design canvas is drawn by the recorder camera;
// the GIF lands in the gallery folder under its final name with its thumbnail, shows the design
// without the gizmo, and afterwards everything is as before.
TEST_F(DesignOutputTest, ARecordedDesignIsAGalleryGifWithoutTheGizmoAndWithItsThumbnail) {
    AddEditedPicture();
    Start(0);
    EXPECT_FALSE(gizmo->m_Enable);
    EXPECT_EQ(toolbar->m_Canvas_RecorderTarget->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(toolbar->HasGifRecorderProcess());
    EXPECT_EQ(toolbar->m_BtnAddText->m_Button()->interactable(), false);

    // A second start while the first is still in progress starts nothing.
    toolbar->OnStartCaptureButtonClick();
    host().RunFrames(2);
    EXPECT_EQ(DialogMessage(), "LABEL_19");

    ASSERT_TRUE(RunUntil([&] { return !Files(GalleryFolder(), ".gif").empty(); }, 60));
    host().RunFrames(3);
    const std::vector<fs::path> gifs = Files(GalleryFolder(), ".gif");
    ASSERT_EQ(gifs.size(), 1u);
    const std::string name = gifs[0].stem().string();
    EXPECT_EQ(name.rfind("GIF_", 0), 0u) << name;
    EXPECT_EQ(name.find("_Temp"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(GalleryFolder() / "GifThumbnails" / (name + ".png")));
    EXPECT_NE(BubbleText().find(name + ".gif"), std::string::npos) << BubbleText();
    EXPECT_TRUE(gizmo->m_Enable);
    EXPECT_EQ(toolbar->m_Canvas_RecorderTarget->renderMode(), engine::RenderMode::ScreenSpaceOverlay);

    const auto bytes = engine::FileBytes::Read(gifs[0].string());
    ASSERT_TRUE(bytes);
    const giftest::Decoded gif = giftest::Decode(*bytes);
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_EQ(gif.width, 360);
    EXPECT_EQ(gif.height, 360);
    int red = 0, blue = 0;
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x) {
            const engine::Color32 c = gif.At(0, x, y);
            red += c.r > 180 && c.g < 80 && c.b < 80;
            blue += IsGizmoBlue(c);
        }
    EXPECT_GT(red, gif.width * gif.height / 20) << "the picture is recorded";
    EXPECT_EQ(blue, 0) << "no rotate handle in the GIF";
}

// A gizmo the screen had switched off before the recording stays off after it.
TEST_F(DesignOutputTest, RecordingGivesTheGizmoBackAsItWas) {
    gizmo->m_Enable = false;
    Start(0);
    ASSERT_TRUE(RunUntil([&] { return !Files(GalleryFolder(), ".gif").empty(); }, 60));
    EXPECT_FALSE(gizmo->m_Enable);
}

// A GIF that cannot be moved into the gallery stays under its "_Temp" name, and the user hears
// that it was not saved.
TEST_F(DesignOutputTest, AGifThatCannotReachTheGalleryKeepsItsTempFileAndSaysSo) {
    const fs::path blocker = m_Folder / "not-a-folder";
    std::ofstream(blocker) << "x";
    Common::CommonPathName::Instance().GifGalleryDirectory = (blocker / "GIF Gallery").string();
    Start(0);
    ASSERT_TRUE(RunUntil([&] { return !BubbleText().empty(); }, 60));
    EXPECT_EQ(BubbleText().rfind("LABEL_71", 0), 0u) << BubbleText();
    const std::string kept = BubbleText().substr(BubbleText().rfind('\n') + 1);
    EXPECT_NE(kept.find("_Temp"), std::string::npos) << kept;
    bool found = false;
    for (const auto& entry : fs::recursive_directory_iterator(m_Folder))
        found = found || entry.path().filename() == kept;
    EXPECT_TRUE(found) << kept << " is kept";
}

// A photo of the design is cut to the save ratio and lies in the "Lumora" album.
TEST_F(DesignOutputTest, APhotoLiesInTheAlbumCutToTheSaveRatio) {
    AddEditedPicture();
    Start(1);
    const fs::path album = galleryRoot.Path() / "Lumora";
    ASSERT_TRUE(RunUntil([&] { return !Files(album, ".jpg").empty(); }));
    const auto bytes = engine::FileBytes::Read(Files(album, ".jpg")[0].string());
    ASSERT_TRUE(bytes);
    const engine::Picture picture = engine::PictureCodec::Decode(*bytes);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 1080);
    EXPECT_EQ(BubbleText().rfind("LABEL_43", 0), 0u) << BubbleText();
    EXPECT_EQ(toolbar->m_Canvas_RecorderTarget->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
}

// The screen may end while the design records or encodes.
TEST_F(DesignOutputTest, AToolbarDestroyedWhileRecordingLeavesNothingBehind) {
    AddEditedPicture();
    Start(0);
    host().RunFrames(5);
    engine::Object::Destroy(toolbar->gameObject());
    host().RunFor(2);
    EXPECT_EQ(DesignToolbarGetter::designToolbar.Get(), nullptr);
}

}  // namespace
