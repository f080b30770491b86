/*
 * Saves and copies files into album folders under a temporary gallery, then checks the files on
 * disk, the index that lists them and the refusals. The fixture points LUMORA_GALLERY_DIR at a
 * fresh folder, so the static DeviceAlbums calls find their root through the environment. A save
 * gives back the final path on success and an empty result on refusal, with the reason in the log.
 * The last test uses no fixture, because it checks how the root is chosen when that variable gives
 * none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "platform/albums/DeviceAlbums.h"
#include "platform/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;
using platform::testing::TempFolder;
namespace fs = std::filesystem;

// Reads in binary so that the bytes come back as written. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class DeviceAlbumsTest : public ::testing::Test {
protected:
    // Must stay declared before the variable below, whose initialiser uses its path. Members are
    // destroyed in reverse order, so the folder outlives the setting that names it.
    TempFolder root;
    ScopedEnv gallery{"LUMORA_GALLERY_DIR", root.Path().string()};
};

TEST_F(DeviceAlbumsTest, NumberedNamesTakeTheFirstFreeNumber) {
    fs::create_directories(root.Path() / "Lumora GIF");
    std::ofstream(root.Path() / "Lumora GIF" / "GIF_1.gif") << "one";
    std::ofstream(root.Path() / "Lumora GIF" / "GIF_2.gif") << "two";

    // "{0}" stands for the number. GIF_1 and GIF_2 are taken, so this becomes GIF_3 and the
    // existing files keep their content.
    auto saved = DeviceAlbums::SaveBytes("Lumora GIF", "GIF_{0}.gif", Bytes("three"), MediaKind::Image);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, root.Path() / "Lumora GIF" / "GIF_3.gif");
    EXPECT_EQ(ReadText(*saved), "three");
    EXPECT_EQ(ReadText(root.Path() / "Lumora GIF" / "GIF_1.gif"), "one");
    // Asks for the path without saving: with 1 to 3 in use the next free number is 4.
    EXPECT_EQ(DeviceAlbums::SavePath("Lumora GIF", "GIF_{0}.gif"), root.Path() / "Lumora GIF" / "GIF_4.gif");
}

TEST_F(DeviceAlbumsTest, PlainNamesOverwriteAndLeaveNoTemporaryFiles) {
    ASSERT_TRUE(DeviceAlbums::SaveBytes("Lumora", "Photo_1.jpg", Bytes("first"), MediaKind::Image));
    auto again = DeviceAlbums::SaveBytes("Lumora", "Photo_1.jpg", Bytes("second"), MediaKind::Image);
    ASSERT_TRUE(again);
    EXPECT_EQ(ReadText(*again), "second");
    int files = 0;
    // Counts whatever is in the album, so a leftover temporary file would make it 2. The cast
    // keeps the compiler from warning about the unused entry.
    for (const auto& entry : fs::directory_iterator(root.Path() / "Lumora")) ++files, (void)entry;
    EXPECT_EQ(files, 1);
}

TEST_F(DeviceAlbumsTest, TheIndexListsEachSavedFileOnce) {
    fs::path source = root.Path() / "clip.mp4";
    std::ofstream(source) << "video";
    ASSERT_TRUE(DeviceAlbums::SaveBytes("Lumora", "Code_{0}.png", Bytes("png"), MediaKind::Image));
    ASSERT_TRUE(DeviceAlbums::CopyFile(source, "Lumora", "Video.mp4", MediaKind::Video));
    // Repeats the copy on purpose: three saves must give two index entries, as the second video
    // replaces the first under the same name.
    ASSERT_TRUE(DeviceAlbums::CopyFile(source, "Lumora", "Video.mp4", MediaKind::Video));

    auto index = DeviceAlbums::ReadIndex();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].album, "Lumora");
    // The index holds the final name with its number filled in, not the "{0}" pattern.
    EXPECT_EQ(index[0].file, "Code_1.png");
    EXPECT_EQ(index[1].file, "Video.mp4");
    EXPECT_EQ(index[1].kind, MediaKind::Video);
    EXPECT_EQ(ReadText(root.Path() / "Lumora" / "Video.mp4"), "video");
}

TEST_F(DeviceAlbumsTest, NamesThatLeaveTheirFolderAreRefused) {
    engine::LogCapture log;
    // An album must be a single folder name. The backslash is refused too, although Linux would
    // accept it within a name.
    for (const char* album : {"", ".", "..", "../outside", "a/b", "a\\b"})
        EXPECT_FALSE(DeviceAlbums::SaveBytes(album, "x.png", Bytes("x"), MediaKind::Image)) << album;
    for (const char* file : {"", "..", "../x.png", "sub/x.png", "/etc/x"})
        EXPECT_FALSE(DeviceAlbums::SaveBytes("Lumora", file, Bytes("x"), MediaKind::Image)) << file;
    // A refusal must come before any side effect: no folder beside the gallery, no file in its
    // root and no index entry.
    EXPECT_FALSE(fs::exists(root.Path().parent_path() / "outside"));
    EXPECT_FALSE(fs::exists(root.Path() / "x.png"));
    EXPECT_TRUE(DeviceAlbums::ReadIndex().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[DeviceAlbums] Invalid"));
}

TEST_F(DeviceAlbumsTest, NamesTheFileSystemOrTheIndexCannotHoldAreRefusedWithAnError) {
    // 255 bytes is the usual limit for one name on Linux file systems, tried here for the album
    // and the file at once.
    const std::string longest(255, 'a');
    ASSERT_TRUE(DeviceAlbums::SaveBytes(longest, longest, Bytes("x"), MediaKind::Image))
        << "the temporary name must not make a name at the limit too long";
    EXPECT_EQ(DeviceAlbums::ReadIndex().size(), 1u);

    engine::LogCapture log;
    const std::string tooLong(256, 'a');
    // The explicit length keeps the NUL inside the string; without it the name would be just "a".
    const std::string withNul("a\0b", 3);
    for (const std::string& name : {tooLong, std::string("tab\there"), std::string("line\nbreak"), withNul,
                                    std::string("bell\a"), std::string("del\x7f")}) {
        // The inner check wants an empty result and the outer one no exception, so a bad name has
        // to be turned down in the ordinary way.
        EXPECT_NO_THROW(EXPECT_FALSE(DeviceAlbums::SaveBytes(name, "x.png", Bytes("x"), MediaKind::Image))) << name;
        EXPECT_NO_THROW(EXPECT_FALSE(DeviceAlbums::SaveBytes("Lumora", name, Bytes("x"), MediaKind::Image))) << name;
    }
    EXPECT_EQ(DeviceAlbums::ReadIndex().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[DeviceAlbums] Invalid"));
}

TEST_F(DeviceAlbumsTest, AnAlbumFolderLinkedOutsideTheGalleryIsNotWrittenThrough) {
    TempFolder outside;
    // "Linked" is a valid name and lies inside the gallery, so the name check alone would let it
    // pass; where the link leads has to be looked at as well.
    fs::create_directory_symlink(outside.Path(), root.Path() / "Linked");
    engine::LogCapture log;
    EXPECT_FALSE(DeviceAlbums::SaveBytes("Linked", "x.png", Bytes("x"), MediaKind::Image));
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "leads outside the gallery"));
}

TEST_F(DeviceAlbumsTest, CopyingAMissingFileGivesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(DeviceAlbums::CopyFile(root.Path() / "missing.gif", "Lumora", "a.gif", MediaKind::Image));
    EXPECT_FALSE(DeviceAlbums::CopyFile(root.Path(), "Lumora", "a.gif", MediaKind::Image)) << "a folder is no file";
}

TEST(DeviceAlbumsRootTest, FallsBackToTheXdgPicturesFolderThenToPicturesInHome) {
    TempFolder home;
    // An empty variable counts as not set, so the search goes on to the next place.
    ScopedEnv noGallery("LUMORA_GALLERY_DIR", "");
    ScopedEnv homeEnv("HOME", home.Path().string());
    ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "cfg").string());
    // The config folder does not exist yet, which leaves "Pictures" under HOME.
    EXPECT_EQ(DeviceAlbums::Root(), home.Path() / "Pictures");

    fs::create_directories(home.Path() / "cfg");
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // Root() reads it. The desktop line must be passed over, and $HOME in the pictures line is
    // replaced by the home folder.
    std::ofstream(home.Path() / "cfg" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(DeviceAlbums::Root(), home.Path() / "Bilder");
}

}  // namespace
}  // namespace platform
