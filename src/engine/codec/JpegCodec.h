#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/codec/Picture.h"

namespace engine {

// JPEG in memory through TurboJPEG. Failures (a truncated or damaged stream included) log an error
// and give an empty result.
class JpegCodec {
public:
    static bool IsJpeg(std::span<const std::uint8_t> bytes);
    // Decoded to RGBA8 with alpha 255. Pictures beyond PictureLimits are refused from their header.
    static Picture Decode(std::span<const std::uint8_t> bytes);
    // RGB or RGBA pixels (alpha dropped) at quality 1..100 (clamped).
    static std::vector<std::uint8_t> Encode(const PictureView& picture, int quality);
};

}  // namespace engine
