#pragma once

#include <cstddef>
#include <utility>

#include "engine/codec/Picture.h"

namespace platform {

// A picture the device services work on: the engine's RGBA layout (rows bottom first, each left to
// right), made at a size and reached by position.
struct PixelBuffer : engine::Picture {
    PixelBuffer() = default;
    PixelBuffer(int width, int height, engine::Color32 fill = {0, 0, 0, 255}) {
        this->width = width;
        this->height = height;
        pixels.assign(static_cast<std::size_t>(width) * height, fill);
    }
    explicit PixelBuffer(engine::Picture picture) : engine::Picture(std::move(picture)) {}

    engine::Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const engine::Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Bilinear resample of the source window (x, y, w, h in source pixels) onto the whole target.
void ResampleInto(const PixelBuffer& source, float x, float y, float w, float h, PixelBuffer& target);

}  // namespace platform
