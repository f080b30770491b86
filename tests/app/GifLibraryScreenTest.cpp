/*
 * Opens the GIF-library screen in a test host and checks its start-up: the cover, the delayed
 * library, the cleaning of temporary files, the column settings and the way out. Loading the scene
 * gives the manager and the cover, the first frames run the start code, and the library appears
 * only after its delay. Settings that the start code reads must therefore be in place before those
 * frames run. The helpers look objects up afresh, because loading a scene replaces them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppShellFixture.h"
#include "app/cover/StartGreetingCover.h"
#include "app/library/AppManager_MoodloopLibrary.h"
#include "app/library/GifLibraryScreen.h"
#include "app/lobby/LobbyScreen.h"
#include "engine/ui/Canvas.h"
#include "foundation/DPlayerPref.h"
#include "library/screen/GifLibrary.h"
#include "media/CommonPathName.h"

namespace fs = std::filesystem;

namespace {

class GifLibraryScreenTest : public AppShellFixture {
protected:
    // Two frames are enough for the start code, but not for the library, which waits for its
    // delay.
    void OpenScreen() {
        host->LoadScene(GifLibraryScreen::kSceneName);
        host->RunFrames(2);
    }
    // Null while another screen is loaded; the lobby test relies on this to tell the screens
    // apart.
    static AppManager_MoodloopLibrary* Manager() {
        engine::GameObject* root = Named("AppManager_MoodloopLibrary");
        return root ? root->GetComponent<AppManager_MoodloopLibrary>() : nullptr;
    }
    // Null without a manager and also until the library delay has passed, so tests run the host on
    // before they use it.
    static GifLibrary* Library() {
        AppManager_MoodloopLibrary* manager = Manager();
        return manager ? manager->m_GifLibrary.Get() : nullptr;
    }
    // Past the library's second and the cover's countdown, wipe and fade.
    void PassCover() { host->RunFor(GifLibraryScreen::kCoverCountdown + 3.5f); }
    static fs::path DataFolder() { return engine::Application::PersistentDataPath(); }
    // Makes missing parent folders first, since the cases also place files in subfolders that may
    // not exist yet.
    static void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
};

TEST_F(GifLibraryScreenTest, TheLobbysGifButtonOpensTheLibraryAfterASecond) {
    CSVManager::Instance()->LoadLocalLabels();
    host->LoadScene(LobbyScreen::kSceneName);
    host->RunFor(3.2f);
    Tap("Btn_GIF");
    host->RunFrames(2);
    ASSERT_NE(Manager(), nullptr) << "the GIF-library screen opened";
    EXPECT_EQ(Named("LenscoreLobiManager"), nullptr);
    EXPECT_EQ(DPlayerPref::Lumora_CurrentScene(), 2);
    EXPECT_EQ(Library(), nullptr) << "the library waits its second";
    // The extra tenth of a second puts the check just past the delay instead of on its edge.
    host->RunFor(AppManager_MoodloopLibrary::kLibraryDelay + 0.1f);
    ASSERT_NE(Library(), nullptr);
    EXPECT_TRUE(Library()->gameObject()->activeSelf());
    // On the screen itself, on a screen canvas of its own: under the template holder it lay far out
    // of view, and its nested layers had no canvas to draw on.
    EXPECT_EQ(Library()->transform()->parent(), nullptr);
    const auto* canvas = Library()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());

    const auto& paths = Common::CommonPathName::Instance();
    EXPECT_EQ(paths.GifFolderName, "GIF Gallery");
    EXPECT_EQ(fs::path(paths.GifGalleryDirectory), DataFolder() / "GIF Gallery");
    EXPECT_TRUE(fs::is_directory(paths.GifGalleryDirectory));
    EXPECT_EQ(paths.NativeGifFolderName, "Tavro");
    EXPECT_EQ(paths.NativePhotoFolderName, "Tavro Picture");
    EXPECT_EQ(DDialogManager::Default_FrameRate, 60);
    EXPECT_EQ(DDialogManager::Lower_FrameRate, 60);
    EXPECT_GE(DPlayerPref::LumoraFavoriteGifSlotNum(), 1000);
}

TEST_F(GifLibraryScreenTest, TheCoverLeavesByItsCountdownAlone) {
    OpenScreen();
    // The reference turns false when its object is destroyed, which lets the test see the cover
    // go; a raw pointer would dangle.
    engine::Ref<StartGreetingCover> cover(StartGreetingCover::Instance());
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_FALSE(cover->hasEntered);
    PassCover();
    EXPECT_FALSE(cover) << "no readiness signal comes on this screen; the countdown releases it";
    EXPECT_FALSE(DDialogManager::HasDialogGO()) << "neither the cover nor the library holds a dialog slot";
    KeepScreenshot("lumora-gif-library-screen.png");
}

TEST_F(GifLibraryScreenTest, WithoutTheCoverSettingTheCoverIsDestroyedAtStart) {
    host->LoadScene(GifLibraryScreen::kSceneName);
    // The setting has to change between loading the scene and the first frame, because the start
    // code decides about the cover.
    Manager()->m_ShowStartGreetingCover = false;
    engine::Ref<StartGreetingCover> cover(StartGreetingCover::Instance());
    ASSERT_TRUE(cover);
    host->RunFrames(2);
    EXPECT_FALSE(cover);
}

TEST_F(GifLibraryScreenTest, StartDeletesOnlyTheDataFoldersTempFiles) {
    struct Case {
        fs::path path;
        bool deleted;
    };
    // Deleted are files lying directly in the data folder whose name ends in "_Temp" with a gif or
    // png extension in either case. The jpg, the name without "_Temp" and the files in subfolders
    // have to stay.
    const Case cases[] = {
        {DataFolder() / "Gif-1_Temp.gif", true},
        {DataFolder() / "copy_Temp.PNG", true},
        {DataFolder() / "Gif-2.gif", false},
        {DataFolder() / "shot_Temp.jpg", false},
        {DataFolder() / "GIF Gallery" / "Gif-3_Temp.gif", false},
        {DataFolder() / "ColorSamples" / "sample_Temp.png", false},
    };
    for (const Case& c : cases) Touch(c.path);
    OpenScreen();
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(c.path), c.deleted) << c.path;
}

TEST_F(GifLibraryScreenTest, AStoredColumnCountOfZeroBecomesFive) {
    struct Case {
        int stored;
        int expected;
    };
    for (const Case c : {Case{0, 5}, Case{7, 7}}) {
        // The column count is stored per screen, so the current scene must be 2 before the value
        // is written, or the library screen would read another key.
        DPlayerPref::Lumora_CurrentScene(2);
        DPlayerPref::LumoraGifDisplayColumn(c.stored);
        OpenScreen();
        EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), c.expected) << c.stored;
    }
}

TEST_F(GifLibraryScreenTest, AWideScreenGetsOneMoreLibraryColumn) {
    struct Case {
        int width, height;
        int extra;
    };
    // Width over height decides: 360x640 is 0.56 and keeps 5 columns, while 400x600 is 0.67 and
    // 640x800 is 0.8, and both get 6. The resolution is set before the screen opens, as the
    // library takes its count when it is made.
    for (const Case c : {Case{360, 640, 0}, Case{400, 600, 1}, Case{640, 800, 1}}) {
        engine::Screen::SetResolution(c.width, c.height);
        OpenScreen();
        host->RunFor(AppManager_MoodloopLibrary::kLibraryDelay + 0.1f);
        ASSERT_NE(Library(), nullptr);
        EXPECT_EQ(Library()->m_MinColumnCount, 5 + c.extra) << c.width << "x" << c.height;
    }
}

TEST_F(GifLibraryScreenTest, TheQuitButtonShowsTheExitDialog) {
    OpenScreen();
    // This wait is longer than the library delay too, so the library exists and nothing covers the
    // quit button.
    PassCover();
    ASSERT_NE(Library(), nullptr);
    Tap("DBtn_Quit");
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    // The screen reads the bundled labels when it is built.
    EXPECT_EQ(dialog->labelTitle->GetText(), "Exit") << "the exit dialog, not the busy notice";
    EXPECT_EQ(dialog->labelMessage->GetText(), "Do you want to quit Lumora?\n\n(Your canvas will be cleared)");
    EXPECT_EQ(ButtonTitles(dialog), (std::vector<std::string>{"Quit", "Lobby", "Cancel"}));
    PressDialogButton("Lobby");
    host->RunFor(1);
    EXPECT_NE(Named("LenscoreLobiManager"), nullptr) << "back to the lobby";
}

}  // namespace
