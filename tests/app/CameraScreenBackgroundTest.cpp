#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CameraFeaturesFixture.h"
#include "camera/LenscoreManager.h"
#include "design/SimpleImageEdit.h"
#include "engine/graphics/Texture2D.h"
#include "gif/Lkp.h"
#include "imaging/files/FilePathName.h"

namespace {

namespace fs = std::filesystem;

// The smallest whole GIF: one white pixel.
const std::vector<std::uint8_t> kPixelGif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0,
                                             0,   0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3b};

fs::path Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<std::uint8_t> Png(int width, int height) {
    engine::Ref<engine::Texture2D> picture = engine::New<engine::Texture2D>(width, height);
    picture->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(width * height), {200, 10, 10, 255}));
    std::vector<std::uint8_t> bytes = picture->EncodeToPNG();
    engine::Object::Destroy(picture.Get());
    return bytes;
}

class CameraScreenBackgroundTest : public CameraFeaturesFixture {
protected:
    fs::path Temp() const { return FilePathName::Instance().GetSaveDirectory(true); }
    // Picks a background from the device with the scripted chooser; the permission's tips are
    // answered, a message of the flow itself stays for the test.
    void PickBackground(const std::optional<fs::path>& path) {
        platform::MediaPicker::Instance().ScriptAnswer(path);
        Manager().SetBackgroundImage("Device");
        host->RunFor(0.3f);
        DDialog* dialog = LastDialog();
        if (dialog && TitleOf(dialog) == Locale::t("LABEL_150")) {
            PressDialogButton(Locale::t("LABEL_Ok"));
            host->RunFor(0.6f);
        }
    }
    static std::string BackgroundGifPath() {
        LoopkitPlayer* player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
        return player ? player->loadPath() : std::string();
    }
    bool PreviewShown() { return Rig().m_Preview->gameObject()->activeSelf(); }
    bool BackgroundShown() { return Rig().m_BgImage->gameObject()->activeSelf(); }
};

TEST_F(CameraScreenBackgroundTest, APickedPictureIsCopiedAsTempAndShownInPlaceOfThePreview) {
    OpenScreen();
    ASSERT_TRUE(PreviewShown());
    PickBackground(Write(m_Folder / "picks" / "Holiday.PNG", Png(12, 7)));
    host->RunFrames(2);
    EXPECT_TRUE(fs::exists(Temp() / "_Temp.png")) << "the extension is kept in lower case";
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(PreviewShown());
    ASSERT_NE(Rig().m_BgImage->sprite(), nullptr);
    EXPECT_EQ(Rig().m_BgImage->rectTransform()->sizeDelta(), (engine::Vector2{12, 7})) << "native size";
}

TEST_F(CameraScreenBackgroundTest, APickedGifPlaysAsTheBackgroundAndIsStillDuringAPhoto) {
    OpenScreen();
    PickBackground(Write(m_Folder / "picks" / "dance.gif", kPixelGif));
    host->RunFor(0.5f);
    EXPECT_EQ(BackgroundGifPath(), (Temp() / "_Temp.gif").string());

    LoopkitPlayer* player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
    ASSERT_NE(player, nullptr);
    Manager().PauseBackgroundGif();
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::Pause);
    Manager().ResumeBackgroundGif();
    EXPECT_NE(player->State(), LoopkitPlayerComponent::PlayerState::Pause);
    TakePhoto();
    EXPECT_TRUE(Manager().isTakePhoto());
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::Pause) << "still while the photo is previewed";
}

TEST_F(CameraScreenBackgroundTest, AFailedPickSaysWhyAndChangesNothing) {
    OpenScreen();
    PickBackground(Write(m_Folder / "picks" / "first.png", Png(6, 6)));
    host->RunFrames(2);
    const engine::Sprite* before = Rig().m_BgImage->sprite();
    std::vector<std::uint8_t> cutPng = Png(6, 6);
    cutPng.resize(cutPng.size() / 2);
    struct Case {
        const char* what;
        std::optional<fs::path> pick;
        const char* messageKey;
    };
    const Case cases[] = {
        {"nothing picked", std::nullopt, "LABEL_85"},
        {"a bitmap", Write(m_Folder / "picks" / "old.bmp", kPixelGif), "LABEL_86"},
        {"gone before the copy", m_Folder / "picks" / "gone.png", "LABEL_BackgroundGone"},
        {"a cut picture", Write(m_Folder / "picks" / "cut.png", cutPng), "LABEL_BackgroundDamaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickBackground(c.pick);
        EXPECT_EQ(MessageOf(LastDialog()), Locale::t(c.messageKey));
        AnswerDialogs();
        EXPECT_EQ(Rig().m_BgImage->sprite(), before);
        EXPECT_TRUE(BackgroundShown());
        EXPECT_TRUE(BackgroundGifPath().empty());
    }
}

TEST_F(CameraScreenBackgroundTest, ResetAsksAndOnYesBringsThePreviewBack) {
    OpenScreen();
    PickBackground(Write(m_Folder / "picks" / "first.png", Png(6, 6)));
    host->RunFrames(2);
    ASSERT_FALSE(PreviewShown());
    Manager().ResetBackgroundImage();
    host->RunFrames(2);
    EXPECT_EQ(MessageOf(LastDialog()), Locale::t("LABEL_88"));
    PressDialogButton(Locale::t("LABEL_No"));
    host->RunFrames(2);
    EXPECT_FALSE(PreviewShown());
    Manager().ResetBackgroundImage();
    host->RunFrames(2);
    PressDialogButton(Locale::t("LABEL_Yes"));
    host->RunFrames(2);
    EXPECT_TRUE(PreviewShown());
}

}  // namespace
