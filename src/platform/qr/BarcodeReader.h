#pragma once

#include <initializer_list>
#include <optional>

#include "engine/graphics/Texture.h"
#include "platform/camera/PixelBuffer.h"
#include "platform/qr/CodeFormat.h"

namespace platform {

// Finds a code of the given kinds (all five when none are named) in a picture, turned or not.
class BarcodeReader {
public:
    static std::optional<DecodedCode> Read(const PixelBuffer& picture, std::initializer_list<CodeFormat> formats = {});
    // Reads the texture's pixels as they are now (a camera preview, a rendered code).
    static std::optional<DecodedCode> Read(const engine::Texture& texture, std::initializer_list<CodeFormat> formats = {});

private:
    static std::optional<DecodedCode> Read(const engine::Color32* pixels, int width, int height,
                                           std::initializer_list<CodeFormat> formats);
};

}  // namespace platform
