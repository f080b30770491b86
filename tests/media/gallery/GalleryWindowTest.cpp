/*
 * Drives the whole gallery window and checks both what it shows and what it does on disk: clearing
 * stale files, progress, deletion, taps, closing, refreshing, thumbnails and saving. Files are
 * laid out before the scene opens, because the listing is read then; tests afterwards press
 * buttons or call the window directly. Slides, dialogs and refreshes need frames, so RunFrames or
 * RunFor stands between such an action and its check. What the gallery asks of GIF jobs and share
 * info lands in JobsStandIn, where tests read it back.
 */
#include "media/gallery/GalleryFixture.h"

#include "engine/core/Time.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace gallerytest {

TEST_F(GalleryTest, StaleUnfinishedFilesGoAndARunningJobShowsItsProgressWithoutDelete) {
    Bytes(Data() / "GIF_1.gif", 10);
    Bytes(Data() / "GIF_2_Temp.gif", 10);
    Bytes(Data() / "GifThumbnails" / "GIF_2_Temp.png", 10);
    Bytes(Data() / "GIF_3_Temp.gif", 10);
    Bytes(Data() / "b.GIF", 10);
    Bytes(Data() / "A.gif", 10);
    Bytes(Data() / "notes.txt", 10);
    // Started before Open; this alone separates GIF_3_Temp, which stays, from GIF_2_Temp, which is
    // removed as stale together with its thumbnail and share info.
    jobs.jobs["GIF_3_Temp"];
    Open();
    // Ordinal ignoring case; only GIFs; no folder row for GifThumbnails.
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"A.gif", "b.GIF", "GIF_1.gif", "GIF_3_Temp.gif"}));
    EXPECT_FALSE(fs::exists(Data() / "GIF_2_Temp.gif"));
    EXPECT_FALSE(fs::exists(Data() / "GifThumbnails" / "GIF_2_Temp.png"));
    EXPECT_EQ(jobs.droppedShareInfo, (std::vector<std::string>{"SharedGif/GIF_2_Temp"}));

    // With deleting switched on, a missing button on the busy row can only come from its running
    // job.
    Window()->m_DTogEnableDelete->SetToggle(true);
    host.RunFrames(1);
    FileBrowser_Button* busy = Row(3);
    ASSERT_EQ(busy->_sPath, (Data() / "GIF_3_Temp.gif").string());
    EXPECT_FALSE(busy->btn_Delete->gameObject()->activeSelf());
    EXPECT_TRUE(Row(0)->btn_Delete->gameObject()->activeSelf());
    // Registered once, however often the row checks.
    EXPECT_EQ(jobs.Subscribers("GIF_3_Temp"), 1u);
    jobs.Report("GIF_3_Temp", 0.375f);
    // 0.375 is 37.5 percent and shows as 37: the fraction is cut, not rounded.
    EXPECT_EQ(busy->_sLabel->text(), "3_Temp\nFile size : 0.00MB (37 %)");
    // The unfinished GIF asked for no thumbnail.
    for (const std::string& asked : jobs.firstFrameAsks) EXPECT_EQ(asked.find("_Temp"), std::string::npos);
    // Deleting it by hand keeps it while its job runs.
    Window()->DeleteGif(busy->_sPath);
    EXPECT_TRUE(fs::exists(Data() / "GIF_3_Temp.gif"));

    // A finished save closes the window: the file is about to be renamed.
    jobs.Report("GIF_3_Temp", 1);
    host.RunFor(0.7f);
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser);
    // The job is still in the map, so 0 means the row unsubscribed and not that the job went away.
    EXPECT_EQ(jobs.Subscribers("GIF_3_Temp"), 0u);
}

TEST_F(GalleryTest, RowsDropTheirProgressSubscriptionWhenRefilledClearedOrDestroyed) {
    Bytes(Data() / "GIF_3_Temp.gif", 10);
    Bytes(Data() / "GIF_4.gif", 10);
    jobs.jobs["GIF_3_Temp"];
    Open();
    ASSERT_EQ(jobs.Subscribers("GIF_3_Temp"), 1u);
    FileBrowser_Button* row = Row(0);
    // Refilling a row without clearing it first must still let go of the subscription of the file
    // it showed before.
    row->Init(0, FileBrowser_UI::ButtonType::File, (Data() / "GIF_4.gif").string(), "GIF_4.gif");
    EXPECT_EQ(jobs.Subscribers("GIF_3_Temp"), 0u);
    row->Init(0, FileBrowser_UI::ButtonType::File, (Data() / "GIF_3_Temp.gif").string(), "GIF_3_Temp.gif");
    EXPECT_EQ(jobs.Subscribers("GIF_3_Temp"), 1u);
    row->Clear();
    EXPECT_EQ(jobs.Subscribers("GIF_3_Temp"), 0u);
    // Subscribes once more, so that destroying the row has something to drop.
    row->Init(0, FileBrowser_UI::ButtonType::File, (Data() / "GIF_3_Temp.gif").string(), "GIF_3_Temp.gif");
    engine::Object::DestroyImmediate(row->gameObject());
    EXPECT_EQ(jobs.Subscribers("GIF_3_Temp"), 0u);
}

TEST_F(GalleryTest, TheDeleteConfirmationRemovesTheGifItsThumbnailAndItsShareInfo) {
    Bytes(Data() / "GIF_1.gif", 10);
    Bytes(Data() / "GIF_2.gif", 10);
    Bytes(Data() / "GifThumbnails" / "GIF_1.png", 10);
    Open();
    Window()->m_DTogEnableDelete->SetToggle(true);
    // Only brings up the question; the file stays until the dialog is answered.
    Row(0)->btn_Delete->onClick().Invoke();
    host.RunFrames(2);
    auto* dialog = engine::GameObject::FindObjectOfType<DDialog>();
    ASSERT_NE(dialog, nullptr);
    // Yes is the first button.
    auto buttons = dialog->gameObject()->GetComponentsInChildren<DButton>();
    ASSERT_GE(buttons.size(), 2u);
    buttons[0]->m_Button()->onClick().Invoke();
    host.RunFor(0.5f);
    EXPECT_FALSE(fs::exists(Data() / "GIF_1.gif"));
    EXPECT_FALSE(fs::exists(Data() / "GifThumbnails" / "GIF_1.png"));
    EXPECT_TRUE(fs::exists(Data() / "GIF_2.gif"));
    // The key is the file name without its extension.
    EXPECT_EQ(jobs.droppedShareInfo, (std::vector<std::string>{"SharedGif/GIF_1"}));
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"GIF_2.gif"}));
}

TEST_F(GalleryTest, DeletingAColourSampleLooksForNoThumbnailButDropsShareInfo) {
    const fs::path samples = Data() / "ColorSamples";
    Bytes(samples / "ColorSample_20241224103000_ff8000ff.png", 10);
    // Lies where a GIF's thumbnail would be, so that its survival shows that deleting a sample
    // does not look there.
    Bytes(samples / "GifThumbnails" / "ColorSample_20241224103000_ff8000ff.png", 10);
    // Open is not used here: one frame is enough to start the scene, and the samples are then
    // opened in place of the GIF list.
    host.LoadScene(GalleryScene::kSceneName);
    host.RunFrames(1);
    GalleryScene::OpenColorSamples();
    host.RunFor(0.7f);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"#ff8000ff\nR255 G128 B0\nTime : 20241224103000"}));
    EXPECT_FALSE(Window()->m_DBtnImportFile->gameObject()->activeSelf());
    // Called directly, which passes by the confirmation and deletes at once.
    Window()->DeleteGif((samples / "ColorSample_20241224103000_ff8000ff.png").string());
    EXPECT_FALSE(fs::exists(samples / "ColorSample_20241224103000_ff8000ff.png"));
    EXPECT_TRUE(fs::exists(samples / "GifThumbnails" / "ColorSample_20241224103000_ff8000ff.png"));
    EXPECT_EQ(jobs.droppedShareInfo, (std::vector<std::string>{"SharedGif/ColorSample_20241224103000_ff8000ff"}));
}

TEST_F(GalleryTest, TapsSelectThenOpenWithinTheDoubleTapDelay) {
    Bytes(Data() / "GIF_1.gif", 10);
    Bytes(Data() / "GIF_2.gif", 10);
    std::vector<std::string> opened, icons;
    Open();
    // Both callbacks hold references to locals of this test, so the window must not call them
    // after it returns.
    Window()->m_OnItemClick = [&](FileBrowser_UI::ButtonType, const std::string& path) { opened.push_back(path); };
    Window()->m_OnIconClick = [&](FileBrowser_UI::ButtonType, const std::string& path, int id) {
        icons.push_back(fs::path(path).filename().string() + "#" + std::to_string(id));
    };
    FileBrowser_Button* first = Row(0);
    FileBrowser_Button* second = Row(1);
    first->_tButton->onClick().Invoke();  // selects
    EXPECT_TRUE(opened.empty());
    first->_tButton->onClick().Invoke();  // opens: within the delay
    EXPECT_EQ(opened.size(), 1u);
    second->_tButton->onClick().Invoke();  // another row: selects only
    EXPECT_EQ(opened.size(), 1u);
    // Longer than the double-tap delay, so the next tap on the selected row counts as a first one
    // again.
    host.RunFor(0.8f);
    second->_tButton->onClick().Invoke();  // too late: records the time again
    EXPECT_EQ(opened.size(), 1u);
    second->_tButton->onClick().Invoke();
    EXPECT_EQ(opened.size(), 2u);

    // An icon of a row not selected selects it; the next tap opens, however late.
    first->iconButtons[1].button->onClick().Invoke();
    EXPECT_TRUE(icons.empty());
    host.RunFor(1.0f);
    first->iconButtons[1].button->onClick().Invoke();
    // The number passed along is the icon's index in iconButtons, here 1.
    EXPECT_EQ(icons, (std::vector<std::string>{"GIF_1.gif#1"}));

    // Only a file chooser hands files out.
    Window()->_eFetchMode = FileBrowser_UI::FetchMode::SelectFolder;
    // One tap would now be enough to open, so the unchanged count below is due to the fetch mode
    // alone.
    Window()->_bOpenWithOneClick = true;
    first->_tButton->onClick().Invoke();
    EXPECT_EQ(opened.size(), 2u);
    Window()->_eFetchMode = FileBrowser_UI::FetchMode::SelectFile;
    // With one-click opening and the right mode, a single tap raises the count to 3.
    first->_tButton->onClick().Invoke();
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(GalleryTest, ClosingTwiceRunsTheCloseCallbackOnceAndHasFileBrowserSpansTheSlides) {
    Bytes(Data() / "GIF_1.gif", 10);
    int closed = 0;
    host.LoadScene(GalleryScene::kSceneName);
    host.RunFrames(1);
    FileBrowser_UI* ui = Drov::FileBrowserManager::m_UI();
    ASSERT_NE(ui, nullptr);
    // The scene opens a browser by itself. It is closed first, so that the one shown below carries
    // this test's callbacks.
    ui->HideWindow("");
    host.RunFor(0.7f);
    ASSERT_FALSE(FileBrowser_UI::HasFileBrowser);
    Drov::FileBrowserManager::ShowBrowser("LumoraGifLibrary", [](const std::string&) {},
                                          [&](const std::string&) { ++closed; }, {}, {});
    // True straight after the call, before any frame of the slide-in has run.
    EXPECT_TRUE(FileBrowser_UI::HasFileBrowser);
    EXPECT_TRUE(Drov::FileBrowserManager::IsShowing());
    host.RunFor(0.7f);
    Drov::FileBrowserManager::HideBrowser();
    // The second call arrives while the slide-out is pending and must not count as another close.
    Drov::FileBrowserManager::HideBrowser();
    host.RunFrames(2);
    EXPECT_TRUE(FileBrowser_UI::HasFileBrowser);  // until the slide-out ends
    host.RunFor(0.7f);
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser);
    // Hiding a browser that is already closed must not run the callback either, so the count stays
    // at 1.
    Drov::FileBrowserManager::HideBrowser();
    host.RunFor(0.7f);
    EXPECT_EQ(closed, 1);
}

TEST_F(GalleryTest, AFolderDeletedWhileShownEmptiesTheListAndARenamedFileRefreshes) {
    // Numbers from 100 to 129 all have three digits, so sorting by name equals sorting by number.
    for (int i = 0; i < 30; ++i) Bytes(Data() / ("GIF_" + std::to_string(100 + i) + ".gif"), 10);
    Open();
    // A new gallery opens at its saved position 0, the bottom, where the newest names are.
    EXPECT_EQ(List()->_tView.back().index, 29);
    // A file renamed after listing: the row that would show it asks for a refresh, which lists anew.
    fs::rename(Data() / "GIF_100.gif", Data() / "GIF_200.gif");
    // Scrolling to the top brings the first entry to life, and its file no longer exists under the
    // listed name.
    Window()->_tVirtualView->_tScrollRect->verticalNormalizedPosition(1);
    host.RunFrames(3);
    EXPECT_EQ(ContentNames().back(), "GIF_200.gif");
    // The folder goes: the next refresh leaves no rows of files that are gone.
    fs::remove_all(Data());
    Window()->Refresh(true);
    host.RunFrames(2);
    EXPECT_TRUE(Window()->_tContent.empty());
    EXPECT_TRUE(List()->_tView.empty());
}

TEST_F(GalleryTest, GifThumbnailsAreWrittenOnceBesideTheGifWithItsTime) {
    Bytes(Data() / "GIF_1.gif", 10);
    Bytes(Data() / "GIF_bad.gif", 10);
    const auto gifTime = fs::last_write_time(Data() / "GIF_1.gif") - std::chrono::hours(5);
    // Moved five hours back, so that an equal time on the thumbnail must have been copied and
    // cannot come from writing it just now.
    fs::last_write_time(Data() / "GIF_1.gif", gifTime);
    jobs.frame = Picture(360, 240);
    Open();
    // Both GIFs are asked for, since neither has a cached thumbnail yet.
    ASSERT_EQ(jobs.firstFrameAsks.size(), 2u);
    const fs::path thumbnail = Data() / "GifThumbnails" / "GIF_1.png";
    ASSERT_TRUE(fs::exists(thumbnail));
    EXPECT_EQ(fs::last_write_time(thumbnail), gifTime);
    auto written = FilePathName::Instance().LoadImage(thumbnail.string());
    ASSERT_TRUE(written);
    // The 360 x 240 frame is halved to 180 x 120, which keeps its proportions.
    EXPECT_EQ(written->width(), 180);
    EXPECT_EQ(written->height(), 120);
    EXPECT_TRUE(Row(0)->ShowsGeneratedPicture());
    // Opening again loads the cached file and decodes nothing.
    jobs.firstFrameAsks.clear();
    // With no frame to give, a picture for GIF_1 can only come from the cached file.
    jobs.frame = nullptr;
    Drov::FileBrowserManager::HideBrowser();
    // The slide-out has to finish before the gallery is opened again.
    host.RunFor(0.7f);
    GalleryScene::OpenGifGallery();
    host.RunFor(0.7f);
    // GIF_bad is asked for again, because a failed decode leaves no file behind to load.
    EXPECT_EQ(jobs.firstFrameAsks, (std::vector<std::string>{(Data() / "GIF_bad.gif").string()}));
    // A GIF that does not decode keeps its icon and gets no file.
    FileBrowser_Button* bad = Row(1);
    EXPECT_FALSE(bad->ShowsGeneratedPicture());
    EXPECT_EQ(bad->_tSubImage->texture(), bad->_tGifFile.Get());
    EXPECT_FALSE(fs::exists(Data() / "GifThumbnails" / "GIF_bad.png"));
}

}  // namespace gallerytest

namespace gallerytest {

TEST_F(GalleryTest, SavingANameTakesTheDefaultExtensionAsksBeforeOverwritingAndRefusesPaths) {
    Open();
    FileBrowser_UI* ui = Window();
    auto field = engine::New<engine::GameObject>("FileName", std::make_unique<engine::RectTransform>());
    auto panel = engine::New<engine::GameObject>("Override", std::make_unique<engine::RectTransform>());
    // Starts hidden, so that finding it active later means the window asked.
    panel->SetActive(false);
    ui->_tFileName = field->AddComponent<engine::InputField>();
    ui->_tConfirmFileOverride = panel.Get();
    ui->_sDefaultExtension = ".png";
    ui->_eFetchMode = FileBrowser_UI::FetchMode::SaveFile;
    struct Case {
        std::string name;
        bool exists;
        std::string result;  // empty: still open
        bool asks;
    };
    // A typed extension is replaced and not added to: "b.jpg" becomes b.png. For "c" the file is
    // there, so the window asks and stays open; names that lead out of the folder leave it open
    // without asking.
    const Case cases[] = {
        {"a", false, (Data() / "a.png").string(), false},
        {"b.jpg", false, (Data() / "b.png").string(), false},
        {"c", true, "", true},
        {"../d", false, "", false},
        {"..", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs only after a case that closed the window; a refused name leaves it open for the
        // next one. The same ui pointer is used throughout, because closing hides the window
        // without destroying it.
        if (!FileBrowser_UI::HasFileBrowser) {
            ui->ShowWindow(Data().string(), FileBrowser_UI::FetchMode::SaveFile, ".png");
            host.RunFor(0.6f);
        }
        // Written before saving, under the name with the default extension, since that is the file
        // the window has to find.
        if (c.exists) Bytes(Data() / (c.name + ".png"), 3);
        ui->SaveFile(c.name);
        host.RunFor(0.6f);
        EXPECT_EQ(panel->activeSelf(), c.asks);
        EXPECT_EQ(FileBrowser_UI::HasFileBrowser, c.result.empty());
        if (!c.result.empty()) EXPECT_EQ(ui->_sResult, c.result);
        if (c.asks) {
            // Agreeing to overwrite ends the save like a free name: the panel goes and the full
            // path becomes the result.
            ui->ConfirmSave(true);
            host.RunFor(0.6f);
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_EQ(ui->_sResult, (Data() / "c.png").string());
        }
    }
}

}  // namespace gallerytest
