#pragma once

#include <string>

namespace platform {

// The symbologies Lumora reads and writes; the values are the QR creator's code-type indexes.
enum class CodeFormat { QRCode = 0, Code39 = 1, Code128 = 2, EAN8 = 3, EAN13 = 4 };

inline constexpr CodeFormat kAllCodeFormats[] = {CodeFormat::QRCode, CodeFormat::Code39, CodeFormat::Code128,
                                                 CodeFormat::EAN8, CodeFormat::EAN13};

const char* ToString(CodeFormat format);

struct DecodedCode {
    std::string text;
    CodeFormat format = CodeFormat::QRCode;
    // A QR code's error-correction level as the code states it ("L", "M", "Q" or "H"); empty for barcodes.
    std::string errorCorrection;
};

}  // namespace platform
