/*
 * Checks the layer that picks a codec by content and moves pictures to and from files. Each test
 * has its own temporary folder, and counting the folder's entries shows whether a save left a
 * temporary file or a failed one left anything at all. PNG results are compared pixel by pixel,
 * JPEG ones only by size, since JPEG is lossy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/codec/CodecTestSupport.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/JpegCodec.h"
#include "engine/codec/PictureCodec.h"
#include "engine/codec/PngCodec.h"

namespace {

namespace fs = std::filesystem;
using engine::FileBytes;
using engine::PictureCodec;
using engine::PictureFormat;
using engine::PictureView;

class PictureCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture don't share a folder.
        folder = fs::temp_directory_path() /
                 ("lumora-picture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, which would upset the entry counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Counts direct entries, folders included.
    std::size_t FilesIn() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
    std::vector<engine::Color32> pixels = codec_test::Gradient(8, 6);
};

TEST_F(PictureCodecTest, SniffsBySignatureNotByName) {
    const auto png = engine::PngCodec::Encode(PictureView::Of(pixels, 8, 6));
    const auto jpeg = engine::JpegCodec::Encode(PictureView::Of(pixels, 8, 6), 90);
    EXPECT_EQ(PictureCodec::Sniff(png), PictureFormat::Png);
    EXPECT_EQ(PictureCodec::Sniff(jpeg), PictureFormat::Jpeg);
    // Decoding gets bytes and no file name, so the format can only come from the signature.
    EXPECT_EQ(PictureCodec::Decode(jpeg).width, 8);

    engine::LogCapture log;
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_EQ(PictureCodec::Sniff(gif), PictureFormat::Unknown);
    EXPECT_TRUE(PictureCodec::Decode(gif).Empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PictureCodec]"));
}

TEST_F(PictureCodecTest, SavedFilesLoadBackAndLeaveNoTemporaryBehind) {
    const fs::path png = folder / "photo.png";
    const fs::path jpeg = folder / "photo.jpg";
    ASSERT_TRUE(PictureCodec::SavePng(png, PictureView::Of(pixels, 8, 6)));
    ASSERT_TRUE(PictureCodec::SaveJpeg(jpeg, PictureView::Of(pixels, 8, 6), 90));
    // Exactly the two pictures: a temporary file left by either save would make it more.
    EXPECT_EQ(FilesIn(), 2u);
    EXPECT_EQ(PictureCodec::Load(png).pixels, pixels);
    EXPECT_EQ(PictureCodec::Load(jpeg).height, 6);

    // Saving again replaces the file in one step.
    ASSERT_TRUE(PictureCodec::SavePng(png, PictureView::Of(codec_test::Gradient(2, 2), 2, 2)));
    // The width of 2 shows that the new picture took the place of the 8-wide one, and the
    // unchanged count below that it did so under the same name.
    EXPECT_EQ(PictureCodec::Load(png).width, 2);
    EXPECT_EQ(FilesIn(), 2u);
}

TEST_F(PictureCodecTest, FailuresAreReportedAndTouchNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(PictureCodec::SavePng(folder / "missing-folder" / "a.png", PictureView::Of(pixels, 8, 6)));
    EXPECT_FALSE(PictureCodec::SavePng(folder / "empty.png", PictureView{}));
    EXPECT_TRUE(PictureCodec::Load(folder / "absent.png").Empty());
    // None of the three failures may create anything: not the missing parent folder, nor a file
    // for the empty picture, nor one for the absent path.
    EXPECT_EQ(FilesIn(), 0u);

    // The rename fails onto a folder: the temporary file goes again.
    fs::create_directory(folder / "taken.png");
    EXPECT_FALSE(PictureCodec::SavePng(folder / "taken.png", PictureView::Of(pixels, 8, 6)));
    // The one entry is the folder taken.png itself, so the temporary file is gone and the target
    // is still there.
    EXPECT_EQ(FilesIn(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[FileBytes]"));
}

TEST_F(PictureCodecTest, ReadRefusesFilesOverTheLimit) {
    const fs::path path = folder / "big.bin";
    std::ofstream(path, std::ios::binary) << std::string(100, 'x');
    engine::LogCapture log;
    // The limit is inclusive: 100 bytes are refused at 99 and read at 100.
    EXPECT_FALSE(FileBytes::Read(path, 99).has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Refused"));
    EXPECT_EQ(FileBytes::Read(path, 100)->size(), 100u);
}

}  // namespace
