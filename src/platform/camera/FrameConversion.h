#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/camera/PixelBuffer.h"

namespace platform {

// Webcam frames to RGBA pictures (bottom row first). Both refuse input that does not hold a whole
// frame of the expected size, leaving `out` untouched.
bool ConvertYuyv(const std::uint8_t* data, std::size_t size, int width, int height, PixelBuffer& out);
// A motion-JPEG frame; its size must be width x height.
bool ConvertMjpeg(const std::uint8_t* data, std::size_t size, int width, int height, PixelBuffer& out);

}  // namespace platform
