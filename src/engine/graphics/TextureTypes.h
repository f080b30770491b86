#pragma once

#include <cstdint>
#include <span>

#include "engine/Color.h"

namespace engine {

// Pixel formats of a Texture2D. Every format is held as RGBA8 in memory; the format decides what
// survives a write: RGB24 keeps alpha at 255, Alpha8 keeps only alpha (read back as white).
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

enum class FilterMode { Point = 0, Bilinear = 1 };

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

// Read-only pixels of a texture for kernels and samplers, bottom row first.
struct TextureView {
    const Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;

    bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    const Color32* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * width; }
};

// Writable pixels of a destination, bottom row first.
struct PixelRows {
    Color32* pixels = nullptr;
    int width = 0;
    int height = 0;

    std::span<Color32> Row(int y) const {
        return {pixels + static_cast<std::ptrdiff_t>(y) * width, static_cast<std::size_t>(width)};
    }
};

}  // namespace engine
