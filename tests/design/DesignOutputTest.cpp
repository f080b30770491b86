#include <gtest/gtest.h>

#include "design/ToolbarFixture.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PictureCodec.h"
#include "gif/GifTestFile.h"
#include "engine/ui/UiTestScene.h"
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
    // Records the design and waits until its GIF lies in the gallery; returns its path.
    fs::path RecordIntoGallery() {
        Start(0);
        if (!RunUntil([&] { return !Files(GalleryFolder(), ".gif").empty(); }, 60)) return {};
        host().RunFrames(3);
        return Files(GalleryFolder(), ".gif").front();
    }
    static void ExpectRedPictureWithoutGizmo(const fs::path& gifPath);
};

bool IsGizmoBlue(engine::Color32 c) { return c.b > 180 && c.r < 110 && c.g > 90 && c.g < 170; }

// The GIF is 360 square; its first frame shows the red picture and none of the gizmo's blue.
void DesignOutputTest::ExpectRedPictureWithoutGizmo(const fs::path& gifPath) {
    const auto bytes = engine::FileBytes::Read(gifPath.string());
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
    ExpectRedPictureWithoutGizmo(gifs[0]);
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

// As on the camera screen: the toolbar lies in a container of a canvas nested in the screen's
// canvas, so its design canvas is nested too and follows the screen canvas's overlay drawing.
class NestedDesignOutputTest : public DesignOutputTest {
protected:
    void MakeToolbar() override {
        screenCanvas = uitest::Stretch(uitest::MakeRect("MainUICanvas", nullptr, {}));
        screenCanvas->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* nested = uitest::Stretch(uitest::MakeRect("ComponentCanvas", screenCanvas, {}));
        nested->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* container = uitest::Stretch(uitest::MakeRect("ComponentContainer", nested, {}));
        DesignToolbarGetter::iSetupDesignToolbar(container, {}, ResourcesManager::PrefabLoader::ID::DesignToolbar_Prefab);
        DesignToolbarGetter::iShowDesignToolbar(false);
    }
    engine::RectTransform* screenCanvas = nullptr;
};

TEST_F(NestedDesignOutputTest, ANestedDesignRecordsItsItemsWithoutTheGizmoAndGoesBackInPlace) {
    engine::Transform* designHome = toolbar->m_Canvas_RecorderTarget->transform()->parent();
    const int designPlace = toolbar->m_Canvas_RecorderTarget->transform()->GetSiblingIndex();
    ASSERT_FALSE(toolbar->m_Canvas_RecorderTarget->isRootCanvas());
    AddEditedPicture();
    const engine::Vector2 picture = designtest::DesignScene::Centre(gizmo->m_TargetUIRectT.Get());

    const fs::path gif = RecordIntoGallery();
    ASSERT_FALSE(gif.empty()) << "no GIF reached the gallery";
    ExpectRedPictureWithoutGizmo(gif);

    // Back under its parent at its place, stretched over it and drawn on the screen again.
    engine::Canvas* design = toolbar->m_Canvas_RecorderTarget.Get();
    EXPECT_EQ(design->transform()->parent(), designHome);
    EXPECT_EQ(design->transform()->GetSiblingIndex(), designPlace);
    EXPECT_FALSE(design->isRootCanvas());
    EXPECT_EQ(design->rectTransform()->rect().size(), screenCanvas->rect().size());
    host().RunFrames(1);
    const engine::Color32 shown = scene->Pixel(static_cast<int>(picture.x), static_cast<int>(picture.y));
    EXPECT_TRUE(shown.r > 180 && shown.g < 80 && shown.b < 80)
        << "the picture shows on the screen again: " << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
}

TEST_F(NestedDesignOutputTest, ANestedDesignPhotoShowsItsItems) {
    AddEditedPicture();
    Start(1);
    const fs::path album = galleryRoot.Path() / "Lumora";
    ASSERT_TRUE(RunUntil([&] { return !Files(album, ".jpg").empty(); }));
    const auto bytes = engine::FileBytes::Read(Files(album, ".jpg")[0].string());
    ASSERT_TRUE(bytes);
    const engine::Picture photo = engine::PictureCodec::Decode(*bytes);
    ASSERT_FALSE(photo.Empty());
    const engine::Color32 middle = photo.pixels[static_cast<std::size_t>(photo.height / 2) * photo.width + photo.width / 2];
    EXPECT_TRUE(middle.r > 180 && middle.g < 80 && middle.b < 80)
        << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
    EXPECT_FALSE(toolbar->m_Canvas_RecorderTarget->isRootCanvas());
}

// The lifted design canvas is no longer the toolbar's child; it must not outlive the toolbar.
TEST_F(NestedDesignOutputTest, AToolbarDestroyedWhileRecordingTakesItsDesignCanvasAlong) {
    AddEditedPicture();
    Start(0);
    host().RunFrames(5);
    engine::Object::Destroy(toolbar->gameObject());
    host().RunFor(2);
    EXPECT_EQ(engine::GameObject::Find("Canvas_RecorderTarget"), nullptr);
}

}  // namespace
