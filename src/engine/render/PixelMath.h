/*
 * Holds the colour arithmetic of single pixels, from texture lookup to blending. Sample turns
 * texels into premultiplied colour, which can be multiplied by a tint or a coverage before
 * BlendOver lays it on a straight-alpha pixel of the target. Working premultiplied lets filtering,
 * scaling and summing treat all four channels alike; only a write to a translucent pixel has to
 * divide by alpha again.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// A premultiplied colour with channels 0..1: what the rasteriser carries from sampling to blending.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;

    static Premul FromStraight(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
    static Premul FromStraight(Color32 c) {
        // k holds both divisions by 255, the channel's and the alpha's: red 255 at alpha 128 gives
        // about 0.502.
        float a = c.a * (1.0f / 255.0f), k = a * (1.0f / 255.0f);
        return {c.r * k, c.g * k, c.b * k, a};
    }
    static Premul FromPremultiplied(Color32 c) {
        constexpr float k = 1.0f / 255.0f;
        return {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    Premul operator*(const Premul& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Premul operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Premul& operator+=(const Premul& o) {
        r += o.r; g += o.g; b += o.b; a += o.a;
        return *this;
    }
};

namespace pixel {

inline int WrapIndex(int i, int size, bool repeat) {
    if (repeat) {
        // The remainder keeps the sign of i: -1 in a size of 4 stays -1 and becomes 3 below.
        i %= size;
        return i < 0 ? i + size : i;
    }
    return std::clamp(i, 0, size - 1);
}

// Bilinear filtering mixes premultiplied texels, so transparent texels add no dark fringe.
inline Premul Texel(const DrawTexture& texture, Color32 c) {
    return texture.premultiplied ? Premul::FromPremultiplied(c) : Premul::FromStraight(c);
}

inline Premul Sample(const DrawTexture& texture, float u, float v) {
    const int w = texture.width, h = texture.height;
    if (texture.filter == SampleFilter::Point) {
        int x = WrapIndex(static_cast<int>(std::floor(u * w)), w, texture.repeat);
        int y = WrapIndex(static_cast<int>(std::floor(v * h)), h, texture.repeat);
        return Texel(texture, texture.pixels[static_cast<std::size_t>(y) * w + x]);
    }
    // Texel centres lie at half positions, hence the shift: u = 0.5 over 4 texels gives fx = 1.5,
    // an equal mix of texels 1 and 2.
    float fx = u * w - 0.5f, fy = v * h - 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    // Each neighbour is wrapped by itself, so a repeating texture mixes its last texel with its
    // first, while a clamped one reads the border texel twice.
    int xa = WrapIndex(x0, w, texture.repeat), xb = WrapIndex(x0 + 1, w, texture.repeat);
    int ya = WrapIndex(y0, h, texture.repeat), yb = WrapIndex(y0 + 1, h, texture.repeat);
    const Color32* rowA = texture.pixels + static_cast<std::size_t>(ya) * w;
    const Color32* rowB = texture.pixels + static_cast<std::size_t>(yb) * w;
    Premul p00 = Texel(texture, rowA[xa]), p10 = Texel(texture, rowA[xb]);
    Premul p01 = Texel(texture, rowB[xa]), p11 = Texel(texture, rowB[xb]);
    float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    return {p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11,
            p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11,
            p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11,
            p00.a * w00 + p10.a * w10 + p01.a * w01 + p11.a * w11};
}

inline std::uint8_t ToByte(float v) {
    // The cast truncates, so adding a half rounds to nearest: 0.5 gives 128. Clamping first keeps
    // the cast within a byte, as summed colours may exceed 1.
    return static_cast<std::uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
}

// Source-over in premultiplied space onto a straight-alpha pixel.
inline void BlendOver(Color32& dst, const Premul& s) {
    // Alpha alone does not decide: a source with zero alpha but some colour still adds to the
    // pixel.
    if (s.a <= 0.0f && s.r <= 0.0f && s.g <= 0.0f && s.b <= 0.0f) return;
    const float keep = 1.0f - std::min(s.a, 1.0f);
    // An opaque pixel stays opaque, so the division by the resulting alpha can be left out.
    if (dst.a == 255) {
        dst = {ToByte(s.r + dst.r * (1.0f / 255.0f) * keep), ToByte(s.g + dst.g * (1.0f / 255.0f) * keep),
               ToByte(s.b + dst.b * (1.0f / 255.0f) * keep), 255};
        return;
    }
    Premul d = Premul::FromStraight(dst);
    float a = s.a + d.a * keep;
    if (a <= 0.0f) {
        dst = {0, 0, 0, 0};
        return;
    }
    // Back to straight alpha: white at half coverage over an empty pixel has r = 0.5 and a = 0.5,
    // stored as 255 with alpha 128.
    float inv = 1.0f / a;
    dst = {ToByte((s.r + d.r * keep) * inv), ToByte((s.g + d.g * keep) * inv), ToByte((s.b + d.b * keep) * inv),
           ToByte(a)};
}

// Writes one colour over count pixels as whole words, which the compiler turns into wide stores.
inline void Fill(Color32* pixels, std::size_t count, Color32 color) {
    std::uint32_t word;
    // Copying the bytes avoids aliasing and alignment trouble; it relies on Color32 being four
    // bytes.
    std::memcpy(&word, static_cast<const void*>(&color), 4);
    auto* bytes = reinterpret_cast<unsigned char*>(pixels);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(bytes + i * 4, &word, 4);
}

}  // namespace pixel
}  // namespace engine
