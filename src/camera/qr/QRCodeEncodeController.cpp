/*
 * Checks a text against the chosen code type, has the platform writer draw it, and blends the logo
 * over the middle of a QR code. Encode runs these steps in order and stops at the first failure
 * with its status, so the callback sees finished pictures and no failed ones. The helpers at the
 * top test characters and blend single pixels.
 */
#include "camera/qr/QRCodeEncodeController.h"

#include <algorithm>

#include "gif/ImageResizer.h"
#include "imaging/texture/TextureKinds.h"
#include "platform/qr/BarcodeWriter.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True for an empty text, which is why the callers test the length as well.
bool AllOf(const std::string& text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

// Straight alpha over an opaque code.
engine::Color32 Over(engine::Color32 top, engine::Color32 bottom) {
    const int a = top.a;
    // Adding 127 before the division rounds to the nearest value: t = 100 over b = 255 with a = 50
    // gives 57402 / 255 = 225, where plain truncation would give 224.
    auto mix = [a](int t, int b) { return static_cast<std::uint8_t>((t * a + b * (255 - a) + 127) / 255); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

}  // namespace

const char* QRCodeEncodeController::CodeTypeName(CodeType type) {
    switch (type) {
        case CodeType::QRCode: return "QRCode";
        case CodeType::Code39: return "Code39";
        case CodeType::Code128: return "Code128";
        case CodeType::EAN8: return "EAN8";
        case CodeType::EAN13: return "EAN13";
        case CodeType::None: return "None";
    }
    return "None";
}

// EAN texts come without their check digit: "1234567" passes as EAN-8, while the full "12345670"
// is refused for its length. Lengths are counted in bytes, and a value outside the enum falls
// through to kNoCodeType.
int QRCodeEncodeController::CheckText(CodeType type, const std::string& text) {
    switch (type) {
        case CodeType::None: return kNoCodeType;
        case CodeType::Code39:
        case CodeType::Code128:
            return !text.empty() && text.size() <= 80 && AllOf(text, IsLetterOrDigit) ? kSuccess : kWrongCode39Or128;
        case CodeType::EAN8: return text.size() == 7 && AllOf(text, IsDigit) ? kSuccess : kWrongEAN8;
        case CodeType::EAN13: return text.size() == 12 && AllOf(text, IsDigit) ? kSuccess : kWrongEAN13;
        case CodeType::QRCode: return text.empty() ? kNotEncoded : kSuccess;
    }
    return kNoCodeType;
}

int QRCodeEncodeController::Encode(const std::string& text) {
    const int status = CheckText(eCodeFormat, text);
    if (status != kSuccess) return status;
    const bool isQR = eCodeFormat == CodeType::QRCode;
    // Barcodes ignore the logo, and a logo without pixels is left out instead of failing the
    // encode.
    const bool withLogo = isQR && e_QRLogoTex && e_QRLogoTex->HasPixels();
    // The cast goes by number, so CodeType and platform::CodeFormat must keep the same values for
    // the five real types; None was already turned away by CheckText.
    auto code = platform::BarcodeWriter::EncodeTexture(
        text, static_cast<platform::CodeFormat>(eCodeFormat), kCodeWidth, isQR ? kCodeWidth : kBarcodeHeight,
        withLogo ? platform::BarcodeWriter::ErrorCorrection::High : platform::BarcodeWriter::ErrorCorrection::Standard);
    if (!code) return kNotEncoded;
    if (withLogo) DrawLogo(*code, *e_QRLogoTex);
    if (onQREncodeFinished) onQREncodeFinished(code);
    return kSuccess;
}

void QRCodeEncodeController::DrawLogo(engine::Texture2D& code, engine::Texture2D& logo) {
    const int side = std::min(code.width(), code.height());
    // For a 600 by 600 code the box is 132 pixels, the frame 8 and the inner square 116, and the
    // box starts at pixel 234 on both axes. A box of 4 pixels or fewer has no room inside its
    // frame, and the code is left as it was.
    const int box = static_cast<int>(side * kLogoShare);
    const int frame = std::max(2, box / 16);
    const int inner = box - 2 * frame;
    if (inner <= 0) return;
    engine::Ref<engine::Texture2D> fitted = ImageResizer::ResizeTexture32_KeepRatio(&logo, inner, inner, false);
    if (!fitted) return;
    const int x0 = (code.width() - box) / 2, y0 = (code.height() - box) / 2;
    auto pixels = code.Pixels();
    // The loop reads these with `inner` as the row length, so it relies on the fitted picture
    // being exactly inner by inner.
    const auto logoPixels = fitted->Pixels();
    for (int y = 0; y < box; ++y)
        for (int x = 0; x < box; ++x) {
            engine::Color32& out = pixels[static_cast<std::size_t>(y0 + y) * code.width() + (x0 + x)];
            const int lx = x - frame, ly = y - frame;
            const bool inside = lx >= 0 && ly >= 0 && lx < inner && ly < inner;
            const engine::Color32 white{255, 255, 255, 255};
            out = inside ? Over(logoPixels[static_cast<std::size_t>(ly) * inner + lx], white) : white;
        }
    code.Apply(false);
    Rastel::TextureKinds::Release(fitted.Get());
}
