/*
 * Drives the design notes that lie over the GIF library, using a local HTTPS service in place of
 * the real GIF service. The notes and the library take turns on screen: asking for a GIF hides the
 * notes and starts a pick, and the next GIF chosen in the library or its gallery goes to the notes
 * and brings them back. The tests follow that pick from start to end, and then the gallery's
 * editor and the link buttons. Downloads and slides take time, so they run the host for a while or
 * until a condition holds before checking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppShellFixture.h"
#include "colorpicker/TintPickerTemplates.h"
#include "app/library/AppManager_MoodloopLibrary.h"
#include "app/library/GifLibraryScreen.h"
#include "design/toolbar/DesignToolbar.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "gif/Lkp.h"
#include "gifcapture/demo/DemoGif.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "library/LibraryTestSupport.h"
#include "library/screen/GifLibrary.h"
#include "media/CommonPathName.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowserTemplate.h"

namespace fs = std::filesystem;

namespace {

// The GIF-library screen over the fake GIF service, its first page (trending) shown.
class GifLibrarySocialNotesTest : public AppShellFixture {
protected:
    GifLibrarySocialNotesTest() : service(testservers::TestHttpServer::Scheme::Https) {}

    // The certificate and the service settings must be in place before a screen opens, since the
    // library asks for its first page on its own.
    void SetUp() override {
        AppShellFixture::SetUp();
        TintPickerTemplates::Register();
        FileBrowserTemplate::Register();
        platform::HttpClient::Instance().TrustedCertificates(service.Server().CertificateFile());
        environment.SetAll(service.Settings());
    }
    // The screens are torn down first, while the browser state they use still exists. The
    // browser's configurations, core and flag and the client's certificate are shared by the whole
    // process, so they are reset here or the next test would inherit them.
    void TearDown() override {
        AppShellFixture::TearDown();
        Drov::FileBrowserManager::browserConfigs.clear();
        Drov::FileBrowserManager::m_Core = {};
        FileBrowser_UI::HasFileBrowser = false;
        platform::HttpClient::Instance().TrustedCertificates("");
    }

    static AppManager_MoodloopLibrary* Manager() {
        engine::GameObject* root = Named("AppManager_MoodloopLibrary");
        return root ? root->GetComponent<AppManager_MoodloopLibrary>() : nullptr;
    }
    static GifLibrary* Library() { return Manager() ? Manager()->m_GifLibrary.Get() : nullptr; }
    static DesignToolbar* Notes() { return Manager() ? Manager()->m_SocialNotes.Get() : nullptr; }

    // Returns once the first cell is active and has a texture, so that tapping it has an effect. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void OpenOnTrending() {
        host->LoadScene(GifLibraryScreen::kSceneName);
        // Past the library's second, the cover's countdown and the first page's two seconds.
        host->RunFor(GifLibraryScreen::kCoverCountdown + 3.5f);
        ASSERT_NE(Library(), nullptr);
        ASSERT_TRUE(librarytest::RunUntil(*host, [] {
            GifLibrary* library = Library();
            // The check for an empty list must come before the access to the first cell below.
            if (!library->lastSearchCard() || library->_rawImages.empty()) return false;
            const engine::RawImage* cell = library->_rawImages[0].Get();
            return cell->gameObject()->activeSelf() && cell->texture() != nullptr;
        }));
    }
    // The second of running time lets the notes come in and the library go; the tests check both
    // right after it.
    void OpenNotes() {
        Tap("DBtn_SocialNotes");
        host->RunFor(1);
    }
    // The notes' GIF button, then the answer of the add-GIF dialog.
    void AskForGif(const std::string& answer) {
        // The notes must be showing, as the button belongs to them. Afterwards they are hidden and
        // the library is ready for the pick.
        Tap("BtnShowGifLibrary");
        PressDialogButton(answer);
        host->RunFor(1);
    }
    // The index is the number in the cell's object name, so Cell(1) is the one tapped as
    // "Display-1".
    static GifDisplayItem* Cell(int index) {
        return Library()->_rawImages[index]->gameObject()->GetComponent<GifDisplayItem>();
    }
    // The GIF items of the notes, also the one the gizmo holds: that one lies inside the gizmo's frame,
    // on the gizmo's own layer.
    static std::vector<engine::GameObject*> GifItems() {
        std::vector<engine::GameObject*> items;
        // A std::function is used because a lambda cannot call itself by name. The walk does not
        // go below a "Gif-" object, so an item counts once even if its children carry such names.
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* parent) {
            for (int i = 0; i < parent->childCount(); ++i) {
                engine::GameObject* child = parent->GetChild(i)->gameObject();
                if (child->Name().starts_with("Gif-")) items.push_back(child);
                else walk(child->transform());
            }
        };
        walk(Notes()->transform());
        return items;
    }
    // Players are registered under the name of the object they draw on. One without a width has no
    // picture yet, so the wait goes on until it has one.
    bool BackgroundPlays() {
        return librarytest::RunUntil(*host, [] {
            const auto player = Lkp::iGetPlayer(Notes()->m_ImageBG->gameObject()->Name());
            return player && player->width() > 0;
        });
    }
    // A GIF of the screen's own gallery folder.
    static std::string GalleryGif(const std::string& name) {
        // The directory is read at the time of the call, so the screen must already be open for
        // the path to be its own gallery.
        const std::string path = (fs::path(Common::CommonPathName::Instance().GifGalleryDirectory) / name).string();
        EXPECT_TRUE(DemoGif::Write(path, 120, 80, 4));
        return path;
    }

    // Members are destroyed in reverse order, so the environment goes before the service whose
    // settings it carries.
    testservers::FakeGifService service;
    librarytest::ScopedEnvironment environment;
};

TEST_F(GifLibrarySocialNotesTest, TheDesignButtonBringsTheNotesOverTheLibraryAndHidingThemBringsItBack) {
    OpenOnTrending();
    // The flag is switched on so that the test can see the notes clear it without showing the tips
    // dialog.
    DPlayerPref::LumoraShowDesignToolbarTipsAtBegin(true);
    OpenNotes();
    engine::Ref<DesignToolbar> notes(Notes());
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->IsShow);
    EXPECT_FALSE(Library()->gameObject()->activeSelf()) << "the library goes once the notes are in";
    EXPECT_EQ(Library()->m_SocialNotes.Get(), notes.Get());
    EXPECT_FALSE(DPlayerPref::LumoraShowDesignToolbarTipsAtBegin());
    EXPECT_EQ(LastDialog(), nullptr) << "no start tips on this screen";

    notes->Hide();
    host->RunFor(1);
    EXPECT_TRUE(Library()->gameObject()->activeSelf());
    OpenNotes();
    // The same pointer after hiding and opening again proves that the notes were kept, along with
    // anything placed on them.
    EXPECT_EQ(Notes(), notes.Get()) << "made once and reused";
    EXPECT_TRUE(notes->IsShow);
    EXPECT_FALSE(Library()->gameObject()->activeSelf());
}

// The add-GIF dialog's answers: the next tapped cell becomes the background or a new item, once.
TEST_F(GifLibrarySocialNotesTest, TheNextTappedCellBecomesTheBackgroundOrANewItemOnce) {
    CSVManager::Instance()->LoadLocalLabels();
    OpenOnTrending();
    OpenNotes();
    Tap("BtnShowGifLibrary");
    host->RunFor(0.5f);
    KeepScreenshot("lumora-gif-library-add-gif-dialog.png");
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelTitle->GetText(), "");
    EXPECT_EQ(dialog->labelMessage->GetText(),
              "Pick a GIF in the library next. Should it become the background or a new item?");
    EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{"Background", "New item"}));
    PressDialogButton("Background");
    host->RunFor(1);
    EXPECT_FALSE(Notes()->IsShow);
    EXPECT_TRUE(Library()->gameObject()->activeSelf()) << "the library shows for the pick";

    // This tap uses up the background pick. The notes return by themselves, and the item list
    // stays empty because a background is not an item.
    Tap("Display-0");
    host->RunFor(1);
    EXPECT_TRUE(Notes()->IsShow);
    EXPECT_FALSE(Library()->gameObject()->activeSelf());
    EXPECT_FALSE(Library()->isInFullsizeViewer()) << "the tap went to the notes, not to the viewer";
    EXPECT_TRUE(BackgroundPlays()) << "the cell's full-size GIF plays on the background";
    EXPECT_TRUE(GifItems().empty());

    AskForGif("New item");
    Tap("Display-1");
    ASSERT_TRUE(librarytest::RunUntil(*host, [] { return !GifItems().empty(); }));
    engine::GameObject* item = GifItems()[0];
    auto* copied = item->GetComponent<GifDisplayItem>();
    ASSERT_NE(copied, nullptr);
    // The new item carries the cell's GIF id and full-size path, so it stands for the same GIF as
    // the tapped cell.
    EXPECT_EQ(copied->m_GifId, Cell(1)->m_GifId);
    EXPECT_EQ(copied->m_FullsizePath, Cell(1)->m_FullsizePath);
    // The item gets a player of its own under its own name; the wait covers the time until the GIF
    // is loaded.
    EXPECT_TRUE(librarytest::RunUntil(*host, [item] { return Lkp::iGetPlayer(item->Name()) != nullptr; }));
    host->RunFor(0.5f);
    KeepScreenshot("lumora-gif-library-notes-with-gifs.png");

    // The pick is over: the next tap opens the viewer.
    Notes()->Hide();
    // The library has to be back on screen before its cell can be tapped.
    host->RunFor(1);
    Tap("Display-2");
    host->RunFor(0.5f);
    EXPECT_TRUE(Library()->isInFullsizeViewer());
    EXPECT_EQ(GifItems().size(), 1u);
}

TEST_F(GifLibrarySocialNotesTest, TheDesignButtonEndsAPickAndAGalleryGifCanBeThePick) {
    CSVManager::Instance()->LoadLocalLabels();
    OpenOnTrending();
    OpenNotes();
    AskForGif("New item");
    // Opening the notes by the design button while a pick is on cancels the pick, so the tap on
    // "Display-0" below opens the viewer and adds nothing.
    OpenNotes();
    Notes()->Hide();
    host->RunFor(1);
    Tap("Display-0");
    host->RunFor(0.5f);
    EXPECT_TRUE(Library()->isInFullsizeViewer()) << "the design button ended the pick";
    EXPECT_TRUE(GifItems().empty());
    // The viewer is closed first so that the gallery button can be used from the plain library.
    Library()->CloseGif();

    // From the library's own gallery: "Add to design" shows only while a pick is on.
    const std::string gif = GalleryGif("GIF_own.gif");
    Tap("DBtn_Gallery");
    host->RunFor(0.8f);
    FileBrowser_UI* gallery = Drov::FileBrowserManager::m_UI();
    ASSERT_NE(gallery, nullptr);
    // The click handler is called directly with the file's path, which spares the test from
    // finding the file's cell in the gallery.
    gallery->m_OnItemClick(FileBrowser_UI::ButtonType::File, gif);
    host->RunFor(0.3f);
    ASSERT_NE(LastDialog(), nullptr);
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"Open", "Cancel"}));
    PressDialogButton("Cancel");
    host->RunFor(0.5f);
    // The gallery is closed and given time to leave, because the next part starts again from the
    // notes.
    Drov::FileBrowserManager::HideBrowser();
    host->RunFor(0.8f);

    OpenNotes();
    AskForGif("Background");
    Tap("DBtn_Gallery");
    host->RunFor(0.8f);
    Drov::FileBrowserManager::m_UI()->m_OnItemClick(FileBrowser_UI::ButtonType::File, gif);
    host->RunFor(0.3f);
    ASSERT_NE(LastDialog(), nullptr);
    // With a pick on, the same click on the same file offers one more answer than before.
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"Add to design", "Open", "Cancel"}));
    PressDialogButton("Add to design");
    host->RunFor(1);
    EXPECT_TRUE(Notes()->IsShow);
    EXPECT_FALSE(Library()->gameObject()->activeSelf());
    EXPECT_TRUE(BackgroundPlays());
    // Both callbacks must be empty once the pick is used up; one left behind would send a later
    // GIF to the notes as well.
    EXPECT_EQ(Library()->_onGalleryGifSelect, nullptr);
    EXPECT_EQ(Library()->_addGifToSocialNotesCallback, nullptr);
}

TEST_F(GifLibrarySocialNotesTest, AGalleryGifOpensInTheEditorAndItsCloseReturnsToTheGallery) {
    CSVManager::Instance()->LoadLocalLabels();
    OpenOnTrending();
    const std::string gif = GalleryGif("GIF_edit.gif");
    Tap("DBtn_Gallery");
    host->RunFor(0.8f);
    Drov::FileBrowserManager::m_UI()->m_OnItemClick(FileBrowser_UI::ButtonType::File, gif);
    PressDialogButton("Open");
    host->RunFor(1);
    // The reference lets the test see the panel being destroyed after it closes.
    engine::Ref<LumoraLoopkitPreviewSharePanel> panel(Library()->previewSharePanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent(), Library()->m_ComponentCanvasRT.Get());
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser) << "the gallery hides while the editor shows";
    panel->Close();
    host->RunFor(1.5f);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(FileBrowser_UI::HasFileBrowser) << "back in the gallery";
}

TEST_F(GifLibrarySocialNotesTest, TheSettingsPanelsLinkButtonsOpenTheMakersPagesAndTheStore) {
    // The store's title and link are set before the screen opens, so that the settings panel finds
    // them when it fills its buttons. The middle button shows them; the expected values of the
    // other two are fixed.
    Common::AppPromote::Instance().GooglePlayUrlTitle("Lumora on the store");
    Common::AppPromote::Instance().GooglePlayUrl("https://store.example/lumora");
    OpenOnTrending();
    Tap("DBtn_Settings");
    host->RunFor(0.5f);
    auto* panel = engine::GameObject::FindObjectOfType<LenscoreSettingPanel>();
    ASSERT_NE(panel, nullptr);
    // The loop below indexes three buttons, so a different count has to stop the test here.
    ASSERT_EQ(panel->m_BtnAds.size(), 3u);
    const char* titles[] = {"Development Assets", "Lumora on the store", "Drovane Studio"};
    const char* urls[] = {"https://www.drovane.com/assets/", "https://store.example/lumora", "https://www.drovane.com/"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->m_BtnAds[i]->title->text(), titles[i]) << i;
        panel->m_BtnAds[i]->m_Button()->onClick().Invoke();
        host->RunFrames(2);
        const std::vector<std::string> opened = links->Opened();
        ASSERT_FALSE(opened.empty()) << i;
        // The list of opened links grows with each press, so the latest one is at the back.
        EXPECT_EQ(opened.back(), urls[i]) << i;
    }
}

}  // namespace
