#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>

#include "engine/codec/CodecTestSupport.h"
#include "engine/Debug.h"
#include "engine/codec/PngCodec.h"

namespace {

using engine::Color32;
using engine::PictureView;
using engine::PngCodec;

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, codec_test::Crc32(out.data() + start, out.size() - start));
}

// Well-formed chunks announcing the given size, with a token of image data.
std::vector<std::uint8_t> HugePng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutChunk(bytes, "IHDR", header);
    PutChunk(bytes, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutChunk(bytes, "IEND", {});
    return bytes;
}

TEST(PngCodecTest, RoundTripIsExactAndRowsStayBottomFirst) {
    const int width = 5, height = 3;
    const std::vector<Color32> pixels = codec_test::Gradient(width, height);
    const std::vector<std::uint8_t> bytes = PngCodec::Encode(PictureView::Of(pixels, width, height));
    ASSERT_TRUE(PngCodec::IsPng(bytes));

    const engine::Picture decoded = PngCodec::Decode(bytes);
    ASSERT_EQ(decoded.width, width);
    ASSERT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.pixels, pixels);

    // Read by libpng in file order (top row first): the file's first row is the picture's top row.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> fileOrder(width * height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, fileOrder.data(), width * 4, nullptr));
    for (int x = 0; x < width; ++x) EXPECT_EQ(fileOrder[x], pixels[(height - 1) * width + x]);
}

TEST(PngCodecTest, EncodesRgbWithOpaqueAlpha) {
    const std::vector<std::uint8_t> rgb = {10, 20, 30, 40, 50, 60};  // bottom pixel, then top
    const engine::Picture decoded = PngCodec::Decode(PngCodec::Encode({rgb.data(), 1, 2, 3}));
    ASSERT_EQ(decoded.pixels.size(), 2u);
    EXPECT_EQ(decoded.pixels[0], Color32(10, 20, 30, 255));
    EXPECT_EQ(decoded.pixels[1], Color32(40, 50, 60, 255));
}

TEST(PngCodecTest, RefusesHugePicturesFromTheHeader) {
    struct Case {
        std::uint32_t width, height;
    };
    for (Case c : {Case{100000, 1}, Case{10000, 10000}}) {
        engine::LogCapture log;
        const engine::Picture decoded = PngCodec::Decode(HugePng(c.width, c.height));
        EXPECT_TRUE(decoded.Empty()) << c.width << "x" << c.height;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Refused PNG")) << c.width << "x" << c.height;
    }
}

// A few bytes declaring 64 Mpx must not take the picture's 256 MB before the data runs out; a
// picture that compresses as far as deflate goes still decodes.
TEST(PngCodecTest, PixelDataEndingEarlyIsRefusedBeforeThePictureIsTaken) {
    engine::LogCapture log;
    EXPECT_TRUE(PngCodec::Decode(HugePng(8192, 8192)).Empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "its pixel data ends before 8192x8192 pixels"));

    const std::vector<Color32> solid(2048 * 2048, Color32(0, 0, 0, 0));
    const std::vector<std::uint8_t> bytes = PngCodec::Encode(PictureView::Of(solid, 2048, 2048));
    const engine::Picture decoded = PngCodec::Decode(bytes);
    EXPECT_EQ(decoded.width, 2048) << bytes.size() << " bytes";
    EXPECT_EQ(decoded.pixels, solid);
}

TEST(PngCodecTest, DamagedOrTruncatedBytesGiveAnEmptyPictureAndAnError) {
    const std::vector<Color32> pixels = codec_test::Gradient(32, 32);
    const std::vector<std::uint8_t> good = PngCodec::Encode(PictureView::Of(pixels, 32, 32));

    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0xFF;  // inside the image data: its CRC no longer matches
    const std::vector<std::vector<std::uint8_t>> cases = {
        {good.begin(), good.begin() + good.size() / 2},  // truncated
        flipped,
        {good.begin(), good.begin() + 8},  // signature only
        {},
    };
    for (const auto& bytes : cases) {
        engine::LogCapture log;
        EXPECT_TRUE(PngCodec::Decode(bytes).Empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PngCodec]"));
    }
}

TEST(PngCodecTest, EncodingFailuresGiveNoBytesAndAnError) {
    engine::LogCapture log;
    EXPECT_TRUE(PngCodec::Encode({}).empty());
    // libpng refuses the header before it reads a row, so the tiny buffer is never overrun.
    const std::uint8_t pixel[4] = {};
    EXPECT_TRUE(PngCodec::Encode({pixel, 2'000'000, 1, 4}).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cannot encode PNG"));
}

}  // namespace
