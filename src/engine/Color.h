/*
 * Holds the two colour forms, floats for arithmetic and bytes for pixels, and the conversions
 * between them. Arithmetic on Color does not clamp, so sums may leave 0..1; the clamp comes only
 * in Color32::FromColor.
 */
#pragma once

#include <cstdint>

#include "engine/Mathf.h"
#include "engine/Vector.h"

namespace engine {

struct Color32;

// Linear RGBA colour with float channels, 0..1 for displayable colours.
struct Color {
    // A default Color is fully transparent, while the constructor with three channels gives alpha
    // 1.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color a, Color b, float t) {
        // Keeps the result between a and b: t = 1.5 gives b, not a colour beyond it.
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // The operators treat alpha like the other channels, so adding two opaque colours gives alpha
    // 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Exact float comparison, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;

    explicit constexpr operator Vector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};

// 8-bit RGBA colour: the pixel format of every texture.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}

    // Channel = round(clamp01(c) * 255), as the runtime the app was written for converts.
    static Color32 FromColor(Color c) {
        // Clamping has to come before the cast: 1.2 * 255 = 306 would wrap to 50 in a byte, but
        // gives 255 here. 0.25 becomes 63.75 and then 64.
        auto channel = [](float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};
// Guards against padding, so that an array of pixels is tightly packed RGBA bytes.
static_assert(sizeof(Color32) == 4);

}  // namespace engine
