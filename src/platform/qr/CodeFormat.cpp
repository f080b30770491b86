/*
 * Maps each symbology to a fixed display name.
 */
#include "platform/qr/CodeFormat.h"

namespace platform {

const char* ToString(CodeFormat format) {
    switch (format) {
        case CodeFormat::QRCode: return "QR Code";
        case CodeFormat::Code39: return "Code 39";
        case CodeFormat::Code128: return "Code 128";
        case CodeFormat::EAN8: return "EAN-8";
        case CodeFormat::EAN13: return "EAN-13";
    }
    // Reached only by a value cast from a number outside the enumerators.
    return "unknown";
}

}  // namespace platform
