/*
 * Drives LastImageThumbnail with recording doubles for the gallery window and the design toolbar,
 * on files in the fixture's own folder. The fixture installs the gallery double, points the shared
 * path table at the folder and builds a button with border and picture. Tests call the component
 * directly, or open the gallery and fire the handlers it was given, following a GIF from the
 * gallery into the preview panel and back. Dialogs, loading and releases need engine time, so
 * those checks come after the host has run frames or RunUntil has seen its condition.
 */
#include <filesystem>
#include <fstream>

#include "PreviewFixture.h"
#include "foundation/DateTime.h"
#include "gifcapture/GifGalleryWindow.h"
#include "gifcapture/thumbnail/LastImageThumbnail.h"
#include "media/CommonPathName.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/templates/TemplateParts.h"

namespace {

namespace fs = std::filesystem;

// Shows nothing: it counts the calls and keeps the handlers it is given, so a test plays the user
// by calling them.
class GalleryStandIn : public GifGalleryWindow {
public:
    int shown = 0, hidden = 0;
    std::string folder;
    Handlers handlers;
    // Kept instead of being called, so the test decides when an import ends and with which result.
    std::function<void(const std::string&)> pendingImport;
    void Show(const std::string& galleryName, const std::string& showFolder, engine::Transform*, Handlers given) override {
        EXPECT_EQ(galleryName, "GifLibraryGallery_Thumbnail");
        ++shown;
        folder = showFolder;
        handlers = std::move(given);
    }
    void Hide() override { ++hidden; }
    void ImportGif(const std::string& subFolder, std::function<void(const std::string&)> onResult) override {
        EXPECT_EQ(subFolder, "GIF Gallery");
        pendingImport = std::move(onResult);
    }
};

class DesignStandIn : public GifDesignItems {
public:
    std::vector<std::string> added;
    void AddGifToOnScreenItemLayer(const std::string& path, engine::Vector2 position, engine::Vector3 rotation) override {
        // A GIF added from the gallery must arrive unmoved and unturned, so only its path is worth
        // recording.
        EXPECT_EQ(position, (engine::Vector2{0, 0}));
        EXPECT_EQ(rotation, (engine::Vector3{0, 0, 0}));
        added.push_back(path);
    }
};

class ThumbnailTest : public PreviewFixture {
protected:
    // The base runs first because the lines below use m_Folder and the top canvas.
    void SetUp() override {
        PreviewFixture::SetUp();
        GifGalleryWindow::Install(galleryWindow);
        Common::CommonPathName::Instance().GifGalleryDirectory = (m_Folder / "GIF Gallery").string();
        engine::RectTransform* button = TemplateParts::Child(DTopCanvas::Instance()->transform(), "Thumb", {120, 120});
        thumbnail = button->gameObject()->AddComponent<LastImageThumbnail>();
        thumbnail->m_DesignToolbar = design;
        thumbnail->m_ThumbnailBorder = TemplateParts::Child(button, "Border")->gameObject()->AddComponent<engine::Image>();
        thumbnail->m_ThumbnailImage = TemplateParts::Child(button, "Picture")->gameObject()->AddComponent<engine::Image>();
    }
    // The installed window and the gallery directory are shared by the whole process, so both are
    // undone here, or the next test would start with them.
    void TearDown() override {
        GifGalleryWindow::Install(nullptr);
        Common::CommonPathName::Instance().GifGalleryDirectory.clear();
        PreviewFixture::TearDown();
    }
    engine::Vector2 PictureSize() const { return thumbnail->m_ThumbnailImage->rectTransform()->sizeDelta(); }
    engine::Vector2 BorderSize() const { return thumbnail->m_ThumbnailBorder->rectTransform()->sizeDelta(); }
    bool PictureShown() const { return thumbnail->m_ThumbnailImage->gameObject()->activeSelf(); }
    bool BorderShown() const { return thumbnail->m_ThumbnailBorder->gameObject()->activeSelf(); }
    // Puts a copy of the demo GIF into the gallery folder and returns its path. copy_file does not
    // overwrite without being told to and throws when the target exists, so a test can use a name
    // only once.
    std::string GalleryGif(const std::string& name) {
        const fs::path path = m_Folder / "GIF Gallery" / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(gifPath, path);
        return path.string();
    }

    std::shared_ptr<GalleryStandIn> galleryWindow = std::make_shared<GalleryStandIn>();
    std::shared_ptr<DesignStandIn> design = std::make_shared<DesignStandIn>();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<LastImageThumbnail> thumbnail;
};

TEST_F(ThumbnailTest, APhotoThumbnailIsShownInItsBorderAndCachedAsAJpg) {
    engine::Ref<engine::Texture2D> photo = engine::New<engine::Texture2D>(1000, 500);
    // The longer side is brought to 100 and the other follows: 1000 x 500 times 0.1 gives 100 x
    // 50. The border is 2 wider on each side, hence 104 x 54.
    thumbnail->SetThumbnail(photo.Get(), 100, true, false);
    EXPECT_TRUE(photo);  // released only at the end of the frame
    host->RunFrames(1);
    EXPECT_FALSE(photo);
    EXPECT_EQ(PictureSize(), (engine::Vector2{100, 50}));
    EXPECT_EQ(BorderSize(), (engine::Vector2{104, 54}));
    // The cached file holds the picture at its shown size, not the 1000 x 500 original.
    const auto cached = FilePathName::Instance().LoadImage((m_Folder / "LastSavedPhoto" / "LastSavedPhoto.jpg").string());
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->width(), 100);
    EXPECT_EQ(cached->height(), 50);
    host->RunFor(1.0f);
    EXPECT_EQ(thumbnail->m_ThumbnailImage->transform()->localScale(), engine::Vector3::one());
    KeepScreenshot("thumbnail-photo.png");

    // Loading it back shows it as it is.
    thumbnail->LoadLastThumbnail(false);
    EXPECT_TRUE(PictureShown());
    EXPECT_EQ(PictureSize(), (engine::Vector2{100, 50}));
}

TEST_F(ThumbnailTest, TheNewestGifThumbnailShowsAtAHundredAndAnEmptyFolderHidesThePicture) {
    fs::create_directories(m_Folder / "GIF Gallery" / "GifThumbnails");
    // With no thumbnail to show, the argument decides about the border alone: false hides it too,
    // true leaves the empty border standing.
    thumbnail->LoadLastGifThumbail(false);
    EXPECT_FALSE(PictureShown());
    EXPECT_FALSE(BorderShown());
    thumbnail->LoadLastGifThumbail(true);
    EXPECT_FALSE(PictureShown());
    EXPECT_TRUE(BorderShown());

    // The two shapes tell which file was taken: 180 x 90 shown at a hundred is 100 x 50, while 180
    // x 180 would be 100 x 100.
    engine::Ref<engine::Texture2D> older = engine::New<engine::Texture2D>(180, 180);
    engine::Ref<engine::Texture2D> newer = engine::New<engine::Texture2D>(180, 90);
    const fs::path folder = m_Folder / "GIF Gallery" / "GifThumbnails";
    std::ofstream(folder / "GIF_1.png", std::ios::binary) << std::string(reinterpret_cast<const char*>(older->EncodeToPNG().data()), older->EncodeToPNG().size());
    // Both files are written within moments of each other, so the first is dated an hour back to
    // make the order by write time certain.
    fs::last_write_time(folder / "GIF_1.png", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(folder / "GIF_2.png", std::ios::binary) << std::string(reinterpret_cast<const char*>(newer->EncodeToPNG().data()), newer->EncodeToPNG().size());
    thumbnail->LoadLastGifThumbail(false);
    EXPECT_TRUE(PictureShown());
    EXPECT_EQ(PictureSize(), (engine::Vector2{100, 50}));
    host->RunFor(1.0f);
    KeepScreenshot("thumbnail-gif.png");
    EXPECT_FALSE(fs::exists(m_Folder / "LastSavedPhoto" / "LastSavedPhoto.jpg"));  // GIF thumbnails are not cached
}

TEST_F(ThumbnailTest, AGifStillBeingWrittenCannotBeOpened) {
    // No file is written here; the test works with the "_Temp" name alone.
    const std::string path = (m_Folder / "GIF Gallery" / "GIF_2024-01-02-03-04-05_Temp.gif").string();
    EXPECT_EQ(LastImageThumbnail::DisplayName(path), "GIF_2024-01-02-03-04-05_Temp.gif");
    thumbnail->OnFileTap(path);
    host->RunFor(0.3f);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogTitle(dialog), "GIF_2024-01-02-03-04-05_Temp.gif");
    EXPECT_EQ(DialogMessage(dialog),
              "LABEL_38: GIF_2024-01-02-03-04-05_Temp.gif\n\n<color=#c80000ff>LABEL_87</color>");
    EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{"LABEL_107", "LABEL_39", "LABEL_Cancel"}));
    // The button is still listed for an unfinished GIF but cannot be pressed.
    EXPECT_FALSE(DialogButton(dialog, "LABEL_39")->m_Button()->interactable());
    // A second tap while the dialog is open does nothing.
    thumbnail->OnFileTap(path);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DDialog>().size(), 1u);
    PressDialogButton("LABEL_Cancel");

    // Icon 1 asks for the summary and icon 0 opens the GIF, as the later tests show. For an
    // unfinished file both end in the same refusal with nothing but Cancel.
    thumbnail->OnIconTap(path, 1);
    host->RunFor(0.3f);
    EXPECT_EQ(DialogMessage(LastDialog()), "<color=#c80000ff>LABEL_87</color>");
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"LABEL_Cancel"}));
    PressDialogButton("LABEL_Cancel");
    thumbnail->OnIconTap(path, 0);
    host->RunFor(0.3f);
    EXPECT_EQ(DialogMessage(LastDialog()), "<color=#c80000ff>LABEL_87</color>");
    // A refused file must not cost the user the gallery, so it was never hidden.
    EXPECT_EQ(galleryWindow->hidden, 0);
    KeepScreenshot("gallery-row-busy.png");
}

TEST_F(ThumbnailTest, TheInfoIconShowsTheSummaryAndAnUnreadableFileOnlyLiftsTheMask) {
    const std::string path = GalleryGif("GIF_2024-02-03-04-05-06.gif");
    thumbnail->OnIconTap(path, 1);
    // The mask is up as soon as the tap returns, before the summary dialog is there, and blocks
    // further taps while the file is read.
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<DBlockLayerComponent>().empty());
    ASSERT_TRUE(RunUntil([&] { return LastDialog() != nullptr; }));
    host->RunFor(0.3f);
    EXPECT_EQ(DialogTitle(LastDialog()), "GIF_2024-02-03-04-05-06.gif");
    // rfind from position 0 compared with 0 is a "starts with" check. It pins 8 frames at 12.50
    // FPS, which is 0.08 s a frame, and leaves the digits after the last "0." open.
    EXPECT_EQ(DialogMessage(LastDialog()).rfind("LABEL_141: 8\nLABEL_50(FPS): 12.50\nLABEL_47: 400 x 200\nLABEL_29: 0.", 0), 0u)
        << DialogMessage(LastDialog());
    KeepScreenshot("gallery-row-info.png");
    PressDialogButton("LABEL_107");
    EXPECT_EQ(design->added, (std::vector<std::string>{path}));
    // Gives the closed dialog time to go, since the end of the test expects LastDialog to find
    // none.
    host->RunFor(0.6f);

    // The text is no GIF, so reading it fails: the mask has to go again, or the gallery would stay
    // blocked, and no dialog appears.
    const std::string broken = (m_Folder / "GIF Gallery" / "GIF_broken.gif").string();
    std::ofstream(broken) << "not a GIF";
    thumbnail->OnIconTap(broken, 1);
    host->RunFor(1.0f);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<DBlockLayerComponent>().empty());
    EXPECT_EQ(LastDialog(), nullptr);
}

TEST_F(ThumbnailTest, AReMadeGifGoesIntoTheGifFolderOpensAndClosingReopensTheGallery) {
    thumbnail->ShowInAppGifGallery();
    ASSERT_EQ(galleryWindow->shown, 1);
    EXPECT_EQ(galleryWindow->folder, (m_Folder / "GIF Gallery").string());
    const std::string path = GalleryGif("GIF_2024-02-03-04-05-06.gif");
    // Opening a GIF hides the gallery and puts the preview panel in its place.
    galleryWindow->handlers.onIconTap(path, 0);
    EXPECT_EQ(galleryWindow->hidden, 1);
    // Held beside the member, because the re-make swaps the member for a new panel while the test
    // still has to see the old one destroyed.
    engine::Ref<LumoraLoopkitPreviewSharePanel> first = thumbnail->gifPreviewSharePlayer;
    ASSERT_TRUE(first);
    ASSERT_TRUE(RunUntil([&] { return first->isLoadCompleted(); }));

    const DateTime time = *DateTime::FromParts(2033, 1, 2, 3, 4, 5, 0);
    // The fixed clock makes the name of the re-made file known beforehand.
    FilePathName::Clock = [time] { return time; };
    first->OnButtonReMake();
    PressDialogButton("LABEL_Yes");
    ASSERT_TRUE(RunUntil([&] { return thumbnail->gifPreviewSharePlayer.Get() != first.Get(); }));
    host->RunFor(1.0f);
    EXPECT_FALSE(first);
    EXPECT_EQ(galleryWindow->shown, 1);  // the replaced panel does not reopen the gallery
    std::vector<std::string> names;
    // The iterator does not go into subfolders and promises no order, hence the filter for regular
    // files and the sort before comparing.
    for (const auto& entry : fs::directory_iterator(m_Folder / "GIF Gallery"))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"GIF_2024-02-03-04-05-06.gif", "GIF_2033-01-02-03-04-05 2.gif"}));
    EXPECT_EQ(thumbnail->gifPreviewSharePlayer->gifPath, (m_Folder / "GIF Gallery" / "GIF_2033-01-02-03-04-05 2.gif").string());

    // Closing the panel that is now current does reopen the gallery, so the count goes from 1 to
    // 2.
    thumbnail->gifPreviewSharePlayer->Close();
    host->RunFor(1.0f);
    EXPECT_EQ(galleryWindow->shown, 2);
}

TEST_F(ThumbnailTest, ImportFailuresExplainAndAnImportedGifOpens) {
    const std::pair<std::string, std::string> failures[] = {{GifGalleryWindow::kFileTypeNotMatch, "LABEL_86"},
                                                            {GifGalleryWindow::kFailPickingFile, "LABEL_85"}};
    thumbnail->ShowInAppGifGallery();
    for (const auto& [result, message] : failures) {
        // Each import hands over a new callback, so onImport has to come before every result.
        galleryWindow->handlers.onImport();
        galleryWindow->pendingImport(result);
        host->RunFor(0.3f);
        EXPECT_EQ(DialogMessage(LastDialog()), message);
        PressDialogButton("LABEL_Ok");
    }
    galleryWindow->handlers.onImport();
    // A result that is neither failure constant is taken as the path of the imported GIF. The
    // count of 1 below also shows that the failures left the gallery open.
    galleryWindow->pendingImport(GalleryGif("GIF_2024-03-04-05-06-07.gif"));
    EXPECT_EQ(galleryWindow->hidden, 1);
    ASSERT_TRUE(thumbnail->gifPreviewSharePlayer);
    EXPECT_EQ(fs::path(thumbnail->gifPreviewSharePlayer->gifPath).filename(), "GIF_2024-03-04-05-06-07.gif");
}

}  // namespace
