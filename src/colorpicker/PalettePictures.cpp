/*
 * Draws the picker's palettes, ramps and outlines pixel by pixel into new textures. Each picture
 * function gives Draw a small shade function from x and y to a colour, and Draw fills, clamps and
 * applies the texture. Row 0 is the bottom row. Shade functions run on several threads at once, so
 * they may only read what they capture.
 */
#include "colorpicker/PalettePictures.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/ParallelRows.h"

namespace PalettePictures {
namespace {

// Rows are shaded on the thread pool: every picker's template draws its palettes while its screen
// starts, and the hue pictures take a root and an arc tangent per pixel.
template <class Shade>
engine::Ref<engine::Texture2D> Draw(int width, int height, Shade shade) {
    auto texture = engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    auto pixels = texture->Pixels();
    // Threads write separate rows of the same pixels, so no lock is needed. The texture itself is
    // touched again only after this call.
    engine::ParallelRows(height, [&](int rowBegin, int rowEnd) {
        for (int y = rowBegin; y < rowEnd; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = engine::Color32::FromColor(shade(x, y));
    });
    // Keeps filtering at one edge from mixing in the colour of the opposite edge.
    texture->wrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

// Runs from exactly 0 to exactly 1: five pixels give 0, 0.25, 0.5, 0.75 and 1. A single pixel
// gives 0 instead of dividing by zero.
float Along(int i, int n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0; }

}  // namespace

engine::Color FromHsv(float h, float s, float v) {
    // Only the fraction of the hue counts, so 1 is red like 0, and -0.25 is 0.75. Hue 0.5 at full
    // saturation and value becomes 3: sector 3, f = 0, p = 0, q = 1, which gives {0, 1, 1}, cyan.
    h = (h - std::floor(h)) * 6;
    // The remainder folds a hue that rounds up to 6 back into sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

engine::Ref<engine::Texture2D> HueSaturation(int size) {
    return Draw(size, size, [size](int x, int y) { return FromHsv(Along(x, size), Along(y, size), 1); });
}

engine::Ref<engine::Texture2D> HueWheel(int size) {
    const float c = (static_cast<float>(size) - 1) / 2;
    return Draw(size, size, [c](int x, int y) {
        const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
        const float r = std::sqrt(dx * dx + dy * dy) / c;
        if (r > 1) return engine::Color::clear();
        // Turns the angle from -pi..pi into 0..1, so cyan (0.5) lies to the right of the centre
        // and red to the left, where the ends meet.
        const float hue = std::atan2(dy, dx) / (2 * std::numbers::pi_v<float>) + 0.5f;
        return FromHsv(hue, r, 1);
    });
}

engine::Ref<engine::Texture2D> HueValue(int size) {
    return Draw(size, size, [size](int x, int y) { return FromHsv(Along(x, size), 1, Along(y, size)); });
}

engine::Ref<engine::Texture2D> Ramp(int width, int height) {
    return Draw(width, height, [height](int, int y) {
        const float v = Along(y, height);
        return engine::Color(v, v, v, 1);
    });
}

engine::Ref<engine::Texture2D> SteppedRamp(int width, int height, int gapEvery) {
    return Draw(width, height, [height, gapEvery](int, int y) {
        const float v = Along(y, height);
        // The last fifth of each step is the gap: with gapEvery 10, rows 8 and 9 of every ten.
        // Below 5 the whole-number division gives 0 and no gap appears. Gap rows keep their grey
        // and lose only their alpha.
        if (gapEvery > 0 && y % gapEvery >= gapEvery - gapEvery / 5) return engine::Color(v, v, v, 0);
        return engine::Color(v, v, v, 1);
    });
}

engine::Ref<engine::Texture2D> Ring(int size, int thickness) {
    const float c = (static_cast<float>(size) - 1) / 2;
    return Draw(size, size, [c, thickness](int x, int y) {
        const float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        // Size 9 and thickness 2 give a centre of 4, so pixels from 2 to 4 away are white and the
        // rest transparent.
        return engine::Color(1, 1, 1, r <= c && r >= c - static_cast<float>(thickness) ? 1.0f : 0.0f);
    });
}

engine::Ref<engine::Texture2D> Frame(int size, int thickness) {
    return Draw(size, size, [size, thickness](int x, int y) {
        const bool edge = x < thickness || y < thickness || x >= size - thickness || y >= size - thickness;
        return engine::Color(1, 1, 1, edge ? 1.0f : 0.0f);
    });
}

}  // namespace PalettePictures
