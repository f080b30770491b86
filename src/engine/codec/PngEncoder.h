#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/Picture.h"

namespace engine {

// Writes 8-bit RGB and RGBA pictures as PNG files: signature, IHDR, one IDAT, IEND. The filtered
// rows are deflated in bands of rows at once on the shared thread pool, and the bands join into
// one zlib stream, so readers see an ordinary file.
class PngEncoder {
public:
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bands hold as many rows as fit in this many filtered bytes (at least one row): enough that a
    // band's compressor start-up and flush are lost in its work, few enough that a camera photo
    // keeps every thread busy to the end. Fixed, so the file does not depend on the thread count.
    static constexpr std::size_t kBandBytes = 64 * 1024;

    // The file's bytes for a valid picture within PictureLimits; empty, with the reason in error,
    // when the compressor fails.
    static std::vector<std::uint8_t> Encode(const PictureView& picture, std::string& error);
};

}  // namespace engine
