/*
 * Runs PickedFileCopy on tiny files made byte by byte in a temporary data folder, with picks in
 * one subfolder and copies in another. A successful copy must match the pick's bytes and be the
 * only file in the target folder. A refused one must return the right Problem and leave that
 * folder empty. The GIF tests go through CopyGif, and the last test passes its own check to the
 * general Copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "app/camera/PickedFileCopy.h"

namespace {

namespace fs = std::filesystem;
using Problem = PickedFileCopy::Problem;

// The smallest whole GIF: one white pixel.
const std::vector<std::uint8_t> kPixelGif = {'G',  'I',  'F',  '8',  '9',  'a',  1,    0,    1,    0,    0x80,
                                             0,    0,    0xff, 0xff, 0xff, 0,    0,    0,    0x2c, 0,    0,
                                             0,    0,    1,    0,    1,    0,    0,    2,    2,    0x44, 0x01,
                                             0,    0x3b};

// Rewrites only the logical screen size in bytes 6 to 9, low byte first: a width of 300 (0x012c)
// becomes 2c 01. The picture inside stays one pixel, so a refusal comes from the declared size
// alone.
std::vector<std::uint8_t> WithScreen(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = kPixelGif;
    bytes[6] = width & 0xff, bytes[7] = width >> 8, bytes[8] = height & 0xff, bytes[9] = height >> 8;
    return bytes;
}

// Replaces a file of the same name. An empty vector leaves a file of zero bytes, which the "empty"
// case relies on.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, so a missing copy fails the comparison with the
// expected bytes.
std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory order is unspecified. The callers expect one name or none, so they need no sorting.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class PickedFileCopyTest : public TempDataFolderTest {
protected:
    void SetUp() override {
        // Runs first because the folders below are made inside m_Folder, which comes from the base
        // class.
        TempDataFolderTest::SetUp();
        fs::create_directories(m_Folder / "picks");
        fs::create_directories(m_Folder / "gifs");
    }
    fs::path Pick(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = m_Folder / "picks" / name;
        Write(path, bytes);
        return path;
    }
    // Sparse, so the test writes nothing near its size.
    fs::path Oversized(const std::string& name) {
        // Starts as a whole GIF and is then grown to one byte over the limit, so its size is the
        // reason for the refusal.
        const fs::path path = Pick(name, kPixelGif);
        fs::resize_file(path, PickedFileCopy::kMaxBytes + 1);
        return path;
    }
    fs::path Target() const { return m_Folder / "gifs" / "GIF_2024-01-02-03-04-05-006.gif"; }
};

TEST_F(PickedFileCopyTest, AWholeGifIsCopiedUnderItsNewNameAndNothingElseStays) {
    // A temporary file a killed import left behind is simply written over.
    Write(m_Folder / "gifs" / (std::string(PickedFileCopy::kTemporaryStem) + ".gif"), {1, 2, 3});
    const fs::path picked = Pick("a.gif", kPixelGif);
    ASSERT_EQ(PickedFileCopy::CopyGif(picked.string(), Target().string()), Problem::None);
    EXPECT_EQ(Read(Target()), kPixelGif);
    // A single name also shows that the leftover temporary file did not survive.
    EXPECT_EQ(Names(m_Folder / "gifs"), std::vector<std::string>{Target().filename().string()});
    EXPECT_TRUE(fs::exists(picked)) << "the pick is copied, not moved";
    EXPECT_STREQ(PickedFileCopy::ImportMessageKey(Problem::None), "");
}

TEST_F(PickedFileCopyTest, ABrokenOrVanishedPickChangesNothingAndSaysWhy) {
    // Drops the last 4 of 35 bytes. What remains ends right after the length byte that announces 2
    // bytes of picture data, so the data, its end mark and the closing 0x3b are all absent.
    std::vector<std::uint8_t> truncated(kPixelGif.begin(), kPixelGif.end() - 4);
    // The first 19 bytes are the signature (6), the screen description (7) and two colours (6).
    // With the closing 0x3b added, the file is properly ended but holds no picture.
    std::vector<std::uint8_t> noPicture(kPixelGif.begin(), kPixelGif.begin() + 19);
    noPicture.push_back(0x3b);
    struct Case {
        const char* what;
        fs::path pick;
        Problem problem;
        const char* messageKey;
    };
    // The picks are written while this array is built, so they exist before the loop starts;
    // gone.gif is never created.
    const Case cases[] = {
        {"gone before the copy", m_Folder / "picks" / "gone.gif", Problem::Gone, "LABEL_ImportGifGone"},
        {"a folder named .gif", m_Folder / "picks", Problem::Gone, "LABEL_ImportGifGone"},
        {"empty", Pick("empty.gif", {}), Problem::Damaged, "LABEL_ImportGifDamaged"},
        {"no GIF inside", Pick("text.gif", {'h', 'e', 'l', 'l', 'o', 0x3b}), Problem::Damaged, "LABEL_ImportGifDamaged"},
        {"cut off", Pick("cut.gif", truncated), Problem::Damaged, "LABEL_ImportGifDamaged"},
        {"no picture", Pick("nopicture.gif", noPicture), Problem::Damaged, "LABEL_ImportGifDamaged"},
        {"a screen too large to show", Pick("huge.gif", WithScreen(65535, 65535)), Problem::TooLarge,
         "LABEL_ImportGifTooLarge"},
        {"a file past the size limit", Oversized("big.gif"), Problem::TooLarge, "LABEL_ImportGifTooLarge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickedFileCopy::CopyGif(c.pick.string(), Target().string()), c.problem);
        EXPECT_STREQ(PickedFileCopy::ImportMessageKey(c.problem), c.messageKey);
        // Checked after every case, so a leftover is reported under the case that made it.
        EXPECT_TRUE(Names(m_Folder / "gifs").empty());
    }
}

TEST_F(PickedFileCopyTest, AFolderThatCannotBeWrittenLeavesNoHalfFile) {
    // The target's folder is a file, so neither the temporary file nor the GIF can be made.
    Write(m_Folder / "blocked", {0});
    const fs::path target = m_Folder / "blocked" / "GIF_x.gif";
    // The pick is a whole GIF, so the failure can only come from the writing side.
    EXPECT_EQ(PickedFileCopy::CopyGif(Pick("a.gif", kPixelGif).string(), target.string()), Problem::NotWritten);
    EXPECT_TRUE(fs::is_regular_file(m_Folder / "blocked"));
    EXPECT_STREQ(PickedFileCopy::ImportMessageKey(Problem::NotWritten), "LABEL_ImportGifNotWritten");
}

}  // namespace

namespace {

TEST_F(PickedFileCopyTest, AnotherCheckSeesTheBytesWrittenAndItsRefusalWritesNothing) {
    // These four bytes are no PNG. Copy leaves the judgement to the check it is given, not to the
    // file's extension.
    const fs::path picked = Pick("a.png", {1, 2, 3, 4});
    const fs::path target = m_Folder / "gifs" / "_Temp.png";
    std::vector<std::uint8_t> seen;
    const auto refuse = [&seen](std::span<const std::uint8_t> bytes) {
        // The span is only a view of the bytes, so they are copied out to be compared after Copy
        // has returned.
        seen.assign(bytes.begin(), bytes.end());
        return Problem::Damaged;
    };
    EXPECT_EQ(PickedFileCopy::Copy(picked.string(), target.string(), refuse), Problem::Damaged);
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(Names(m_Folder / "gifs").empty());

    // The same pick and target now succeed, so the earlier refusal left nothing behind that blocks
    // a second try.
    const auto accept = [](std::span<const std::uint8_t>) { return Problem::None; };
    ASSERT_EQ(PickedFileCopy::Copy(picked.string(), target.string(), accept), Problem::None);
    EXPECT_EQ(Read(target), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(Names(m_Folder / "gifs"), std::vector<std::string>{"_Temp.png"}) << "the temporary file is renamed away";
}

}  // namespace
