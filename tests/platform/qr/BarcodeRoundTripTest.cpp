/*
 * Checks the barcode writer and reader against each other: what one draws, the other must read
 * back with the same text and format. The main test repeats this for five formats from a pixel
 * buffer, from a texture and from a picture turned by a quarter. Further tests cover QR error
 * correction, texts that a format cannot hold, a code inside a larger frame, and pictures in which
 * nothing is to be found. Failure on either side is an empty result, so each result is tested
 * before it is used.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/graphics/Texture2D.h"
#include "platform/qr/BarcodeReader.h"
#include "platform/qr/BarcodeWriter.h"

namespace platform {
namespace {

struct RoundTrip {
    CodeFormat format;
    const char* text;
    const char* read;  // what comes back: EAN codes gain their check digit
    // The smallest size wanted, in pixels; the picture may come out larger when the code needs
    // more room.
    int width, height;
};

// Carries no state of its own; it exists so that the test below can be run once for each entry of
// the list further down.
class BarcodeRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BarcodeRoundTripTest, WrittenCodeReadsBackUprightAndTurned) {
    const RoundTrip& c = GetParam();
    auto picture = BarcodeWriter::Encode(c.text, c.format, c.width, c.height);
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->width, c.width);
    EXPECT_GE(picture->height, c.height);

    auto decoded = BarcodeReader::Read(*picture);
    ASSERT_TRUE(decoded) << ToString(c.format);
    EXPECT_EQ(decoded->text, c.read);
    EXPECT_EQ(decoded->format, c.format);

    auto texture = BarcodeWriter::EncodeTexture(c.text, c.format, c.width, c.height);
    ASSERT_TRUE(texture);
    auto fromTexture = BarcodeReader::Read(*texture);
    ASSERT_TRUE(fromTexture) << "read back from the texture";
    EXPECT_EQ(fromTexture->text, c.read);
    engine::Object::DestroyImmediate(texture.Get());

    // Width and height change places, and the pixel at (x, y) moves to (y, width - 1 - x). In a
    // picture 300 wide, column 0 becomes row 299 and column 299 becomes row 0, so the bars that
    // stood upright now lie flat.
    PixelBuffer turned(picture->height, picture->width);
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) turned.At(y, picture->width - 1 - x) = picture->At(x, y);
    // Naming the one expected format also exercises the reader's format filter on a code that it
    // should let through.
    auto decodedTurned = BarcodeReader::Read(turned, {c.format});
    ASSERT_TRUE(decodedTurned) << "a quarter turn still reads";
    EXPECT_EQ(decodedTurned->text, c.read);
}

// The EAN entries leave out the check digit, which the writer adds. For 1234567 the weights 3, 1,
// 3, 1, 3, 1, 3 give 60, already a multiple of ten, so the digit is 0. For 590123412345 the
// weights 1 and 3 in turn give 83, and 7 brings it to 90. The QR text ends in a letter outside
// ASCII to show that such text survives too.
INSTANTIATE_TEST_SUITE_P(EveryKind, BarcodeRoundTripTest,
                         ::testing::Values(RoundTrip{CodeFormat::QRCode, "https://lumora.example/gif?id=42&ü", "https://lumora.example/gif?id=42&ü", 240, 240},
                                           RoundTrip{CodeFormat::Code39, "LUMORA 39", "LUMORA 39", 400, 120},
                                           RoundTrip{CodeFormat::Code128, "Lumora-128", "Lumora-128", 400, 120},
                                           RoundTrip{CodeFormat::EAN8, "1234567", "12345670", 300, 120},
                                           RoundTrip{CodeFormat::EAN13, "590123412345", "5901234123457", 300, 120}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             // GoogleTest does not accept spaces or punctuation in the names of
                             // parameterised tests, so only the letters and digits of the format's
                             // name are kept.
                             std::string name;
                             for (char ch : std::string(ToString(info.param.format)))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST(BarcodeWriterTest, HighCorrectionIsStatedInTheCodeAndCostsRoom) {
    const std::string text(120, 'k');
    // No QR code fits in 10 by 10 pixels, as the smallest has 21 modules a side. The width
    // therefore follows the code itself and not the request, which makes the two pictures
    // comparable.
    auto standard = BarcodeWriter::Encode(text, CodeFormat::QRCode, 10, 10);
    auto high = BarcodeWriter::Encode(text, CodeFormat::QRCode, 10, 10, BarcodeWriter::ErrorCorrection::High);
    ASSERT_TRUE(standard && high);
    EXPECT_GT(high->width, standard->width);  // more modules for the same text
    EXPECT_NE(BarcodeReader::Read(*standard)->errorCorrection, "H");
    EXPECT_EQ(BarcodeReader::Read(*high)->errorCorrection, "H");
    // Barcodes have no level to raise: the same picture either way.
    auto barcode = BarcodeWriter::Encode("ABC", CodeFormat::Code128, 300, 100, BarcodeWriter::ErrorCorrection::High);
    ASSERT_TRUE(barcode);
    EXPECT_EQ(barcode->pixels, BarcodeWriter::Encode("ABC", CodeFormat::Code128, 300, 100)->pixels);
}

// Each text breaks a different rule: letters in a code made of digits, too few digits, no text at
// all, and 5000 characters, more than the largest QR code can hold.
TEST(BarcodeWriterTest, TextsTheSymbologyCannotCarryGiveNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(BarcodeWriter::Encode("12ab567", CodeFormat::EAN8, 300, 100));
    EXPECT_FALSE(BarcodeWriter::Encode("123", CodeFormat::EAN13, 300, 100));
    EXPECT_FALSE(BarcodeWriter::Encode("", CodeFormat::QRCode, 100, 100));
    EXPECT_FALSE(BarcodeWriter::Encode(std::string(5000, 'x'), CodeFormat::QRCode, 100, 100));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[BarcodeWriter]"));
}

TEST(BarcodeReaderTest, ReadsACodeFilmedByTheCameraFromItsPreviewTexture) {
    // A code pasted into a larger grey frame, the way a preview shows it, read from the texture.
    auto code = BarcodeWriter::Encode("LUMORA-PREVIEW", CodeFormat::Code128, 300, 100);
    ASSERT_TRUE(code);
    auto preview = engine::New<engine::Texture2D>(640, 480);
    std::vector<engine::Color32> grey(640 * 480, {128, 128, 128, 255});
    preview->SetPixels32(grey);
    // Centres the code in the frame: (640 - 300) / 2 is 170 and (480 - 100) / 2 is 190. The grey
    // fill has to come first, or it would cover the code.
    preview->SetPixels32(170, 190, code->width, code->height, code->pixels);
    preview->Apply();
    auto decoded = BarcodeReader::Read(*preview);
    // Destroyed before the checks, because a failing ASSERT_TRUE leaves the test at once and would
    // skip any cleanup placed after it.
    engine::Object::DestroyImmediate(preview.Get());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "LUMORA-PREVIEW");
    EXPECT_EQ(decoded->format, CodeFormat::Code128);
}

TEST(BarcodeReaderTest, FindsNothingInABlankPictureOrWhenTheKindIsNotAsked) {
    EXPECT_FALSE(BarcodeReader::Read(PixelBuffer(200, 200, {255, 255, 255, 255})));
    // A default buffer has no pixels; the reader must answer with nothing here just as it does for
    // a blank picture.
    EXPECT_FALSE(BarcodeReader::Read(PixelBuffer()));
    auto qr = BarcodeWriter::Encode("only a QR code", CodeFormat::QRCode, 200, 200);
    ASSERT_TRUE(qr);
    // The picture does hold a readable code, so the empty result comes from the list of formats
    // alone.
    EXPECT_FALSE(BarcodeReader::Read(*qr, {CodeFormat::EAN13, CodeFormat::Code128}));
}

}  // namespace
}  // namespace platform
