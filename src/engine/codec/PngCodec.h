#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/codec/Picture.h"

namespace engine {

// PNG in memory: read through libpng, written by our own PngEncoder. Failures log an error and give
// an empty result.
class PngCodec {
public:
    static bool IsPng(std::span<const std::uint8_t> bytes);
    // Any PNG colour type and depth, converted to RGBA8. Pictures beyond PictureLimits are refused
    // from their header, before any pixel memory is taken.
    static Picture Decode(std::span<const std::uint8_t> bytes);
    // RGB or RGBA pixels within PictureLimits to a PNG file's bytes, 8 bits per channel.
    static std::vector<std::uint8_t> Encode(const PictureView& picture);
};

}  // namespace engine
