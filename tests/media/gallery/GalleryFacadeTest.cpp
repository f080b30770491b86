/*
 * Checks the file browser's facade: clearing temporary files, importing a picked file, and showing
 * the list of GIFs. Imports run against a scripted picker and answer through a callback while the
 * host runs frames. The browser tests fill the data folder with small files first, then load the
 * gallery and read the state of its window, scrollbar and list. Settings are kept per gallery name
 * and survive hiding, which the scroll test depends on.
 */
#include "media/gallery/GalleryFixture.h"

#include "platform/albums/MediaPicker.h"

namespace gallerytest {

TEST_F(GalleryTest, ClearTemporaryFilesTakesUnfinishedFilesOfOneExtensionOnly) {
    const fs::path folder = Data() / "tmp";
    for (const char* name : {"GIF_1_Temp.gif", "a_Temp.GIF", "GIF_1.gif", "GIF_2_temp.gif", "GIF_3_Temp.png"}) Bytes(folder / name, 3);
    // A folder whose name fits the pattern, to show that only files are removed.
    fs::create_directories(folder / "sub_Temp.gif");
    // The extension matches in either case, so a_Temp.GIF goes, but the "_Temp" ending has to
    // match exactly, so GIF_2_temp.gif stays.
    EXPECT_EQ(Drov::FileBrowserManager::ClearTemporaryFiles(folder.string(), ".gif"), 2);
    EXPECT_FALSE(fs::exists(folder / "GIF_1_Temp.gif"));
    EXPECT_FALSE(fs::exists(folder / "a_Temp.GIF"));
    for (const char* kept : {"GIF_1.gif", "GIF_2_temp.gif", "GIF_3_Temp.png", "sub_Temp.gif"}) EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    EXPECT_EQ(Drov::FileBrowserManager::ClearTemporaryFiles((Data() / "missing").string()), 0);
}

TEST_F(GalleryTest, ImportsCopyThePickedFileOrSayWhyNot) {
    Grant();
    const fs::path picks = root.Path() / "picks";
    Bytes(picks / "clip.GIF", 64);
    Bytes(picks / "photo.jpeg", 64);
    Bytes(picks / "gone.gif", 64);
    struct Case {
        std::optional<fs::path> pick;
        Drov::FileBrowserManager::FileType type;
        std::string result;  // empty: a copy in the GIF folder
    };
    // The upper-case .GIF is accepted as a GIF. A cancelled pick and a path that does not exist
    // end in the same answer.
    const Case cases[] = {
        {picks / "clip.GIF", Drov::FileBrowserManager::FileType::GIF, ""},
        {picks / "photo.jpeg", Drov::FileBrowserManager::FileType::JPG, "FileTypeNotMatch"},
        {std::nullopt, Drov::FileBrowserManager::FileType::GIF, "FailPickingFile"},
        {picks / "missing.gif", Drov::FileBrowserManager::FileType::GIF, "FailPickingFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick ? c.pick->string() : "cancelled");
        // The answer has to be in place before the import asks the picker.
        platform::MediaPicker::Instance().ScriptAnswer(c.pick);
        std::vector<std::string> results;
        Drov::FileBrowserManager::ImportFile("FileBrowser", c.type, "GIF Gallery", [&](const std::string& result, const std::string& use) {
            results.push_back(result);
            EXPECT_EQ(use, "FileBrowser");
        });
        host.RunFrames(5);
        // Each import reports exactly once, whether it succeeds or fails.
        ASSERT_EQ(results.size(), 1u);
        if (!c.result.empty()) {
            EXPECT_EQ(results[0], c.result);
            continue;
        }
        const fs::path stored(results[0]);
        // The copy gets a name from the clock and a lower-case extension instead of keeping
        // clip.GIF.
        EXPECT_EQ(stored, Data() / "GIF Gallery" / "GIF_2024-03-05-14-07-09.gif");
        EXPECT_EQ(fs::file_size(stored), 64u);
        EXPECT_TRUE(fs::exists(picks / "clip.GIF"));  // copied, not moved
    }
}

TEST_F(GalleryTest, ARefusedPermissionEndsTheImportWithoutAnAnswer) {
    Grant(platform::PermissionStatus::Denied);
    // A pick is ready, so the missing callback comes from the refused permission and not from a
    // picker without an answer.
    platform::MediaPicker::Instance().ScriptAnswer(root.Path() / "a.gif");
    int answers = 0;
    Drov::FileBrowserManager::ImportFile("FileBrowser", Drov::FileBrowserManager::FileType::GIF, "", [&](auto&&...) { ++answers; });
    host.RunFrames(5);
    EXPECT_EQ(answers, 0);
}

TEST_F(GalleryTest, EachGalleryKeepsItsFirstFolderAndItsScrollPosition) {
    for (int i = 0; i < 40; ++i) Bytes(Data() / ("GIF_" + std::to_string(100 + i) + ".gif"), 10);
    host.LoadScene(GalleryScene::kSceneName);
    host.RunFor(0.7f);
    // Loading the scene has already set this gallery up. A second set-up under the same name
    // returns the existing settings, and the other folder is neither taken over nor created.
    auto& config = Drov::FileBrowserManager::SetupFileBrowser("LumoraGifLibrary", (root.Path() / "other").string(), nullptr, nullptr);
    EXPECT_EQ(config.m_TargetDirectory, Data().string());
    EXPECT_FALSE(fs::exists(root.Path() / "other"));

    auto show = [&](float position) {
        Drov::FileBrowserManager::ShowBrowser("LumoraGifLibrary", [](const std::string&) {}, [](const std::string&) {}, {}, {},
                                              FileBrowser_UI::LenscoreContentType::Gif, position);
        host.RunFor(0.7f);
    };
    auto hide = [&] {
        Drov::FileBrowserManager::HideBrowser();
        host.RunFor(0.7f);
    };
    hide();
    show(0.5f);
    engine::Scrollbar* bar = Window()->_tScrollbarWrapper->m_Scrollbar.Get();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
    // Remembers which row is first at the half-way position, to compare after reopening.
    const int middle = List()->_tView.front().index;
    hide();
    // Hiding the browser is what writes the bar's position back into the gallery's settings.
    EXPECT_NEAR(Drov::FileBrowserManager::browserConfigs["LumoraGifLibrary"].m_ScrollPosition, 0.5f, 1e-3);
    // A negative position asks for the stored one, so the list returns to 0.5 and to the same
    // first row.
    show(-1);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
    EXPECT_EQ(List()->_tView.front().index, middle);
    hide();
    // A position from 0 to 1 overrides the stored one, and 1 is the top of the list.
    show(1);
    EXPECT_EQ(List()->_tView.front().index, 0);
}

TEST_F(GalleryTest, TheRecycledListMakesRowsOnlyWhenBuiltAndNeverFillsOutsideTheData) {
    for (int i = 0; i < 100; ++i) Bytes(Data() / ("GIF_" + std::to_string(100 + i) + ".gif"), 10);
    Open();
    VirtualView* view = List();
    const float h = view->_fHeight, s = view->_fSpacing;
    // One gap at the start, then a row and a gap for each file: with h = 50 and s = 10 that would
    // be 10 + 60 * 100 = 6010.
    EXPECT_FLOAT_EQ(view->_tScrollRect->content()->rect().height, s + (s + h) * 100);
    const std::size_t live = view->_tView.size();
    // The rows that exist now. Scrolling may give them other indices but must not add, drop or
    // replace any of them.
    std::vector<const engine::GameObject*> objects;
    for (auto& row : view->_tView) objects.push_back(row.row.Get());
    engine::Scrollbar* bar = Window()->_tScrollbarWrapper->m_Scrollbar.Get();
    // Jumps between both ends and the middle, so rows are reused in both directions and at the
    // limits, where an index could leave 0 to 99.
    for (float value : {1.0f, 0.7f, 0.0f, 0.3f, 1.0f, 0.0f}) {
        bar->value(value);
        host.RunFrames(1);
        for (auto& row : view->_tView) {
            EXPECT_GE(row.index, 0);
            EXPECT_LT(row.index, 100);
            EXPECT_NE(std::find(objects.begin(), objects.end(), row.row.Get()), objects.end());
        }
        EXPECT_EQ(view->_tView.size(), live);
    }
    // Lower rows: more of them fit, added after the last one shown.
    bar->value(1);
    host.RunFrames(1);
    // The new height takes effect through UpdateLook, which makes the additional rows that now
    // fit. This is the one step here where the number of rows may grow.
    view->_fHeight = 60;
    view->UpdateLook();
    EXPECT_EQ(static_cast<int>(view->_tView.size()), view->LiveRowCount());
    EXPECT_GT(view->_tView.size(), live);
}

}  // namespace gallerytest
