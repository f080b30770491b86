#pragma once

#include <initializer_list>
#include <optional>

#include "platform/camera/PixelBuffer.h"
#include "platform/qr/CodeFormat.h"

namespace platform {

// Finds a code of the given kinds (all five when none are named) in a picture, turned or not.
class BarcodeReader {
public:
    static std::optional<DecodedCode> Read(const PixelBuffer& picture, std::initializer_list<CodeFormat> formats = {});
};

}  // namespace platform
