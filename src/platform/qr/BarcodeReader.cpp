/*
 * Looks for one code in a picture and returns its text, format and error-correction level. The
 * PixelBuffer and Texture overloads turn away pictures without pixels and pass the rest to the
 * pointer version, which lets ZXing read the caller's memory through a view and translates formats
 * in both directions.
 */
#include "platform/qr/BarcodeReader.h"

// Has to stand before the ZXing include: it makes text() return a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "platform/qr/ZXingFormats.h"

namespace platform {

std::optional<DecodedCode> BarcodeReader::Read(const PixelBuffer& picture, std::initializer_list<CodeFormat> formats) {
    if (picture.Empty()) return std::nullopt;
    return Read(picture.pixels.data(), picture.width, picture.height, formats);
}

std::optional<DecodedCode> BarcodeReader::Read(const engine::Texture& texture, std::initializer_list<CodeFormat> formats) {
    if (!texture.HasPixels()) return std::nullopt;
    return Read(texture.Pixels().data(), texture.width(), texture.height(), formats);
}

std::optional<DecodedCode> BarcodeReader::Read(const engine::Color32* pixels, int width, int height,
                                               std::initializer_list<CodeFormat> formats) {
    if (!pixels || width <= 0 || height <= 0) return std::nullopt;
    ZXing::BarcodeFormats wanted;
    for (CodeFormat format : formats) wanted |= ToZXing(format);
    // An empty list asks for all of kAllCodeFormats.
    if (formats.size() == 0)
        for (CodeFormat format : kAllCodeFormats) wanted |= ToZXing(format);

    // Start at the top row and walk down, so the reader sees the picture the right way up.
    int rowBytes = width * 4;
    // The top row is stored last, hence the negative row step: a 100 by 50 picture starts at byte
    // 49 * 400 = 19600 and goes back 400 bytes a row.
    const auto* top = reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(height - 1) * rowBytes;
    ZXing::ImageView view(top, width, height, ZXing::ImageFormat::RGBX, -rowBytes);
    ZXing::DecodeHints hints;
    hints.setFormats(wanted).setTryHarder(true).setTryRotate(true);
    ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    auto format = FromZXing(result.format());
    // A code whose format has no CodeFormat counterpart counts as not found.
    if (!format) return std::nullopt;
    return DecodedCode{result.text(), *format, result.ecLevel()};
}

}  // namespace platform
