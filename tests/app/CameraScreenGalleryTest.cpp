/*
 * Drives the GIF gallery of the camera screen, from an import, a row tap or an icon tap to the
 * preview, the design layer or the background image. Small GIF files are written straight into the
 * data folder, and the media picker's answer is scripted before the import button is pressed.
 * Results are then read from where they land: the folder, the recorded previews, the background's
 * GIF player or the last dialog. Time has to run between a press and its check, since dialogs and
 * imports need frames to finish.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CameraFeaturesFixture.h"
#include "gifcapture/GifGalleryWindow.h"
#include "camera/LenscoreManager.h"
#include "gif/Lkp.h"
#include "media/CommonPathName.h"
#include "ui/DBlockLayer.h"

namespace {

namespace fs = std::filesystem;

// The smallest whole GIF: one white pixel.
const std::vector<std::uint8_t> kPixelGif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0,
                                             0,   0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3b};

// Makes missing parent folders first, because opening the stream would not create them. The stream
// is a temporary that closes at the end of its statement, so the file is complete when the path is
// returned. A failed write is not reported here.
fs::path Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Matches on the "GIF_" prefix alone, so an unfinished "_Temp" file would count too, while
// "Import_Temp.gif" would not. The folder must exist, or the iterator throws.
std::vector<fs::path> GifsIn(const fs::path& folder) {
    std::vector<fs::path> gifs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("GIF_")) gifs.push_back(entry.path());
    return gifs;
}

// The order within a test is OpenGallery, Pick, then PressImport: the button belongs to the open
// gallery, and the answer has to be waiting when the import asks for it.
class CameraScreenGalleryTest : public CameraFeaturesFixture {
protected:
    fs::path Data() const { return Common::CommonPathName::Instance().GifGalleryDirectory; }
    // An empty message opens the gallery in its ordinary mode, and kBackgroundGalleryMessage makes
    // it choose a background. A failed ASSERT in this helper leaves only the helper, so the test
    // itself goes on.
    void OpenGallery(const std::string& message = "") {
        Manager().ShowGifGallery({}, message);
        host->RunFor(0.5f);
        ASSERT_TRUE(FileBrowser_UI::HasFileBrowser);
    }
    void PressImport() {
        ASSERT_TRUE(Gallery().m_DBtnImportFile->gameObject()->activeSelf());
        Gallery().m_DBtnImportFile->m_Button()->onClick().Invoke();
        AnswerDialogsButLast();
    }
    // The storage permission's tips come first; the import's own message stays for the test.
    void AnswerDialogsButLast() {
        // Only a dialog with the permission title is pressed, and at most one. AnswerDialogs would
        // go on until no dialog was left and so remove the very message a failed import is checked
        // by.
        host->RunFor(0.3f);
        DDialog* dialog = LastDialog();
        if (dialog && TitleOf(dialog) == Locale::t("LABEL_150")) {
            PressDialogButton(Locale::t("LABEL_Ok"));
            host->RunFor(0.6f);
        }
    }
    // An empty optional plays the user who leaves the picker without choosing.
    void Pick(const std::optional<fs::path>& path) { platform::MediaPicker::Instance().ScriptAnswer(path); }
    // Gives an empty string when no background player exists, so a comparison fails plainly
    // instead of reading through a null pointer.
    static std::string BackgroundGifPath() {
        std::shared_ptr<LoopkitPlayer> player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
        return player ? player->loadPath() : std::string();
    }
};

TEST_F(CameraScreenGalleryTest, AScriptedImportBecomesANewGifInTheDataFolderAndOpensInThePreview) {
    OpenScreen();
    OpenGallery();
    // The capital extension is deliberate: the import must accept it, and the copy must still end
    // in ".gif".
    Pick(Write(m_Folder / "picks" / "party.GIF", kPixelGif));
    PressImport();
    host->RunFor(0.5f);
    const auto gifs = GifsIn(Data());
    ASSERT_EQ(gifs.size(), 1u);
    EXPECT_EQ(gifs.front().extension(), ".gif");
    EXPECT_FALSE(fs::exists(Data() / "Import_Temp.gif"));
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser) << "the gallery closes for the preview";
    // Comparing the whole list also catches a preview that was asked for twice.
    ASSERT_EQ(gifScreen.previews, std::vector<std::string>{gifs.front().string() + "|"});
    // Closing the preview brings the gallery back.
    gifScreen.closePreview();
    host->RunFor(0.5f);
    EXPECT_TRUE(FileBrowser_UI::HasFileBrowser);
}

TEST_F(CameraScreenGalleryTest, AFailedImportSaysWhyAndAddsNoGif) {
    OpenScreen();
    // Five of the 35 bytes are dropped from the end. The GIF signature stays in place, so the
    // start of the file alone does not show the damage.
    std::vector<std::uint8_t> cut(kPixelGif.begin(), kPixelGif.end() - 5);
    struct Case {
        const char* what;
        std::optional<fs::path> pick;
        const char* messageKey;
    };
    // The four picks fail at different points. "photo.png" holds the bytes of a whole GIF, so its
    // name is what gets it refused, and "gone.gif" is never written, so the path is good in form
    // but has nothing behind it.
    const Case cases[] = {
        {"nothing picked", std::nullopt, "LABEL_85"},
        {"not a GIF", Write(m_Folder / "picks" / "photo.png", kPixelGif), "LABEL_86"},
        {"cut off", Write(m_Folder / "picks" / "cut.gif", cut), "LABEL_ImportGifDamaged"},
        {"gone before the copy", m_Folder / "picks" / "gone.gif", "LABEL_ImportGifGone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenGallery();
        Pick(c.pick);
        PressImport();
        host->RunFor(0.3f);
        EXPECT_EQ(MessageOf(LastDialog()), Locale::t(c.messageKey));
        EXPECT_TRUE(GifsIn(Data()).empty());
        EXPECT_TRUE(gifScreen.previews.empty());
        // Ends the round from a known state: the message is answered, then the gallery is shown
        // and hidden, so the next case opens it afresh.
        AnswerDialogs();
        Manager().ShowGifGallery();
        Drov::FileBrowserManager::HideBrowser();
        host->RunFor(0.5f);
    }
}

TEST_F(CameraScreenGalleryTest, InBackgroundModeAnImportOrAPickBecomesTheBackground) {
    OpenScreen();
    OpenGallery(AppManager_ColorPicker::kBackgroundGalleryMessage);
    // Background mode shows in the import's target, which is the rig's background image. That is
    // why the finished import goes there and no preview is recorded.
    EXPECT_EQ(Manager()._importGifTargetImage.Get(), Rig().m_BgImage.Get());
    Pick(Write(m_Folder / "picks" / "a.gif", kPixelGif));
    PressImport();
    host->RunFor(0.5f);
    const auto gifs = GifsIn(Data());
    ASSERT_EQ(gifs.size(), 1u);
    EXPECT_EQ(BackgroundGifPath(), gifs.front().string());
    EXPECT_TRUE(gifScreen.previews.empty());

    // Tapping a finished GIF offers only "use" and cancel; a "_Temp" one cannot be used.
    const fs::path unfinished = Write(Data() / "GIF_2024_Temp.gif", kPixelGif);
    struct Case {
        fs::path path;
        bool usable;
    };
    // Both files get the same two buttons and an empty title. They differ in whether the first
    // button can be pressed and whether the message carries the "unfinished" text, and the two
    // must change together.
    for (const Case& c : {Case{gifs.front(), true}, Case{unfinished, false}}) {
        SCOPED_TRACE(c.path.string());
        OpenGallery(AppManager_ColorPicker::kBackgroundGalleryMessage);
        Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, c.path.string());
        host->RunFor(0.3f);
        DDialog* dialog = LastDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TitleOf(dialog), "");
        EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{Locale::t("LABEL_39"), Locale::t("LABEL_Cancel")}));
        EXPECT_EQ(dialog->buttons.front()->m_Button()->interactable(), c.usable);
        EXPECT_EQ(MessageOf(dialog).find(Locale::t("LABEL_87")) != std::string::npos, !c.usable);
        PressDialogButton(Locale::t("LABEL_Cancel"));
        host->RunFor(0.5f);
    }
    // The open icon uses the GIF at once.
    std::shared_ptr<LoopkitPlayer> player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
    ASSERT_NE(player, nullptr);
    // The reset asks for confirmation, so it takes effect only after Yes. The player has to be at
    // None before the icon is pressed, or a state other than None afterwards would prove nothing.
    Manager().ResetBackgroundImage();
    PressDialogButton(Locale::t("LABEL_Yes"));
    host->RunFrames(2);
    ASSERT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::None);
    Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, gifs.front().string(), 0);
    host->RunFor(0.5f);
    // The player is looked up again, since opening the GIF may have put a new one under the same
    // key.
    player = Lkp::Instance().GetPlayer(AppManager_ColorPicker::kBgImageGifPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->loadPath(), gifs.front().string());
    EXPECT_NE(player->State(), LoopkitPlayerComponent::PlayerState::None) << "the GIF plays again";
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser);
}

TEST_F(CameraScreenGalleryTest, TappingAGifShowsItsNameAndSizeAndItsButtonsAct) {
    OpenScreen();
    // 1572864 bytes are 1.5 * 1024 * 1024, shown as "1.50MB". The content is only zeros, so this
    // dialog has to manage with the file's name and size, without reading any frames.
    const fs::path gif = Write(Data() / "GIF_2024-01-02-03-04-05-006.gif", std::vector<std::uint8_t>(1572864, 0));
    OpenGallery();
    Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, gif.string());
    host->RunFor(0.3f);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TitleOf(dialog), "GIF_2024-01-02-03-04-05-006.gif");
    EXPECT_EQ(MessageOf(dialog), Locale::t("LABEL_38") + ": GIF_2024-01-02-03-04-05-006.gif\n" + Locale::t("LABEL_29") + ": 1.50MB");
    EXPECT_EQ(ButtonTitles(dialog),
              (std::vector<std::string>{Locale::t("LABEL_107"), Locale::t("LABEL_39"), Locale::t("LABEL_Cancel")}));
    // A second tap while the dialog shows is ignored.
    Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, gif.string());
    host->RunFrames(2);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DDialog>().size(), 1u);

    // Add: onto the design layer, turned upright, and the gallery stays.
    PressDialogButton(Locale::t("LABEL_107"));
    host->RunFor(0.5f);
    // One child on the layer also shows that the ignored second tap added nothing.
    ASSERT_EQ(Rig().m_ComponentLayerT->childCount(), 1);
    EXPECT_TRUE(Rig().m_ComponentLayerT->GetChild(0)->gameObject()->Name().starts_with("Gif-"));
    EXPECT_FLOAT_EQ(Rig().m_ComponentLayerT->GetChild(0)->localEulerAngles().z, 0);
    EXPECT_TRUE(FileBrowser_UI::HasFileBrowser);

    // Open: the preview, whose closing reopens the gallery.
    Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, gif.string());
    host->RunFor(0.3f);
    PressDialogButton(Locale::t("LABEL_39"));
    host->RunFor(0.5f);
    EXPECT_EQ(gifScreen.previews, std::vector<std::string>{gif.string() + "|"});
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser);
    gifScreen.closePreview();
    host->RunFor(0.5f);
    EXPECT_TRUE(FileBrowser_UI::HasFileBrowser);
}

TEST_F(CameraScreenGalleryTest, AnUnfinishedGifOrABusyScreenRefusesToOpen) {
    OpenScreen();
    const fs::path unfinished = Write(Data() / "GIF_2024_Temp.gif", kPixelGif);
    // This file is complete, so in the last case only the busy flag can be the reason for refusing
    // it.
    const fs::path done = Write(Data() / "GIF_2024.gif", kPixelGif);
    OpenGallery();
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::string message;
    };
    const Case cases[] = {
        {"row of a _Temp file", [&] { Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, unfinished.string()); },
         Locale::t("LABEL_87")},
        {"open icon of a _Temp file", [&] { Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, unfinished.string(), 0); },
         Locale::t("LABEL_87")},
        {"details of a _Temp file", [&] { Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, unfinished.string(), 1); },
         Locale::t("LABEL_87")},
        {"while a GIF is encoded", [&] {
             // The flag is set inside the tap so that the earlier cases run on an idle screen. The
             // loop clears it after each case.
             TouchManager::Instance()->IsGIFProcessing(true);
             Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, done.string());
         }, Locale::t("LABEL_30")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.tap();
        host->RunFor(0.3f);
        // Looks for the text within the message, because the dialog may say more than the reason.
        EXPECT_NE(MessageOf(LastDialog()).find(c.message), std::string::npos) << MessageOf(LastDialog());
        AnswerDialogs();
        TouchManager::Instance()->IsGIFProcessing(false);
    }
    EXPECT_TRUE(gifScreen.previews.empty());
}

TEST_F(CameraScreenGalleryTest, TheDetailsIconReadsTheGifAndItsDialogOffersAddOpenAndCancel) {
    OpenScreen();
    // Unlike a row tap, the details icon reads the file's frames and size in pixels, so this one
    // has to be a real GIF.
    const fs::path gif = Write(Data() / "GIF_2024-01-02-03-04-05-006.gif", kPixelGif);
    OpenGallery();
    Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, gif.string(), 1);
    host->RunFor(1);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TitleOf(dialog), "GIF_2024-01-02-03-04-05-006.gif");
    const std::string message = MessageOf(dialog);
    // rfind with position 0 succeeds only when the message starts with this text. The frame count
    // must be 1, while the FPS figure that follows is left open.
    EXPECT_EQ(message.rfind(Locale::t("LABEL_141") + ": 1\n" + Locale::t("LABEL_50") + " (FPS): ", 0), 0u) << message;
    // 35 bytes divided by 1024 * 1024 round to "0.00MB".
    EXPECT_NE(message.find(Locale::t("LABEL_47") + ": 1 x 1\n" + Locale::t("LABEL_29") + ": 0.00MB"), std::string::npos)
        << message;
    EXPECT_EQ(ButtonTitles(dialog),
              (std::vector<std::string>{Locale::t("LABEL_107"), Locale::t("LABEL_39"), Locale::t("LABEL_Cancel")}));
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<DBlockLayer>().empty()) << "the mask lifted";
    KeepScreenshot("lumora-camera-gif-details.png");
    // Other icons do nothing.
    AnswerDialogs();
    // Icon 0 opens and icon 1 shows the details, so 2 is the first index without an action.
    Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, gif.string(), 2);
    host->RunFor(0.3f);
    EXPECT_EQ(LastDialog(), nullptr);
}

TEST_F(CameraScreenGalleryTest, TheThumbnailOpensTheDeviceGallery) {
    OpenScreen();
    Tap("Btn_LastThumbnail");
    host->RunFrames(2);
    // Has to stop the test when nothing was opened, since back() on an empty list is undefined.
    ASSERT_FALSE(links->Opened().empty());
    EXPECT_NE(links->Opened().back().find("albums"), std::string::npos) << links->Opened().back();
}

}  // namespace

namespace {

// The GIF thumbnail's gallery, as installed at start-up, over the shared gallery window.
TEST_F(CameraScreenGalleryTest, TheThumbnailsGalleryOpensOnItsFolderAndPassesTapsAndImportsOn) {
    OpenScreen();
    GifGalleryWindow* window = GifGalleryWindow::Current();
    ASSERT_NE(window, nullptr);
    const fs::path folder = m_Folder / "thumbnail-gifs";
    std::vector<std::string> taps;
    // The handlers keep references to the local list, so it must outlive their use by the window.
    // They only note what reached them, which lets the test compare content and order in one go.
    GifGalleryWindow::Handlers handlers;
    handlers.onImport = [&] { taps.push_back("import"); };
    handlers.onFileTap = [&](const std::string& path) { taps.push_back("file " + path); };
    handlers.onIconTap = [&](const std::string& path, int icon) { taps.push_back("icon " + path + " " + std::to_string(icon)); };
    window->Show("ThumbnailGifs", folder.string(), DTopCanvas::Instance()->transform(), std::move(handlers));
    host->RunFor(0.5f);
    ASSERT_TRUE(FileBrowser_UI::HasFileBrowser);
    EXPECT_TRUE(fs::is_directory(folder)) << "made on first use";
    EXPECT_EQ(Gallery().m_LenscoreContentType, FileBrowser_UI::LenscoreContentType::Gif);
    // The path names no real file: the window passes taps on without looking at the disk, and
    // leaves the meaning of the icon number to its handler.
    Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, "/x/GIF_a.gif");
    Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, "/x/GIF_a.gif", 1);
    Gallery().m_DBtnImportFile->m_Button()->onClick().Invoke();
    EXPECT_EQ(taps, (std::vector<std::string>{"file /x/GIF_a.gif", "icon /x/GIF_a.gif 1", "import"}));

    // Its import copies the pick into the named folder under a new "GIF_" name.
    Pick(Write(m_Folder / "picks" / "b.gif", kPixelGif));
    std::string result;
    // The folder is given by name, not as a full path. The answer arrives through the callback
    // after the permission dialog and some frames, so result stays empty until then.
    window->ImportGif("ThumbnailImports", [&](const std::string& answer) { result = answer; });
    AnswerDialogsButLast();
    host->RunFor(0.3f);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(fs::path(result).parent_path().filename(), "ThumbnailImports");
    EXPECT_TRUE(fs::path(result).filename().string().starts_with("GIF_")) << result;
    window->Hide();
    host->RunFor(0.5f);
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser);
}

}  // namespace
