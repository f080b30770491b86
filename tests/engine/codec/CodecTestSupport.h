#pragma once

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

}  // namespace codec_test
