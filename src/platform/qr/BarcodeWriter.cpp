/*
 * Turns a text into a black-on-white pixel picture through ZXing's MultiFormatWriter, and on
 * request into a texture. Encode checks its input, sets up a writer for the symbology, and copies
 * the resulting bit matrix into a PixelBuffer. EncodeTexture runs Encode first and uploads only a
 * picture that was made. A failure in the library arrives as an exception and leaves here as a
 * warning and an empty result.
 */
#include "platform/qr/BarcodeWriter.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Debug.h"
#include "platform/qr/ZXingFormats.h"

namespace platform {

namespace {

// The writer's scale runs from 0 to 8 in steps of two levels; 8 is the highest.
constexpr int kHighestEccLevel = 8;

}  // namespace

std::optional<PixelBuffer> BarcodeWriter::Encode(std::string_view text, CodeFormat format, int width, int height,
                                                 ErrorCorrection correction) {
    if (text.empty() || width <= 0 || height <= 0) {
        engine::Debug::LogWarning("[BarcodeWriter] Nothing to encode");
        return std::nullopt;
    }
    try {
        ZXing::MultiFormatWriter writer(ToZXing(format));
        // The margin is counted in modules of the code, not in pixels.
        writer.setMargin(format == CodeFormat::QRCode ? 4 : 10);
        // Without a set character set the QR writer would have to choose one for text outside
        // plain ASCII.
        if (format == CodeFormat::QRCode) writer.setEncoding(ZXing::CharacterSet::UTF8);
        if (format == CodeFormat::QRCode && correction == ErrorCorrection::High) writer.setEccLevel(kHighestEccLevel);
        ZXing::BitMatrix matrix = writer.encode(std::string(text), width, height);
        // The size comes from the matrix, which may be larger than the one asked for.
        PixelBuffer picture(matrix.width(), matrix.height());
        // With a height of 100, matrix row 0 lands in picture row 99.
        for (int y = 0; y < matrix.height(); ++y) {
            // The matrix runs top row first; pictures run bottom row first.
            int row = matrix.height() - 1 - y;
            for (int x = 0; x < matrix.width(); ++x)
                picture.At(x, row) = matrix.get(x, y) ? engine::Color32{0, 0, 0, 255} : engine::Color32{255, 255, 255, 255};
        }
        return picture;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("[BarcodeWriter] Cannot encode as ") + ToString(format) + ": " + error.what());
        return std::nullopt;
    }
}

engine::Ref<engine::Texture2D> BarcodeWriter::EncodeTexture(std::string_view text, CodeFormat format, int width, int height,
                                                            ErrorCorrection correction) {
    auto picture = Encode(text, format, width, height, correction);
    if (!picture) return {};
    auto texture = engine::New<engine::Texture2D>(picture->width, picture->height, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32(picture->pixels);
    texture->Apply(false);
    return texture;
}

}  // namespace platform
