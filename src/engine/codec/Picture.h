#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"

namespace engine {

// Largest pictures the engine holds: a texture or a decoded file past these is refused, so that a
// hostile header cannot make a decoder allocate gigabytes.
struct PictureLimits {
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

    static constexpr bool Fits(std::int64_t width, std::int64_t height) {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxPixels;
    }
};

// A decoded picture in the engine's layout: RGBA8, bottom row first. Empty when decoding failed.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    bool Empty() const { return pixels.empty(); }
};

// Tightly packed 8-bit pixels to encode, bottom row first: 4 channels (RGBA) or 3 (RGB).
struct PictureView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int channels = 4;

    static PictureView Of(std::span<const Color32> pixels, int width, int height) {
        return {reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, 4};
    }
    static PictureView Of(const Picture& picture) { return Of(picture.pixels, picture.width, picture.height); }

    bool Valid() const { return data && width > 0 && height > 0 && (channels == 3 || channels == 4); }
    std::size_t ByteCount() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels);
    }
};

}  // namespace engine
