#pragma once

#include <cstddef>
#include <vector>

#include "engine/Color.h"

namespace platform {

// An RGBA picture in the engine's layout: rows bottom first, each left to right.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;

    PixelBuffer() = default;
    PixelBuffer(int width, int height, engine::Color32 fill = {0, 0, 0, 255})
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    engine::Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const engine::Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Bilinear resample of the source window (x, y, w, h in source pixels) onto the whole target.
void ResampleInto(const PixelBuffer& source, float x, float y, float w, float h, PixelBuffer& target);

}  // namespace platform
