/*
 * Drives the camera screen's background choice: a test writes a picture or GIF to a folder,
 * scripts the device picker to answer with it, and runs the host until the screen has reacted. The
 * results are read in three places: the copy in the save directory, the state of the background
 * image and GIF player, and the pixels of the composed screen. The screen has to be open before
 * anything is picked. The messages of one pick are answered before the next, since the checks look
 * at the latest dialog.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CameraFeaturesFixture.h"
#include "camera/LenscoreManager.h"
#include "design/SimpleImageEdit.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/ScreenCompositor.h"
#include "gif/Frame.h"
#include "gif/Lkp.h"
#include "gif/LoopkitEncoder.h"
#include "imaging/files/FilePathName.h"

namespace {

namespace fs = std::filesystem;

// The smallest whole GIF: one white pixel.
const std::vector<std::uint8_t> kPixelGif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0,
                                             0,   0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3b};

// The stream is a temporary, so it is closed and flushed at the end of its statement, before the
// path is handed to a picker that will read the file. An existing file of the same name is
// replaced.
fs::path Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A looping GIF of two frames of one colour, large enough to be seen on the screen.
std::vector<std::uint8_t> SolidGif(int width, int height, engine::Color32 colour) {
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.SetDelay(100);
    encoder.Start();
    Frame frame{width, height, std::vector<engine::Color32>(static_cast<std::size_t>(width * height), colour)};
    // The same frame goes in twice, so the picture has one colour at whatever moment of the loop
    // the screen is read.
    encoder.AddFrame(&frame);
    encoder.AddFrame(&frame);
    encoder.Finish();
    return *encoder.GetMemoryStream();
}

// Compares red, green and blue one by one and leaves alpha out. A difference of 11 still passes
// and 12 fails, so 200 matches 211 but not 212.
bool Near(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

// The bytes are a separate copy, so the texture can be destroyed as soon as it is encoded. The
// pixel checks look for this same 200, 10, 10.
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
        // The answer is queued first because SetBackgroundImage opens the chooser that takes it;
        // std::nullopt stands for a user who picked nothing.
        platform::MediaPicker::Instance().ScriptAnswer(path);
        Manager().SetBackgroundImage("Device");
        host->RunFor(0.3f);
        DDialog* dialog = LastDialog();
        if (dialog && TitleOf(dialog) == Locale::t("LABEL_150")) {
            PressDialogButton(Locale::t("LABEL_Ok"));
            host->RunFor(0.6f);
        }
    }
    // An empty string means that no player is registered under the background's key, which is how
    // a test tells that no GIF was started.
    static std::string BackgroundGifPath() {
        std::shared_ptr<LoopkitPlayer> player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
        return player ? player->loadPath() : std::string();
    }
    // A pixel of the composed screen, counted from its top left corner.
    static engine::Color32 ScreenPixel(int x, int yFromTop) {
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        const auto pixels = screen->Pixels();
        // Pixels are stored from the bottom row up, so the row is counted back from the last one:
        // on a screen 640 high, 200 from the top is row 640 - 1 - 200 = 439.
        const int row = screen->height() - 1 - yFromTop;
        return pixels[static_cast<std::size_t>(row * screen->width() + x)];
    }
    bool PreviewShown() { return Rig().m_Preview->gameObject()->activeSelf(); }
    bool BackgroundShown() { return Rig().m_BgImage->gameObject()->activeSelf(); }
};

TEST_F(CameraScreenBackgroundTest, APickedPictureIsCopiedAsTempAndShownInPlaceOfThePreview) {
    OpenScreen();
    ASSERT_TRUE(PreviewShown());
    PickBackground(Write(m_Folder / "picks" / "Holiday.PNG", Png(540, 960)));
    host->RunFrames(2);
    EXPECT_TRUE(fs::exists(Temp() / "_Temp.png")) << "the extension is kept in lower case";
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(PreviewShown());
    ASSERT_NE(Rig().m_BgImage->sprite(), nullptr);
    EXPECT_EQ(Rig().m_BgImage->rectTransform()->sizeDelta(), (engine::Vector2{540, 960})) << "native size";
    KeepScreenshot("lumora-camera-background-png.png");
    // A third of the reference screen: the middle of the picture.
    for (const auto& [x, y] : {std::pair{120, 200}, std::pair{240, 440}}) {
        const engine::Color32 seen = ScreenPixel(x, y);
        EXPECT_TRUE(Near(seen, {200, 10, 10, 255})) << x << "," << y << ": " << int(seen.r) << " " << int(seen.g);
    }
}

TEST_F(CameraScreenBackgroundTest, APickedGifPlaysOnTheScreenInPlaceOfThePreviewAndIsStillDuringAPhoto) {
    OpenScreen();
    const engine::Color32 green{20, 200, 40, 255};
    // 720 x 1280 of the screen's 1080 x 1920 reference: the middle two thirds of the picture.
    PickBackground(Write(m_Folder / "picks" / "dance.GIF", SolidGif(720, 1280, green)));
    host->RunFor(0.5f);
    EXPECT_EQ(BackgroundGifPath(), (Temp() / "_Temp.gif").string());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(PreviewShown()) << "hidden from the first frame";
    EXPECT_EQ(Rig().m_BgImage->rectTransform()->sizeDelta(), (engine::Vector2{720, 1280})) << "native size";
    KeepScreenshot("lumora-camera-background-gif.png");
    // Inside the picture, clear of the controls along the edges and of the notice in the middle.
    for (const auto& [x, y] : {std::pair{110, 140}, std::pair{250, 140}, std::pair{110, 500}, std::pair{250, 500}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const engine::Color32 seen = ScreenPixel(x, y);
        EXPECT_TRUE(Near(seen, green)) << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
    }

    std::shared_ptr<LoopkitPlayer> player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
    ASSERT_NE(player, nullptr);
    Manager().PauseBackgroundGif();
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::Pause);
    // Playing again before the photo matters: otherwise the pause seen after TakePhoto could be
    // left over from the call above.
    Manager().ResumeBackgroundGif();
    EXPECT_NE(player->State(), LoopkitPlayerComponent::PlayerState::Pause);
    TakePhoto();
    EXPECT_TRUE(Manager().isTakePhoto());
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::Pause) << "still while the photo is previewed";
}

TEST_F(CameraScreenBackgroundTest, APictureAfterAGifClearsItsPlayerAndABadGifLeavesItPlaying) {
    OpenScreen();
    PickBackground(Write(m_Folder / "picks" / "dance.gif", SolidGif(60, 60, {0, 0, 255, 255})));
    host->RunFor(0.5f);
    std::shared_ptr<LoopkitPlayer> player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->State(), LoopkitPlayerComponent::PlayerState::None);

    // A cut GIF, or a bare one past the decoder's size, is refused before it could replace the copy
    // the player reads.
    std::vector<std::uint8_t> cut = SolidGif(60, 60, {255, 0, 0, 255});
    // Dropping six bytes takes the closing trailer and the end of the last frame's data with it,
    // while the header still looks whole.
    cut.resize(cut.size() - 6);
    std::vector<std::uint8_t> huge = kPixelGif;
    // Bytes 6 to 9 of a GIF hold its width and height, 16 bits each, so the header now claims
    // 65535 by 65535 pixels in a file of a few dozen bytes.
    huge[6] = huge[7] = huge[8] = huge[9] = 0xff;
    // Encoded again from the same input as the first pick; comparing it with the copy relies on
    // the encoder giving equal bytes for equal input.
    const std::vector<std::uint8_t> playing = SolidGif(60, 60, {0, 0, 255, 255});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* messageKey;
    };
    for (const Case& c : {Case{"cut off", cut, "LABEL_BackgroundDamaged"}, Case{"too large", huge, "LABEL_BackgroundTooLarge"}}) {
        SCOPED_TRACE(c.what);
        PickBackground(Write(m_Folder / "picks" / "bad.gif", c.bytes));
        EXPECT_EQ(MessageOf(LastDialog()), Locale::t(c.messageKey));
        AnswerDialogs();
        EXPECT_EQ(Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer), player);
        EXPECT_NE(player->State(), LoopkitPlayerComponent::PlayerState::None);
        std::ifstream copy(Temp() / "_Temp.gif", std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(copy), {}), playing) << "the copy is untouched";
    }

    PickBackground(Write(m_Folder / "picks" / "still.png", Png(8, 8)));
    host->RunFrames(2);
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::None) << "the GIF player is cleared";
    ASSERT_NE(Rig().m_BgImage->sprite(), nullptr);
    EXPECT_EQ(Rig().m_BgImage->rectTransform()->sizeDelta(), (engine::Vector2{8, 8}));
    // Gives a player that was still running the time to put its own 60 by 60 picture back.
    host->RunFor(0.5f);
    EXPECT_EQ(Rig().m_BgImage->rectTransform()->sizeDelta(), (engine::Vector2{8, 8})) << "no GIF frame comes back";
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
    // The files are written while the array is built, before the first failing pick; gone.png is
    // never written. The bitmap case holds the bytes of a valid GIF, so it is refused for its
    // extension and not for its content.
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
    // No is tried first, on a background that is still there, so the second round can show that it
    // is Yes that removes it.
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
