/*
 * Translates between the app's symbologies and ZXing's; ToZXing holds the only table, and
 * FromZXing searches it backwards.
 */
#include "platform/qr/ZXingFormats.h"

namespace platform {

ZXing::BarcodeFormat ToZXing(CodeFormat format) {
    switch (format) {
        case CodeFormat::QRCode: return ZXing::BarcodeFormat::QRCode;
        case CodeFormat::Code39: return ZXing::BarcodeFormat::Code39;
        case CodeFormat::Code128: return ZXing::BarcodeFormat::Code128;
        case CodeFormat::EAN8: return ZXing::BarcodeFormat::EAN8;
        case CodeFormat::EAN13: return ZXing::BarcodeFormat::EAN13;
    }
    // A value outside the enumerators maps to no format.
    return ZXing::BarcodeFormat::None;
}

std::optional<CodeFormat> FromZXing(ZXing::BarcodeFormat format) {
    for (CodeFormat ours : kAllCodeFormats)
        if (ToZXing(ours) == format) return ours;
    // ZXing knows more symbologies than the app, so a format may have no counterpart.
    return std::nullopt;
}

}  // namespace platform
