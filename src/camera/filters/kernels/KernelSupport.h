#pragma once

// Building blocks of the filter kernels: parameters read once per call and made safe, pixels as
// four SSE floats (0..1), bilinear taps in destination pixel space, source rows around a band, and
// cheap hashes and waves. Every kernel fills destination rows [rowBegin, rowEnd) and reads only the
// source view, so it runs on any thread of a blit.

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/graphics/BlitContext.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/TextureTypes.h"

namespace camerafilters {

using engine::BlitContext;
using engine::Color32;

// NaN becomes lo, so a damaged parameter can never turn into an index or a loop count.
inline float Clamp(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float edge0, float edge1, float v) {
    const float span = edge1 - edge0;
    const float t = span == 0 ? (v >= edge1 ? 1.0f : 0.0f) : Clamp01((v - edge0) / span);
    return t * t * (3 - 2 * t);
}
inline float Fract(float v) { return v - std::floor(v); }
// Plain sqrt of the squares: std::hypot's care for overflow costs several times more.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// A material float, limited to [lo, hi]; 0 (then limited) without a material.
inline float Param(const BlitContext& context, std::string_view name, float lo, float hi) {
    const engine::Material* material = context.GetMaterial();
    return Clamp(material ? material->GetFloat(name) : 0.0f, lo, hi);
}
// The frame time a time-driven kernel runs on, kept to a day so float steps stay fine.
inline float TimeParam(const BlitContext& context) { return Param(context, "_TimeX", 0.0f, 86400.0f); }

// ---- pixels as SSE floats (r, g, b, a), 0..1 ----

inline __m128 Load(Color32 c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(c)), zero), zero);
    return _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(1.0f / 255.0f));
}
// Clamped to 0..1 (NaN to 0) and rounded.
inline Color32 Store(__m128 v) {
    // max and min return their second operand for NaN, so NaN lands on 0.
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i ints = _mm_cvtps_epi32(_mm_mul_ps(v, _mm_set1_ps(255.0f)));
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(ints, ints), ints);
    return std::bit_cast<Color32>(_mm_cvtsi128_si32(packed));
}
inline __m128 Rgb(float r, float g, float b, float a = 1.0f) { return _mm_setr_ps(r, g, b, a); }
inline __m128 Splat(float v) { return _mm_set1_ps(v); }
inline __m128 Mix(__m128 a, __m128 b, float t) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_set1_ps(t))); }
inline float Channel(__m128 v, int i) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, v);
    return lanes[i];
}
// Rec. 601 luma of the colour channels.
inline float Luma(__m128 v) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, v);
    return lanes[0] * 0.299f + lanes[1] * 0.587f + lanes[2] * 0.114f;
}
// The colour with the alpha of keep.
inline __m128 WithAlpha(__m128 colour, __m128 keep) {
    const __m128 mask = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    return _mm_or_ps(_mm_and_ps(mask, colour), _mm_andnot_ps(mask, keep));
}
// 3x3 colour matrix on r, g, b (alpha kept), made from nine floats row by row and held as the
// columns that red, green and blue each contribute, so applying it is three multiplies.
struct ColorMatrix {
    __m128 r = _mm_setzero_ps();
    __m128 g = _mm_setzero_ps();
    __m128 b = _mm_setzero_ps();

    ColorMatrix() = default;
    ColorMatrix(const float (&m)[9])
        : r(_mm_setr_ps(m[0], m[3], m[6], 0)), g(_mm_setr_ps(m[1], m[4], m[7], 0)), b(_mm_setr_ps(m[2], m[5], m[8], 0)) {}

    __m128 Apply(__m128 v) const {
        const __m128 out = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0)), r),
                                                 _mm_mul_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)), g)),
                                      _mm_mul_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2)), b));
        return WithAlpha(out, v);
    }
    // Entry of output channel row from input channel column.
    float At(int row, int column) const;
};

// ---- positions ----

// Destination pixel space to source pixel space (texel centres at i + 0.5 on both sides).
struct SourceMap {
    float sx = 1, ox = 0, sy = 1, oy = 0;
    explicit SourceMap(const BlitContext& context);
    float X(float dx) const { return dx * sx + ox; }
    float Y(float dy) const { return dy * sy + oy; }
};

// The bilinear mix of texels (x0, y0), (x0 + 1, y0) and the row above, weights in 1/128ths; x0 is
// below the last column and y0 in the view (the above row repeats the last).
inline Color32 BlendTexels(const engine::TextureView& view, int x0, int y0, int wx, int wy) {
    const int y1 = y0 + 1 < view.height ? y0 + 1 : y0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i below = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(view.Row(y0) + x0)), zero);
    const __m128i above = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(view.Row(y1) + x0)), zero);
    // Vertical first (both texels at once), then the right texel onto the left one.
    const __m128i column =
        _mm_add_epi16(below, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(above, below), _mm_set1_epi16(static_cast<short>(wy))), 7));
    const __m128i right = _mm_unpackhi_epi64(column, column);
    const __m128i mixed =
        _mm_add_epi16(column, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, column), _mm_set1_epi16(static_cast<short>(wx))), 7));
    return std::bit_cast<Color32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
}

// Bilinear source colour at a source pixel position (x, y) measured from the lower-left corner,
// texel centres at i + 0.5, clamped to the edge; NaN reads the corner texel. Transparent black for an
// empty source.
inline Color32 Bilinear(const engine::TextureView& view, float x, float y) {
    if (view.Empty()) return {};
    x = Clamp(x, 0.5f, static_cast<float>(view.width) - 0.5f) - 0.5f;
    y = Clamp(y, 0.5f, static_cast<float>(view.height) - 0.5f) - 0.5f;
    int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    // Weights in 1/128ths, so a difference of 255 times a weight still fits a signed 16-bit lane.
    int wx = static_cast<int>((x - static_cast<float>(x0)) * 128.0f);
    const int wy = static_cast<int>((y - static_cast<float>(y0)) * 128.0f);
    if (view.width == 1) {
        const int y1 = y0 + 1 < view.height ? y0 + 1 : y0;
        const __m128i zero = _mm_setzero_si128();
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(view.Row(y0)[0])), zero);
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(view.Row(y1)[0])), zero);
        const __m128i v = _mm_add_epi16(b, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(a, b), _mm_set1_epi16(static_cast<short>(wy))), 7));
        return std::bit_cast<Color32>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    }
    // Both texels of a row in one 8-byte load: at the last column, step back one and take all of the right one.
    if (x0 >= view.width - 1) {
        x0 = view.width - 2;
        wx = 128;
    }
    return BlendTexels(view, x0, y0, wx, wy);
}
// Bilinear(view, xs[i], ys[i]) for count taps; xs and ys are padded to whole groups of four. The
// clamps, texel indices and weights are worked out four at a time, to the same figures.
void BilinearRow(const engine::TextureView& view, const float* xs, const float* ys, Color32* out, int count);
inline Color32 Tap(const BlitContext& context, const SourceMap& map, float dx, float dy) {
    return Bilinear(context.Source(), map.X(dx), map.Y(dy));
}

// A pixel's four floats as a vector element (std::vector drops __m128's alignment attribute otherwise).
struct Lanes {
    __m128 v;
};

// Destination-resolution source rows [rowBegin - margin, rowEnd + margin) of one band; rows outside
// the picture repeat the edge row.
class SourceBand {
public:
    SourceBand(const BlitContext& context, int rowBegin, int rowEnd, int margin);
    const Color32* Row(int y) const;
    int width() const { return m_Width; }
    int first() const { return m_First; }
    int last() const { return m_Last; }

private:
    int m_Width;
    int m_Height;
    int m_First;
    int m_Last;
    // The calling thread's buffer, kept between calls: a fresh one per band would cost a page
    // fault per 4 KiB on every frame. One band per thread is alive at a time.
    std::vector<Color32>& m_Pixels;
};


// Runs fn(colour, x, y) -> colour over every pixel of the band, on the sampled source.
template <class Fn>
void EachPixel(const BlitContext& context, int rowBegin, int rowEnd, Fn&& fn) {
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, row);
        for (int x = 0; x < dest.width; ++x) row[static_cast<std::size_t>(x)] = Store(fn(Load(row[x]), x, y));
    }
}

// Runs where(x, y) -> source position in destination pixels, then post(tapped colour, x, y).
template <class Where, class Post>
void EachWarp(const BlitContext& context, int rowBegin, int rowEnd, Where&& where, Post&& post) {
    const engine::PixelRows& dest = context.Destination();
    const SourceMap map(context);
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        for (int x = 0; x < dest.width; ++x) {
            const engine::Vector2 at = where(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            row[static_cast<std::size_t>(x)] = Store(post(Load(Tap(context, map, at.x, at.y)), x, y));
        }
    }
}

// ---- four pixels at once, one per lane ----

inline __m128 Clamp01x4(__m128 v) { return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f)); }
// Luma of four pixels, the same figures Luma(Load(c)) gives.
inline __m128 Luma4(const Color32* pixels) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128 unit = _mm_set1_ps(1.0f / 255.0f);
    const __m128 r = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(v, byte)), unit);
    const __m128 g = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 8), byte)), unit);
    const __m128 b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 16), byte)), unit);
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(r, _mm_set1_ps(0.299f)), _mm_mul_ps(g, _mm_set1_ps(0.587f))),
                      _mm_mul_ps(b, _mm_set1_ps(0.114f)));
}
// SmoothStep from edge0 over a span given by its inverse.
inline __m128 SmoothStep4(__m128 edge0, __m128 inverseSpan, __m128 v) {
    const __m128 t = Clamp01x4(_mm_mul_ps(_mm_sub_ps(v, edge0), inverseSpan));
    return _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(_mm_set1_ps(3.0f), _mm_add_ps(t, t)));
}
inline __m128 Select4(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }
// Four grey levels (clamped and rounded as Store does) with the alphas of four pixels.
inline __m128i GreyWithAlpha4(__m128 grey, const Color32* alphaOf) {
    const __m128i g = _mm_cvtps_epi32(_mm_mul_ps(Clamp01x4(grey), _mm_set1_ps(255.0f)));
    const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alphaOf)),
                                    _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    return _mm_or_si128(_mm_or_si128(g, _mm_slli_epi32(g, 8)), _mm_or_si128(_mm_slli_epi32(g, 16), a));
}

// Four pixels' colour channels, one pixel per lane, 0..1.
struct Rgb4 {
    __m128 r, g, b;
};
// A ColorMatrix for Rgb4: out = r * column r + g * column g + b * column b, the sums in Apply's order.
class Matrix4 {
public:
    explicit Matrix4(const ColorMatrix& m) {
        for (int o = 0; o < 3; ++o)
            for (int i = 0; i < 3; ++i) m_At[o][i] = _mm_set1_ps(m.At(o, i));
    }
    Rgb4 Apply(const Rgb4& c) const { return {Row(0, c), Row(1, c), Row(2, c)}; }

private:
    __m128 Row(int o, const Rgb4& c) const {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(c.r, m_At[o][0]), _mm_mul_ps(c.g, m_At[o][1])), _mm_mul_ps(c.b, m_At[o][2]));
    }
    __m128 m_At[3][3];
};

// Runs fn(Rgb4) -> Rgb4 over the band's sampled source four pixels at a time; alpha is kept and
// colours clamped and rounded as Store does.
template <class Fn>
void EachPixel4(const BlitContext& context, int rowBegin, int rowEnd, Fn&& fn) {
    const engine::PixelRows& dest = context.Destination();
    thread_local std::vector<Color32> padded;
    padded.assign(static_cast<std::size_t>((dest.width + 3) & ~3), Color32{});
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128 unit = _mm_set1_ps(1.0f / 255.0f);
    const __m128 full = _mm_set1_ps(255.0f);
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, {padded.data(), row.size()});
        for (std::size_t x = 0; x < row.size(); x += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(padded.data() + x);
            const __m128i v = _mm_loadu_si128(at);
            const Rgb4 out = fn(Rgb4{_mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(v, byte)), unit),
                                     _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 8), byte)), unit),
                                     _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 16), byte)), unit)});
            const __m128i r = _mm_cvtps_epi32(_mm_mul_ps(Clamp01x4(out.r), full));
            const __m128i g = _mm_cvtps_epi32(_mm_mul_ps(Clamp01x4(out.g), full));
            const __m128i b = _mm_cvtps_epi32(_mm_mul_ps(Clamp01x4(out.b), full));
            const __m128i alpha = _mm_andnot_si128(_mm_set1_epi32(0x00FFFFFF), v);
            _mm_storeu_si128(at, _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)), _mm_or_si128(_mm_slli_epi32(b, 16), alpha)));
        }
        std::copy(padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(row.size()), row.begin());
    }
}

// Runs where(x, y) -> source position in destination pixels and writes the tapped colour as it is.
template <class Where>
void EachTap(const BlitContext& context, int rowBegin, int rowEnd, Where&& where) {
    const engine::PixelRows& dest = context.Destination();
    const SourceMap map(context);
    thread_local std::vector<float> xs, ys;
    const std::size_t padded = static_cast<std::size_t>((dest.width + 3) & ~3);
    xs.assign(padded, 0.0f);
    ys.assign(padded, 0.0f);
    for (int y = rowBegin; y < rowEnd; ++y) {
        for (int x = 0; x < dest.width; ++x) {
            const engine::Vector2 at = where(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            xs[static_cast<std::size_t>(x)] = map.X(at.x);
            ys[static_cast<std::size_t>(x)] = map.Y(at.y);
        }
        BilinearRow(context.Source(), xs.data(), ys.data(), dest.Row(y).data(), dest.width);
    }
}

// ---- noise and waves ----

inline std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
inline std::uint32_t Hash(int x, int y, int z = 0) {
    return Hash(static_cast<std::uint32_t>(x) * 0x8da6b343U ^ static_cast<std::uint32_t>(y) * 0xd8163841U ^
                static_cast<std::uint32_t>(z) * 0xcb1ab31fU);
}
// 0..1 from a hash.
inline float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }
// A whole number for positions and frame counts from a float that may be huge.
inline int Whole(float v) { return static_cast<int>(Clamp(std::floor(v), -1.0e9f, 1.0e9f)); }

// Sine by a short polynomial on a reduced argument; within 0.001 of std::sin, several times faster.
inline float FastSin(float v) {
    constexpr float kInvTwoPi = 0.15915494f;
    float t = v * kInvTwoPi;
    if (!(std::fabs(t) < 1.0e6f)) return 0.0f;
    t -= std::floor(t + 0.5f);  // -0.5..0.5 turns
    // Bhaskara-style parabola refined once.
    const float y = 8.0f * t - 16.0f * t * std::fabs(t);
    return 0.225f * (y * std::fabs(y) - y) + y;
}
inline float FastCos(float v) { return FastSin(v + 1.5707964f); }

// ---- gradient maps ----

// 256 colours spread over stops (position 0..1, colour); lookups by luma.
class GradientMap {
public:
    struct Stop {
        float at;
        float r, g, b;
    };
    explicit GradientMap(std::span<const Stop> stops);
    __m128 At(float t) const { return m_Colors[static_cast<std::size_t>(Clamp01(t) * 255.0f + 0.5f)]; }

private:
    __m128 m_Colors[256];
};

// Luma (0..1) of the band's rows [rowBegin - 1, rowEnd + 1), edge rows repeated, and the Sobel
// edge strength over it: 0 where flat, about 4 across a black-to-white step.
class LumaBand {
public:
    LumaBand(const SourceBand& band, int rowBegin, int rowEnd);
    float At(int x, int y) const { return m_Luma[static_cast<std::size_t>(y - m_First) * m_Width + static_cast<std::size_t>(x)]; }
    float Sobel(int x, int y) const;
    // Sobel(x, y) for the whole row y into out (width floats), four at a time where it can.
    void SobelRow(int y, float* out) const;

private:
    int m_Width;
    int m_First;
    std::vector<float>& m_Luma;
};

// atan2 within about 0.005 radians, several times faster than the library's.
inline float FastAtan2(float y, float x) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float big = std::max(ax, ay);
    if (!(big > 0)) return 0;
    const float a = std::min(ax, ay) / big;
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax) r = 1.57079637f - r;
    if (x < 0) r = 3.14159274f - r;
    return y < 0 ? -r : r;
}

// FastAtan2 on four lanes, the same figures.
inline __m128 FastAtan2x4(__m128 y, __m128 x) {
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 ax = _mm_andnot_ps(sign, x);
    const __m128 ay = _mm_andnot_ps(sign, y);
    const __m128 big = _mm_max_ps(ax, ay);
    const __m128 some = _mm_cmpgt_ps(big, _mm_setzero_ps());
    const __m128 a = _mm_and_ps(some, _mm_div_ps(_mm_min_ps(ax, ay), big));
    const __m128 s = _mm_mul_ps(a, a);
    __m128 r = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.0464964749f), s),
                                                                                 _mm_set1_ps(0.15931422f)), s),
                                                            _mm_set1_ps(0.327622764f)), s), a), a);
    r = Select4(_mm_cmpgt_ps(ay, ax), _mm_sub_ps(_mm_set1_ps(1.57079637f), r), r);
    r = Select4(_mm_cmplt_ps(x, _mm_setzero_ps()), _mm_sub_ps(_mm_set1_ps(3.14159274f), r), r);
    r = _mm_xor_ps(r, _mm_and_ps(_mm_cmplt_ps(y, _mm_setzero_ps()), sign));
    return _mm_and_ps(some, r);
}

// Box blur of the band's rows into out (destination rows [rowBegin, rowEnd), width of the band), by
// passes of a running sum of radius r; the band must carry a margin of at least r * passes.
// prepare, when given, changes each source row before it is blurred (a bright pass, say).
void BoxBlurBand(const SourceBand& band, int rowBegin, int rowEnd, int radius, int passes, std::vector<Lanes>& out,
                 void (*prepare)(__m128* row, int width) = nullptr);

}  // namespace camerafilters

namespace camerafilters {

// Rotation of hue by an angle in radians around the grey axis, luma kept.
ColorMatrix HueMatrix(float angle);
// The same from the angle's cosine and sine; its entries are linear in both.
ColorMatrix HueMatrix(float cosine, float sine);
// Saturation s: 0 grey, 1 unchanged.
ColorMatrix SaturationMatrix(float s);
ColorMatrix operator*(const ColorMatrix& a, const ColorMatrix& b);

// Registers a shader whose kernel is a plain function, with float parameters and their defaults.
void RegisterKernel(std::string_view name, void (*kernel)(const BlitContext&, int, int),
                    std::initializer_list<std::pair<const char*, float>> floats);

}  // namespace camerafilters
