/*
 * Exercises file naming by date, path building and file operations inside a scratch folder that
 * each test gets for itself. The fixture redirects the persistent data path there and replaces
 * FilePathName's clock with a frozen one, so names can be compared as whole strings. The clock and
 * the repeat counters are shared by the whole class, which is why TearDown resets the clock and
 * why the counting tests first ask for a name at another time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "imaging/files/FilePathName.h"

namespace {

namespace fs = std::filesystem;

class FilePathNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = fs::temp_directory_path() /
                 ("lumora-fpn-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was aborted may have left this folder behind; its files would upset the tests
        // that list folders.
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        // The data folder is named here but not created. Tests rely on that to see whether a call
        // made it.
        engine::Application::OverridePersistentDataPath(m_Root / "data");
        At(2024, 3, 5, 14, 7, 9, 42);
    }
    void TearDown() override {
        FilePathName::Clock = nullptr;
        engine::Application::OverridePersistentDataPath({});
        fs::remove_all(m_Root);
    }
    // Freezes the clock: the lambda holds its own copy of the time, so each name sees the same
    // instant until the next At. The parts must form a real date, because the result of FromParts
    // is dereferenced unchecked.
    static void At(int y, int mo, int d, int h, int mi, int s, int ms) {
        const DateTime time = *DateTime::FromParts(y, mo, d, h, mi, s, ms);
        FilePathName::Clock = [time] { return time; };
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. The parent folder must exist already.
    void Touch(const fs::path& path, const std::string& text = "x") { std::ofstream(path) << text; }
    // Copies the raw characters, blanks and line ends included. A missing file reads as an empty
    // string, so absence has to be tested with fs::exists.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    fs::path m_Root;
    FilePathName names;
};

TEST_F(FilePathNameTest, SameSecondNamesCountUpAndANewSecondStartsOver) {
    At(2024, 3, 5, 14, 7, 8, 0);
    names.GetGifFileName();  // another second first, so earlier tests cannot carry a count over
    At(2024, 3, 5, 14, 7, 9, 0);
    // The first name of a second has no number and the next gets " 2", so the count includes the
    // unnumbered one.
    EXPECT_EQ(names.GetGifFileName(), "GIF_2024-03-05-14-07-09");
    EXPECT_EQ(names.GetGifFileName(), "GIF_2024-03-05-14-07-09 2");
    FilePathName other;  // the counters belong to the class, not the instance
    EXPECT_EQ(other.GetGifFileName(), "GIF_2024-03-05-14-07-09 3");
    At(2024, 3, 5, 14, 7, 10, 0);
    EXPECT_EQ(names.GetGifFileName(), "GIF_2024-03-05-14-07-10");
}

TEST_F(FilePathNameTest, PhotoNamesShareTheMillisecondCounterAndGifsDoNotDisturbIt) {
    At(2024, 3, 5, 14, 7, 9, 41);
    // Moves the photo counter to another millisecond, so that the first name at 042 comes out
    // without a number whatever ran before.
    names.GetJpgFileName();
    At(2024, 3, 5, 14, 7, 9, 42);
    EXPECT_EQ(names.GetJpgFileName(), "Photo_2024-03-05-14-07-09-042");
    names.GetGifFileName();
    // PNG continues the count begun by JPG, and the GIF name in between neither advances nor
    // resets it. The next call shows that the shared instance uses the same counter.
    EXPECT_EQ(names.GetPngFileName(), "Photo_2024-03-05-14-07-09-042 2");
    EXPECT_EQ(FilePathName::Instance().GetJpgFileName(), "Photo_2024-03-05-14-07-09-042 3");
}

TEST_F(FilePathNameTest, FullPathsLieInTheDataFolder) {
    // No other test here uses this second, so neither path carries a repeat number.
    At(2030, 1, 2, 3, 4, 5, 6);
    // The second argument asks for the folder to be created; neither "Clips" nor the data folder
    // above it exists before this call.
    const std::string path = names.GetGifFullPath("Clips", true);
    EXPECT_EQ(path, (m_Root / "data" / "Clips").string() + "/GIF_2030-01-02-03-04-05.gif");
    EXPECT_TRUE(fs::is_directory(m_Root / "data" / "Clips"));
    EXPECT_TRUE(names.GetPngFullPath().ends_with("/Photo_2030-01-02-03-04-05-006.png"));
}

TEST_F(FilePathNameTest, DateTimeParametersAreClampedAndMillisecondsOptional) {
    EXPECT_EQ(names.GenerateFileNameWithDateTimeParameters(2019, 9, 4, 23, 0, 0), "2019-09-04-23-00-00");
    EXPECT_EQ(names.GenerateFileNameWithDateTimeParameters(2019, 9, 4, 23, 0, 0, 2), "2019-09-04-23-00-00-002");
    // Each part is clamped by itself: 20000 to 9999, month 13 to 12, day 0 to 1, hour 30 to 23,
    // minute -1 to 0, second 99 to 59 and 5000 ms to 999.
    EXPECT_EQ(names.GenerateFileNameWithDateTimeParameters(20000, 13, 0, 30, -1, 99, 5000),
              "9999-12-01-23-00-59-999");
    engine::LogCapture log;
    // Day 31 passes the clamp, but April has 30 days; parts that form no date give an empty name.
    EXPECT_EQ(names.GenerateFileNameWithDateTimeParameters(2021, 4, 31), "");
}

TEST_F(FilePathNameTest, NamesCompareWithTimes) {
    const DateTime t = *DateTime::FromParts(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(names.CompareFileNameWithTime("GIF_2024-03-05-14-07-09", t), 0);
    EXPECT_EQ(names.CompareFileNameWithTime("GIF_2024-03-05-14-07-10", t), 1);
    // The result is the sign of the name's time against t. Here the name lies one millisecond
    // later, so milliseconds count when present.
    EXPECT_EQ(names.CompareFileNameWithTime("Photo_2024-03-05-14-07-09-001", t), 1);
    EXPECT_EQ(names.CompareFileNameWithTime("GIF_2024-03-05-14-07-08", t), -1);
    // Later names of the same second carry a repeat count after a blank; their time is that second.
    EXPECT_EQ(names.CompareFileNameWithTime("GIF_2024-03-05-14-07-09 2", t), 0);
    EXPECT_EQ(names.CompareFileNameWithTime("Photo_2024-03-05-14-07-09-001 3", t), 1);
    EXPECT_TRUE(names.CheckFileNameWithinDateTimeInterval("GIF_2024-03-05-14-07-09 2", t, t.AddSeconds(1)));
    // The lower bound belongs to the interval, since the name's time equals t. In the next check
    // 14:07:11 lies one second past the upper bound.
    EXPECT_TRUE(names.CheckFileNameWithinDateTimeInterval("GIF_2024-03-05-14-07-09", t, t.AddSeconds(1)));
    EXPECT_FALSE(names.CheckFileNameWithinDateTimeInterval("GIF_2024-03-05-14-07-11", t, t.AddSeconds(1)));
}

TEST_F(FilePathNameTest, ValidFileNameReplacesEveryReservedCharacter) {
    // Twelve reserved characters become twelve underscores, one for one, so neighbours are not
    // merged. Dots and blanks stay.
    EXPECT_EQ(names.EnsureValidFileName("a[b]c:d\\e/f*g?h|i<j>k'l\"m.gif"), "a_b_c_d_e_f_g_h_i_j_k_l_m.gif");
    EXPECT_EQ(names.EnsureValidFileName("plain name.png"), "plain name.png");
}

TEST_F(FilePathNameTest, ValidPathTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"HTTPS://x.org/a.gif", "HTTPS://x.org/a.gif"}, {"http://x", "http://x"},
        {"/IDBFS/a/b", "/IDBFS/a/b"},                   {"jar:file:///a!/b", "jar:file:///a!/b"},
        {"FILE:///a/b", "FILE:///a/b"},                 {"//data/x", "file:///data/x"},
        {"/storage/a.gif", "file:///storage/a.gif"},    {"", "file:///"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(names.EnsureValidPath(path), expected) << path;
    // EnsureLocalPath accepts only the file scheme, so an http address is treated as a plain path
    // and prefixed.
    EXPECT_EQ(names.EnsureLocalPath("http://x"), "file:///http://x");
    EXPECT_EQ(names.EnsureLocalPath("file:///a"), "file:///a");
}

TEST_F(FilePathNameTest, FilePathsFilterByExtensionIgnoringCase) {
    for (const char* name : {"a.jpg", "b.JPG", "c.png", "d.gif"}) Touch(m_Root / name);
    // A folder whose name matches the filter must not be listed as a file.
    fs::create_directories(m_Root / "sub.jpg");
    std::vector<std::string> extensions = {".JPG"};
    auto paths = names.GetFilePaths(m_Root.string(), &extensions);
    ASSERT_TRUE(paths);
    // Directory iteration has no set order, so the paths are sorted before the comparison.
    std::sort(paths->begin(), paths->end());
    EXPECT_EQ(*paths, (std::vector<std::string>{(m_Root / "a.jpg").string(), (m_Root / "b.JPG").string()}));
    // The filter is lowered in place: the caller's own vector changes.
    EXPECT_EQ(extensions, std::vector<std::string>{".jpg"});
    EXPECT_EQ(names.GetFilePaths(m_Root.string())->size(), 4u);
    // A missing folder gives no list at all, which differs from an empty list.
    EXPECT_FALSE(names.GetFilePaths((m_Root / "missing").string()));
}

TEST_F(FilePathNameTest, MoveAndCopyRefuseAnExistingTargetUnlessAskedToReplace) {
    Touch(m_Root / "GIF_T_Temp.gif", "new");
    Touch(m_Root / "GIF_T.gif", "old");
    engine::LogCapture log;
    EXPECT_FALSE(names.MoveFile((m_Root / "GIF_T_Temp.gif").string(), (m_Root / "GIF_T.gif").string()));
    EXPECT_EQ(Read(m_Root / "GIF_T.gif"), "old");
    EXPECT_TRUE(fs::exists(m_Root / "GIF_T_Temp.gif"));
    EXPECT_FALSE(names.CopyFile((m_Root / "GIF_T_Temp.gif").string(), (m_Root / "GIF_T.gif").string()));

    EXPECT_TRUE(names.MoveFile((m_Root / "GIF_T_Temp.gif").string(), (m_Root / "GIF_T.gif").string(), true));
    EXPECT_EQ(Read(m_Root / "GIF_T.gif"), "new");
    EXPECT_FALSE(fs::exists(m_Root / "GIF_T_Temp.gif"));
    // A name without "_Temp" moved to itself with "_Temp" removed stays where it is.
    EXPECT_TRUE(names.MoveFile((m_Root / "GIF_T.gif").string(), (m_Root / "." / "GIF_T.gif").string(), true));
    EXPECT_EQ(Read(m_Root / "GIF_T.gif"), "new");

    EXPECT_TRUE(names.CopyFile((m_Root / "GIF_T.gif").string(), (m_Root / "deep" / "copy.gif").string()));
    EXPECT_EQ(Read(m_Root / "deep" / "copy.gif"), "new");
    // The source is still there afterwards: RenameFile produces a copy under the new name in the
    // same folder.
    EXPECT_TRUE(names.RenameFile((m_Root / "GIF_T.gif").string(), "renamed.gif"));
    EXPECT_TRUE(fs::exists(m_Root / "GIF_T.gif"));
    EXPECT_EQ(Read(m_Root / "renamed.gif"), "new");

    // A missing source is quietly nothing.
    EXPECT_TRUE(names.MoveFile((m_Root / "none").string(), (m_Root / "x").string()));
    EXPECT_FALSE(fs::exists(m_Root / "x"));
    EXPECT_FALSE(names.ReadFileToBytes((m_Root / "none").string()));
}

TEST_F(FilePathNameTest, WritesCreateTheirFolder) {
    const std::vector<std::uint8_t> bytes = {65, 66};
    EXPECT_TRUE(names.WriteBytesToFile((m_Root / "a" / "b.bin").string(), bytes));
    EXPECT_EQ(*names.ReadFileToBytes((m_Root / "a" / "b.bin").string()), bytes);
    // Each byte is written in decimal followed by the separator, so the text also ends with one:
    // 65 and 66 become "65,66,".
    EXPECT_TRUE(names.WriteBytesToText(bytes, (m_Root / "t" / "n.txt").string(), ",", false));
    EXPECT_EQ(Read(m_Root / "t" / "n.txt"), "65,66,");
    Touch(m_Root / "file");
    engine::LogCapture log;
    // "file" is a plain file, so no folder can be made at that path. The error must come back as
    // false plus a log entry, not as an exception.
    EXPECT_FALSE(names.FileStreamTo((m_Root / "file" / "under-a-file").string(), bytes));
    EXPECT_TRUE(log.Contains("Exception caught in process: "));
}

// Folder and file names joined to the data or gallery folder must not lead out of it.
TEST_F(FilePathNameTest, NamesThatLeaveTheirFolderAreRefusedWithAnError) {
    // Two levels below m_Root, the relative escapes tried here would still land inside m_Root,
    // where the listing further down finds them.
    const fs::path gallery = m_Root / "gallery" / "inner";
    fs::create_directories(gallery);
    const std::vector<std::uint8_t> bytes = {1};
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string nul("a\0b", 3);
    engine::LogCapture log;
    for (const std::string& folder : {std::string("../escape"), std::string("a/../../escape"), std::string("/tmp/abs"), nul}) {
        EXPECT_EQ(names.SaveBytes(bytes, folder, "x.png", gallery), "") << folder;
        EXPECT_EQ(names.GetSaveDirectory(false, folder, true), "") << folder;
        EXPECT_EQ(names.GetGifFullPath(folder, true), "") << folder;
    }
    // File names follow a stricter rule than folders: "sub/x.png" is refused here, while the
    // folder "sub/folder" is accepted below.
    for (const std::string& file : {std::string("../x.png"), std::string("sub/x.png"), std::string(".."), nul + ".png"})
        EXPECT_EQ(names.SaveBytes(bytes, "", file, gallery), "") << file;
    Touch(gallery / "photo.png");
    for (const std::string& file : {std::string("../../renamed.png"), std::string("/tmp/renamed.png"), nul})
        EXPECT_FALSE(names.RenameFile((gallery / "photo.png").string(), file)) << file;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[FilePathName]"));
    std::vector<fs::path> written;
    // Listing the whole tree proves that a refusal comes before anything is created: even the data
    // folder is absent, although creation was asked for.
    for (const auto& entry : fs::recursive_directory_iterator(m_Root)) written.push_back(entry.path());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<fs::path>{m_Root / "gallery", gallery, gallery / "photo.png"}));

    EXPECT_EQ(names.SaveBytes(bytes, "sub/folder", "x.png", gallery), (gallery / "sub/folder/x.png").string());
    EXPECT_TRUE(names.RenameFile((gallery / "photo.png").string(), "renamed.png"));
    EXPECT_TRUE(fs::exists(gallery / "renamed.png"));
}

TEST_F(FilePathNameTest, SavedTexturesAndLoadedImages) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(4, 2);
    for (auto& c : texture->Pixels()) c = {10, 20, 30, 255};
    // PNG is lossless, so the loaded pixels can be compared for equality.
    const std::string png = names.SaveTextureAs(texture.Get(), FilePathName::SaveFormat::PNG);
    ASSERT_FALSE(png.empty());
    engine::Ref<engine::Texture2D> loaded = names.LoadImage(png);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixels32(), texture->GetPixels32());

    // The fourth argument selects JPG, as the expected extension shows; the given name replaces
    // the dated one.
    const std::string named = names.SaveTextureAs(texture.Get(), FilePathName::AppPath::PersistentDataPath, "Caps",
                                                  true, "shot");
    EXPECT_EQ(named, (m_Root / "data" / "Caps" / "shot.jpg").string());
    EXPECT_TRUE(fs::exists(named));
    EXPECT_EQ(names.SaveImage(texture.Get(), "Album", "pic", FilePathName::SaveFormat::PNG, m_Root),
              (m_Root / "Album" / "pic.png").string());

    engine::LogCapture log;
    EXPECT_EQ(names.SaveTextureAs(texture.Get(), FilePathName::SaveFormat::GIF), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not available"));
    EXPECT_EQ(names.SaveTextureAs(texture.Get(), FilePathName::SaveFormat::NONE), "");

    Touch(m_Root / "broken.png", "no picture");
    EXPECT_FALSE(names.LoadImage((m_Root / "broken.png").string()));
    EXPECT_FALSE(names.LoadImage((m_Root / "missing.png").string()));
    auto sprite = names.Texture2DToSprite(texture.Get());
    EXPECT_EQ(sprite->rect().width, 4);
    // The pivot is in pixels: the centre of a 4 x 2 texture is (2, 1).
    EXPECT_EQ(sprite->pivot(), engine::Vector2(2, 1));
}

TEST_F(FilePathNameTest, AppPathsNameThePlatformFolders) {
    EXPECT_EQ(names.GetAppPath(FilePathName::AppPath::PersistentDataPath), (m_Root / "data").string());
    EXPECT_FALSE(names.GetAppPath(FilePathName::AppPath::DataPath).empty());
    // 9 matches no named folder; such a value gives an empty path.
    EXPECT_EQ(names.GetAppPath(static_cast<FilePathName::AppPath>(9)), "");
    EXPECT_EQ(names.GetSaveDirectory(false, "X"), (m_Root / "data" / "X").string());
}

}  // namespace
