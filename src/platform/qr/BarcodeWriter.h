#pragma once

#include <optional>
#include <string_view>

#include "engine/Object.h"
#include "engine/graphics/Texture2D.h"
#include "platform/camera/PixelBuffer.h"
#include "platform/qr/CodeFormat.h"

namespace platform {

// Draws codes as black on white with a quiet zone. EAN texts may leave out the check digit (7 or 12
// digits); it is added. A text the symbology cannot carry gives nothing and a warning.
class BarcodeWriter {
public:
    // How much of a QR code may be lost and still read: the writer's usual level, or the highest
    // (about 30 %), for codes that carry a picture over their middle. Barcodes have no such level.
    enum class ErrorCorrection { Standard, High };

    // The picture is at least `width` x `height`; a code that needs more room gets it.
    static std::optional<PixelBuffer> Encode(std::string_view text, CodeFormat format, int width, int height,
                                             ErrorCorrection correction = ErrorCorrection::Standard);
    // The same as a new texture owned by the caller; absent when the text cannot be encoded.
    static engine::Ref<engine::Texture2D> EncodeTexture(std::string_view text, CodeFormat format, int width, int height,
                                                        ErrorCorrection correction = ErrorCorrection::Standard);
};

}  // namespace platform
