#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.h"

namespace codec_test {

// A picture with distinct values in every channel of every pixel, so row and channel mix-ups show.
inline std::vector<engine::Color32> Gradient(int width, int height) {
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back({static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                              static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)),
                              static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF),
                              static_cast<std::uint8_t>(255 - ((x + y) & 0x7F))});
        }
    }
    return pixels;
}

// PNG's chunk checksum, bit by bit: independent of the zlib the codec uses.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace codec_test
