/*
 * Encodes generated pictures as JPEG and decodes them again, comparing within a tolerance because
 * the format loses detail. It also damages encoded bytes on purpose, in the frame header, by
 * cutting or by filling with junk, and expects an empty picture with a logged error. A fresh log
 * capture for each damaged input makes sure that each one reports for itself.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>

#include "engine/codec/CodecTestSupport.h"
#include "engine/Debug.h"
#include "engine/codec/JpegCodec.h"

namespace {

using engine::Color32;
using engine::JpegCodec;
using engine::PictureView;

// Smooth content, so that quality 95 stays within a few levels everywhere.
std::vector<Color32> Smooth(int width, int height) {
    // Red and green climb by 4 for each column and row, which fits a byte up to 64 pixels a side
    // (63 * 4 = 252); beyond that the values would wrap and make a hard edge. Alpha is 200 so that
    // a decoder returning 255 shows it didn't come from the input.
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back({static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 200});
        }
    }
    return pixels;
}

// The largest difference in red, green or blue over all pixels. Alpha is left out because JPEG
// doesn't store it. Both pictures must have the same size, as the loop runs over the first and
// indexes the second, so the callers check sizes beforehand.
int MaxChannelError(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    }
    return worst;
}

TEST(JpegCodecTest, RoundTripStaysCloseWithOpaqueAlphaAndBottomRowFirst) {
    const int width = 48, height = 32;
    const std::vector<Color32> pixels = Smooth(width, height);
    const std::vector<std::uint8_t> bytes = JpegCodec::Encode(PictureView::Of(pixels, width, height), 95);
    ASSERT_TRUE(JpegCodec::IsJpeg(bytes));

    const engine::Picture decoded = JpegCodec::Decode(bytes);
    ASSERT_EQ(decoded.width, width);
    ASSERT_EQ(decoded.height, height);
    EXPECT_LE(MaxChannelError(decoded.pixels, pixels), 6);
    for (Color32 pixel : decoded.pixels) ASSERT_EQ(pixel.a, 255);
    // Green rises with the row: the first stored row is the darkest, the bottom one.
    EXPECT_LT(decoded.pixels.front().g, decoded.pixels.back().g);
}

TEST(JpegCodecTest, LowerQualityGivesSmallerFilesAndRgbInputWorks) {
    const int width = 64, height = 64;
    const std::vector<Color32> pixels = codec_test::Gradient(width, height);
    const auto high = JpegCodec::Encode(PictureView::Of(pixels, width, height), 95);
    const auto low = JpegCodec::Encode(PictureView::Of(pixels, width, height), 10);
    EXPECT_LT(low.size(), high.size());

    std::vector<std::uint8_t> rgb;
    // The same colours without their alpha bytes. Decoding both variants must agree within one
    // level, which shows that the 3-byte and 4-byte layouts are read with the right step and
    // channel order.
    for (Color32 p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    const engine::Picture fromRgb = JpegCodec::Decode(JpegCodec::Encode({rgb.data(), width, height, 3}, 95));
    const engine::Picture fromRgba = JpegCodec::Decode(high);
    ASSERT_EQ(fromRgb.pixels.size(), fromRgba.pixels.size());
    EXPECT_LE(MaxChannelError(fromRgb.pixels, fromRgba.pixels), 1);
}

TEST(JpegCodecTest, RefusesAHugeFrameHeader) {
    const std::vector<Color32> pixels = Smooth(16, 16);
    std::vector<std::uint8_t> bytes = JpegCodec::Encode(PictureView::Of(pixels, 16, 16), 90);
    // Patch the baseline frame header to announce 60000 x 60000.
    bool patched = false;
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        // After the two marker bytes come two of length and one of precision, so height starts at
        // offset 5 and width at offset 7, high byte first: 0xEA60 is 60000. The loop's bound keeps
        // offset 8 inside the buffer.
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = bytes[i + 7] = 0xEA;
            bytes[i + 6] = bytes[i + 8] = 0x60;
            patched = true;
            break;
        }
    }
    // If the encoder wrote another kind of frame header nothing would be patched, and the decode
    // below would test an ordinary picture.
    ASSERT_TRUE(patched);
    engine::LogCapture log;
    EXPECT_TRUE(JpegCodec::Decode(bytes).Empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Refused JPEG of 60000x60000"));
}

TEST(JpegCodecTest, DamagedOrTruncatedBytesGiveAnEmptyPictureAndAnError) {
    const std::vector<Color32> pixels = codec_test::Gradient(64, 64);
    const std::vector<std::uint8_t> good = JpegCodec::Encode(PictureView::Of(pixels, 64, 64), 90);
    std::vector<std::uint8_t> garbage(good.size(), 0x5A);
    // The first three bytes look like the start of a JPEG, so the junk gets past a signature check
    // and fails in the decoder proper.
    garbage[0] = 0xFF, garbage[1] = 0xD8, garbage[2] = 0xFF;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {good.begin(), good.begin() + good.size() / 2},  // truncated in the scan
        {good.begin(), good.begin() + 20},               // cut inside the headers
        garbage,
    };
    for (const auto& bytes : cases) {
        engine::LogCapture log;
        EXPECT_TRUE(JpegCodec::Decode(bytes).Empty());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "[JpegCodec]"));
    }
}

}  // namespace
