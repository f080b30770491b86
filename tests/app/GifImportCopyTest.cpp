/*
 * Runs the GIF import copy on real files and judges it by three things: the returned outcome, the
 * message key for that outcome, and what is left on disk. The fixture keeps sources in "picks" and
 * results in "gifs", so a stray temporary file shows up in a plain listing of "gifs". The picks
 * are made from one tiny GIF held in memory, which the tests cut short or patch to get the damaged
 * and oversized ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "app/camera/GifImportCopy.h"

namespace {

namespace fs = std::filesystem;
using Outcome = GifImportCopy::Outcome;

// The smallest whole GIF: one white pixel.
const std::vector<std::uint8_t> kPixelGif = {'G',  'I',  'F',  '8',  '9',  'a',  1,    0,    1,    0,    0x80,
                                             0,    0,    0xff, 0xff, 0xff, 0,    0,    0,    0x2c, 0,    0,
                                             0,    0,    1,    0,    1,    0,    0,    2,    2,    0x44, 0x01,
                                             0,    0x3b};

// Bytes 6 to 9 of a GIF hold the screen width and height, low byte first: 65535 becomes 0xff 0xff,
// and 1 becomes 1 0. The picture inside stays one pixel, so only the announced screen grows.
std::vector<std::uint8_t> WithScreen(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = kPixelGif;
    bytes[6] = width & 0xff, bytes[7] = width >> 8, bytes[8] = height & 0xff, bytes[9] = height >> 8;
    return bytes;
}

// The stream closes on return, so the bytes are on disk before the copy under test opens the file.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty vector, so a missing copy fails the comparison
// with the pixel GIF.
std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory order is unspecified. The callers expect no entry or exactly one, so they need no
// sorting.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class GifImportCopyTest : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        fs::create_directories(m_Folder / "picks");
        fs::create_directories(m_Folder / "gifs");
    }
    fs::path Pick(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = m_Folder / "picks" / name;
        Write(path, bytes);
        return path;
    }
    fs::path Target() const { return m_Folder / "gifs" / "GIF_2024-01-02-03-04-05-006.gif"; }
};

TEST_F(GifImportCopyTest, AWholeGifIsCopiedUnderItsNewNameAndNothingElseStays) {
    // A temporary file a killed import left behind is simply written over.
    Write(m_Folder / "gifs" / GifImportCopy::kTemporaryName, {1, 2, 3});
    const fs::path picked = Pick("a.gif", kPixelGif);
    ASSERT_EQ(GifImportCopy::Copy(picked.string(), Target().string()), Outcome::Copied);
    EXPECT_EQ(Read(Target()), kPixelGif);
    // The listing must hold the target alone, which also proves that the temporary file written
    // above is gone.
    EXPECT_EQ(Names(m_Folder / "gifs"), std::vector<std::string>{Target().filename().string()});
    EXPECT_TRUE(fs::exists(picked)) << "the pick is copied, not moved";
    EXPECT_STREQ(GifImportCopy::MessageKey(Outcome::Copied), "");
}

TEST_F(GifImportCopyTest, ABrokenOrVanishedPickChangesNothingAndSaysWhy) {
    // Dropping the last four bytes leaves a data block that announces two bytes and has none, with
    // no end marker.
    std::vector<std::uint8_t> truncated(kPixelGif.begin(), kPixelGif.end() - 4);
    // The first 19 bytes are the header (6), the screen description (7) and two palette colours
    // (6). With the end marker 0x3b added, the file is closed properly but holds no picture.
    std::vector<std::uint8_t> noPicture(kPixelGif.begin(), kPixelGif.begin() + 19);
    noPicture.push_back(0x3b);
    struct Case {
        const char* what;
        fs::path pick;
        Outcome outcome;
        const char* messageKey;
    };
    const Case cases[] = {
        {"gone before the copy", m_Folder / "picks" / "gone.gif", Outcome::Gone, "LABEL_ImportGifGone"},
        {"a folder named .gif", m_Folder / "picks", Outcome::Gone, "LABEL_ImportGifGone"},
        {"empty", Pick("empty.gif", {}), Outcome::Damaged, "LABEL_ImportGifDamaged"},
        {"no GIF inside", Pick("text.gif", {'h', 'e', 'l', 'l', 'o', 0x3b}), Outcome::Damaged, "LABEL_ImportGifDamaged"},
        {"cut off", Pick("cut.gif", truncated), Outcome::Damaged, "LABEL_ImportGifDamaged"},
        {"no picture", Pick("nopicture.gif", noPicture), Outcome::Damaged, "LABEL_ImportGifDamaged"},
        {"a screen too large to show", Pick("huge.gif", WithScreen(65535, 65535)), Outcome::TooLarge,
         "LABEL_ImportGifTooLarge"},
    };
    // The cases share one target, so a file left by one of them would also fail the listing of
    // those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GifImportCopy::Copy(c.pick.string(), Target().string()), c.outcome);
        EXPECT_STREQ(GifImportCopy::MessageKey(c.outcome), c.messageKey);
        EXPECT_TRUE(Names(m_Folder / "gifs").empty());
    }
}

TEST_F(GifImportCopyTest, AFolderThatCannotBeWrittenLeavesNoHalfFile) {
    // The target's folder is a file, so neither the temporary file nor the GIF can be made.
    Write(m_Folder / "blocked", {0});
    const fs::path target = m_Folder / "blocked" / "GIF_x.gif";
    EXPECT_EQ(GifImportCopy::Copy(Pick("a.gif", kPixelGif).string(), target.string()), Outcome::NotWritten);
    // The failed copy must not have removed or replaced the file that stands where the folder
    // should be.
    EXPECT_TRUE(fs::is_regular_file(m_Folder / "blocked"));
    EXPECT_STREQ(GifImportCopy::MessageKey(Outcome::NotWritten), "LABEL_ImportGifNotWritten");
}

}  // namespace
