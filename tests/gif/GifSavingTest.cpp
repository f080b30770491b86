/*
 * Saves textures as GIF through FilePathName and checks the files the installed converter writes.
 * The fixture installs the GIF saving hook and freezes the clock, so the names in the data folder
 * can be predicted. A test starts a save, runs the host until the output decodes, then compares
 * size, frame count and raw block bytes. The save call returns a path before the GIF is complete,
 * so the content may be read only after WhenWritten or RunUntil has succeeded.
 */
#include <gtest/gtest.h>

#include "ConverterFixture.h"
#include "engine/Debug.h"
#include "imaging/files/FilePathName.h"

namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::Texture2D;

// FilePathName's GIF saving through the installed converter.
class GifSavingTest : public ConverterFixture {
protected:
    void SetUp() override {
        ConverterFixture::SetUp();
        LoopkitTexturesToGIF::InstallGifSaving();
        // Gives the name part GIF_2024-03-05-14-07-09 that the tests compare; the 42 after the
        // seconds is not part of that prefix.
        const DateTime time = *DateTime::FromParts(2024, 3, 5, 14, 7, 9, 42);
        FilePathName::Clock = [time] { return time; };
    }
    void TearDown() override {
        // Clock is static, so a lambda left in it would carry the frozen time into later tests.
        FilePathName::Clock = nullptr;
        ConverterFixture::TearDown();
    }

    // Runs until the file at path decodes as a GIF.
    giftest::Decoded WhenWritten(const std::string& path) {
        giftest::Decoded gif;
        EXPECT_TRUE(RunUntil([&] {
            // One byte is the placeholder SaveImage puts at its target, so anything under two
            // bytes means the GIF has not arrived yet.
            if (!fs::exists(path) || fs::file_size(path) < 2) return false;
            gif = giftest::Decode(Read(path));
            return !gif.frames.empty();
        }));
        // After a timeout this still returns, with the failure recorded; if no decode was tried,
        // the sizes hold their 99 defaults.
        return gif;
    }
};

TEST_F(GifSavingTest, ATextureSavedAsGifIsAOneFrameFileInTheDataFolder) {
    Ref<Texture2D> texture = Solid(6, 4, {200, 30, 30, 255});
    const std::string path = FilePathName::Instance().SaveTextureAs(texture.Get(), FilePathName::SaveFormat::GIF);
    EXPECT_TRUE(path.starts_with((m_Folder / "GIF_2024-03-05-14-07-09").string())) << path;
    EXPECT_TRUE(path.ends_with(".gif"));
    const giftest::Decoded gif = WhenWritten(path);
    EXPECT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.width, 6);
    EXPECT_EQ(gif.height, 4);
    const auto walked = giftest::WalkWriterOutput(Read(path));
    EXPECT_TRUE(walked.loopBlock.empty()) << "played once";
    // Byte 4 of the graphic control extension is the low byte of the delay in hundredths of a
    // second, so 100 is one second.
    EXPECT_EQ(walked.frames.at(0).control[4], 100) << "one frame per second";
    EXPECT_TRUE(texture) << "the source is kept";
    EXPECT_TRUE(LoopkitTexturesToGIF::Instance()) << "no automatic clearing";
}

TEST_F(GifSavingTest, SaveImageHoldsAPlaceholderUntilTheGifReplacesIt) {
    Ref<Texture2D> texture = Solid(5, 5, {20, 200, 20, 255});
    engine::LogCapture log;
    const std::string target =
        FilePathName::Instance().SaveImage(texture.Get(), "Album", "pic", FilePathName::SaveFormat::GIF, m_Folder / "pictures");
    EXPECT_EQ(target, (m_Folder / "pictures" / "Album" / "pic.gif").string());
    // Read before the host runs again, while the placeholder still stands at the target.
    EXPECT_EQ(fs::file_size(target), 1u);
    const giftest::Decoded gif = WhenWritten(target);
    EXPECT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.width, 5);
    std::vector<fs::path> left;
    // The iteration does not enter subfolders, so the finished pic.gif under pictures/Album is not
    // counted.
    for (const auto& entry : fs::directory_iterator(m_Folder))
        if (entry.path().extension() == ".gif") left.push_back(entry.path());
    EXPECT_TRUE(left.empty()) << "the converter's own file is deleted";
    EXPECT_TRUE(log.Contains("Save GIF.." + (m_Folder / "GIF_2024-03-05-14-07-09").string()));
    EXPECT_TRUE(log.Contains("\n" + target));
}

TEST_F(GifSavingTest, TwoImagesSavedAtOnceBothBecomeGifs) {
    Ref<Texture2D> wide = Solid(6, 3, {20, 20, 200, 255});
    Ref<Texture2D> tall = Solid(3, 6, {200, 200, 20, 255});
    FilePathName& files = FilePathName::Instance();
    const fs::path album = m_Folder / "pictures";
    const std::string first = files.SaveImage(wide.Get(), "Album", "first", FilePathName::SaveFormat::GIF, album);
    // Starts before the first save has finished and under the same frozen time, so the two
    // conversions overlap. The widths 6 and 3 tell whether their results were swapped.
    const std::string second = files.SaveImage(tall.Get(), "Album", "second", FilePathName::SaveFormat::GIF, album);
    EXPECT_EQ(WhenWritten(first).width, 6);
    EXPECT_EQ(WhenWritten(second).width, 3);
}

TEST_F(GifSavingTest, TexturesSavedAsGifGoThroughTheConverter) {
    std::vector<Ref<Texture2D>> textures = {Solid(8, 4, {255, 0, 0, 255}), Solid(8, 4, {0, 0, 255, 255})};
    std::vector<std::string> saved;
    float lastProgress = 0;
    const std::string path = FilePathName::Instance().SaveTexturesAsGIF(
        textures, 4, 4, 5, 0, 10, [&](int, const std::string& file) { saved.push_back(file); },
        [&](int, float progress) { lastProgress = progress; }, GifSaving::ResolutionHandle::Resize);
    // The callback fires from within the host's steps, and the file at path is read only after it
    // has come.
    ASSERT_TRUE(RunUntil([&] { return !saved.empty(); }));
    EXPECT_EQ(saved, std::vector<std::string>{path});
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);
    const giftest::Decoded gif = giftest::Decode(Read(path));
    EXPECT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.width, 4);
    // Fitting 8x4 into 4x4 with its ratio kept would give a 4x2 picture with empty rows above and
    // below, so an opaque corner proves the stretch.
    EXPECT_EQ(gif.At(0, 0, 0).a, 255) << "stretched, no transparent bands";
    // 20 hundredths of a second per frame matches the rate of 5 passed above.
    EXPECT_EQ(giftest::WalkWriterOutput(Read(path)).frames.at(0).control[4], 20);
    EXPECT_TRUE(textures[0] && textures[1]);
}

}  // namespace
