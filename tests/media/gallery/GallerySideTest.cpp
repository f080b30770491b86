/*
 * Checks the components that sit beside the file list: searching, favourites, history, and
 * creating and pasting folders. Two tests use Thread_Search by itself; the others open the gallery
 * and reach a component on the window's game object, adding it when the scene does not bring it.
 * The components act on the window's current folder, so tests move that folder first and then look
 * at the window's content or at the disk. Searching needs frames to deliver its results, while
 * folder operations are checked straight after the call.
 */
#include "media/gallery/GalleryFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/FileBrowser_Favorites.h"
#include "media/gallery/FileBrowser_FolderManagement.h"
#include "media/gallery/FileBrowser_History.h"
#include "media/gallery/FileBrowser_Search.h"
#include "media/gallery/Thread_Search.h"

namespace gallerytest {

// Takes the job by reference so that the caller can go on asking it. The results are handed over
// here, and a second request finds none left.
std::vector<std::string> Found(Thread_Search& job) {
    job.Start();
    while (!job.Update()) {
    }
    return job.GetLastResults();
}

TEST(ThreadSearchTest, ReportsAFoldersMatchesBeforeThoseBelowAndSurvivesLoopsAndLockedFolders) {
    platform::testing::TempFolder tree;
    const fs::path top = tree.Path();
    fs::create_directories(top / "cats");
    fs::create_directories(top / "old");
    std::ofstream(top / "cat.gif") << "x";
    std::ofstream(top / "old" / "concat.png") << "x";
    // A loop back to the top and a folder nobody may read.
    fs::create_directory_symlink(top, top / "old" / "loop_cat");
    fs::create_directories(top / "locked" / "inner");
    std::ofstream(top / "locked" / "inner" / "cat_hidden.gif") << "x";
    fs::permissions(top / "locked", fs::perms::none);
    Thread_Search job(top.string(), "cat");
    const std::vector<std::string> found = Found(job);
    // Restored before any check, so that the temporary folder can be removed whatever the outcome.
    fs::permissions(top / "locked", fs::perms::owner_all);
    std::vector<std::string> names;
    for (const std::string& path : found) names.push_back(fs::relative(path, top).string());
    // The first two places are fixed: matches in the top folder come before deeper ones, and there
    // the folder "cats" comes before the file.
    std::vector<std::string> expected{"cats", "cat.gif", "old/concat.png"};
    // Root reads every folder, so the locked one only hides its file from other users.
    if (::geteuid() == 0) expected.push_back("locked/inner/cat_hidden.gif");
    // Sub-folders are walked in the platform's order.
    std::sort(names.begin() + 2, names.end());
    std::sort(expected.begin() + 2, expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(job.GetLastResults().empty());  // each path is handed out once
}

TEST(ThreadSearchTest, WildcardsMatchTheWholeName) {
    struct Case {
        std::string name;
        const char* pattern;
        bool match;
    };
    // "?" stands for exactly one character: in "ca.t" two stand between c and t, so it fails,
    // while the a of "cart" fits. "a*c" refuses "ab" because the pattern has to account for the
    // end of the name. The 5000 letters without a b offer many starting points and no match.
    const Case cases[] = {{"concat.png", "*cat*", true}, {"cat", "*cat*", true},  {"Cat.gif", "*cat*", false},
                          {"ca.t", "*c?t*", false},      {"cart", "*c?rt*", true}, {"", "**", true},
                          {"abc", "a*c", true},          {"ab", "a*c", false},     {std::string(5000, 'a'), "*a*b*", false}};
    for (const Case& c : cases) EXPECT_EQ(Thread_Search::Matches(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(GalleryTest, ASearchAddsTheRowsTheSelectedFilterAdmitsAndCancelListsAgain) {
    Bytes(Data() / "cat.gif", 10);
    Bytes(Data() / "dog.gif", 10);
    Bytes(Data() / "old" / "concat.gif", 10);
    // Matches the search text but is no GIF, so the window's filter has to keep it out.
    Bytes(Data() / "old" / "cat_notes.txt", 10);
    Open();
    auto* search = Window()->gameObject()->GetComponent<FileBrowser_Search>();
    search->_bDisableLooseFocusTrigger = false;
    search->Search("cat");
    // The search runs on its own thread, so the wait is bounded by frames and ends early once the
    // thread is done or already released.
    for (int i = 0; i < 50 && search->_tSearchThread && !search->_tSearchThread->IsDone(); ++i) host.RunFrames(1);
    // A few more frames let the window turn the finished results into rows.
    host.RunFrames(3);
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"cat.gif", "concat.gif"}));
    search->Cancel();
    host.RunFrames(2);
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"cat.gif", "dog.gif"}));
}

TEST_F(GalleryTest, FavouritesLastAcrossARestart) {
    Bytes(Data() / "GIF_1.gif", 10);
    const fs::path file = Data() / "GalleryFavorites.txt";
    {
        // Blank lines and padding are there on purpose: loading has to trim the entries and skip
        // the empty ones.
        std::ofstream(file) << "\n   /d/one  \n\n\t/d/two\n  \n";
    }
    EXPECT_EQ(FileBrowser_Favorites::ParseFavorites("\n   /d/one  \r\n\n\t/d/two\n  \n"),
              (std::vector<std::string>{"/d/one", "/d/two"}));
    Open();
    auto* favorites = Window()->gameObject()->AddComponent<FileBrowser_Favorites>();
    // The file is read during the component's first frame, not while it is being added.
    host.RunFrames(1);
    EXPECT_EQ(favorites->_sFavorites, (std::vector<std::string>{"/d/one", "/d/two"}));
    favorites->AddOrRemove();  // the GIF folder joins
    // Stands in for a restart: the new component knows only what the old one wrote to the file.
    engine::Object::DestroyImmediate(favorites);
    auto* again = Window()->gameObject()->AddComponent<FileBrowser_Favorites>();
    host.RunFrames(1);
    EXPECT_EQ(again->_sFavorites, (std::vector<std::string>{"/d/one", "/d/two", Data().string()}));
    again->AddOrRemove();  // and leaves
    // Reads the file with no frame in between, so the change must be written within AddOrRemove
    // itself.
    EXPECT_EQ(FileBrowser_Favorites::ParseFavorites([&] {
                  std::ifstream in(file);
                  return std::string(std::istreambuf_iterator<char>(in), {});
              }()),
              (std::vector<std::string>{"/d/one", "/d/two"}));
}

TEST_F(GalleryTest, HistoryDropsTheForwardEntriesWhenANewFolderOpens) {
    for (const char* name : {"A", "B", "C", "D"}) fs::create_directories(Data() / name);
    Open();
    auto* history = Window()->gameObject()->GetComponent<FileBrowser_History>();
    auto* core = Window()->gameObject()->GetComponent<FileBrowser_Core>();
    // Opening the scene can leave entries of its own. An empty list goes with pointer -1, so that
    // the first folder opened lands at index 0.
    history->_tHistory.clear();
    history->_iCurrentPointer = -1;
    for (const char* name : {"A", "B", "C"}) core->OpenFolder((Data() / name).string());
    // The pointer goes from 2 (C) to 1 and then to 0 (A).
    history->GoToPrevious();
    history->GoToPrevious();
    EXPECT_EQ(Window()->_tCurrentFolder, (Data() / "A").string());
    history->GoToPrevious();  // clamped: already at the start
    core->OpenFolder((Data() / "D").string());
    // D was opened with the pointer at A, so B and C were cut off before D was added.
    EXPECT_EQ(history->_tHistory, (std::vector<std::string>{(Data() / "A").string(), (Data() / "D").string()}));
    history->GoToNext();  // nothing after D
    EXPECT_EQ(Window()->_tCurrentFolder, (Data() / "D").string());
}

TEST_F(GalleryTest, FolderManagementNumbersNamesRefusesBadOnesAndNeverPastesAFolderIntoItself) {
    fs::create_directories(Data() / "photos" / "inner");
    Bytes(Data() / "photos" / "a.gif", 5);
    Bytes(Data() / "photos" / "inner" / "b.gif", 6);
    Open();
    Window()->_eToDisplay = FileBrowser_UI::ToDisplay::Both;
    auto* manage = Window()->gameObject()->AddComponent<FileBrowser_FolderManagement>();
    manage->_tCreateName = Window()->_tAdressBar;  // any field will do
    auto* field = engine::New<engine::GameObject>("Name", std::make_unique<engine::RectTransform>())->AddComponent<engine::InputField>();
    manage->_tCreateName = field;
    manage->_tRenameName = field;
    // Three rounds in the same folder: the first finds "Untitled" free, the next two have to add
    // (0) and (1).
    for (int i = 0; i < 3; ++i) {
        manage->ConfirmCreate();
        manage->CreateDirectory();
    }
    for (const char* made : {"Untitled", "Untitled (0)", "Untitled (1)"}) EXPECT_TRUE(fs::is_directory(Data() / made)) << made;
    for (const char* bad : {"..", "a/b", "", "."}) {
        field->text(bad);
        manage->CreateDirectory();
    }
    // Taken as a path, "a/b" would have created this folder, and ".." would have led outside the
    // data folder.
    EXPECT_FALSE(fs::exists(Data() / "a"));
    EXPECT_FALSE(fs::exists(Data() / ".." / "Untitled (2)"));

    // A folder copied beside itself gets a number and the same content.
    manage->_sCopyPath = (Data() / "photos").string();
    manage->_bCut = false;
    manage->Paste();
    // The two files differ in size, 5 and 6 bytes, so the size shows that the right one arrived,
    // nested folder included.
    EXPECT_EQ(fs::file_size(Data() / "photos (0)" / "inner" / "b.gif"), 6u);
    EXPECT_TRUE(manage->_sCopyPath.empty());
    // Into itself or below: refused, nothing copied.
    for (const fs::path& into : {Data() / "photos", Data() / "photos" / "inner"}) {
        Window()->SetFolder(into.string());
        // Set anew because the paste that succeeded above emptied it.
        manage->_sCopyPath = (Data() / "photos").string();
        manage->Paste();
        EXPECT_FALSE(fs::exists(into / "photos"));
        EXPECT_FALSE(fs::exists(into / "photos (0)"));
    }
    // A copied file next to itself: the number goes after the whole name.
    Window()->SetFolder((Data() / "photos").string());
    manage->_sCopyPath = (Data() / "photos" / "a.gif").string();
    manage->Paste();
    EXPECT_EQ(fs::file_size(Data() / "photos" / "a.gif (0)"), 5u);
}

}  // namespace gallerytest
