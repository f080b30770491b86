#include "engine/render/FastSpan.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace engine::pixel {
namespace {

// Pixels travel as one 32-bit word, bytes r, g, b, a from the low end; two channels at a time
// are worked on in the 16-bit lanes of a word (red and blue, green and alpha).
using u32 = std::uint32_t;
constexpr u32 kLanes = 0x00FF00FF;

[[gnu::always_inline]] inline u32 Load(const Color32& c) {
    u32 v;
    std::memcpy(&v, static_cast<const void*>(&c), 4);
    return v;
}
[[gnu::always_inline]] inline void Store(Color32& c, u32 v) { std::memcpy(static_cast<void*>(&c), &v, 4); }

// Both lanes times f / 255, f in 0..255, rounded.
[[gnu::always_inline]] inline u32 ScaleLanes255(u32 lanes, u32 f) {
    u32 t = lanes * f + 0x00800080;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

[[gnu::always_inline]] inline u32 Premultiply(u32 c) {
    const u32 a = c >> 24;
    if (a == 255) return c;
    if (a == 0) return 0;
    return ScaleLanes255(c & kLanes, a) | (ScaleLanes255((c >> 8) & 0xFF, a) << 8) | (a << 24);
}

// Channels times factors of 0..256 (256 keeps the channel).
[[gnu::always_inline]] inline u32 Tint(u32 c, u32 tr, u32 tg, u32 tb, u32 ta) {
    u32 r = ((c & 0xFF) * tr) >> 8, g = (((c >> 8) & 0xFF) * tg) >> 8;
    u32 b = (((c >> 16) & 0xFF) * tb) >> 8, a = ((c >> 24) * ta) >> 8;
    return r | (g << 8) | (b << 16) | (a << 24);
}

[[gnu::always_inline]] inline void Over(Color32& dst, u32 s) {
    const u32 sa = s >> 24;
    if (sa == 255) {
        Store(dst, s);
        return;
    }
    if (s == 0) return;
    if (dst.a == 255) {
        const u32 d = Load(dst), keep = 255 - sa;
        u32 rb = (s & kLanes) + ScaleLanes255(d & kLanes, keep);
        u32 g = ((s >> 8) & 0xFF) + ScaleLanes255((d >> 8) & 0xFF, keep);
        // Premultiplied sources never exceed their alpha, so the sums stay within a byte.
        Store(dst, (rb & kLanes) | ((g & 0xFF) << 8) | 0xFF000000u);
        return;
    }
    BlendOver(dst, {(s & 0xFF) / 255.0f, ((s >> 8) & 0xFF) / 255.0f, ((s >> 16) & 0xFF) / 255.0f, sa / 255.0f});
}

// A premultiplied colour over count pixels, four at a time where those are opaque, to the figures
// Over gives each.
void OverSolid(Color32* row, int count, u32 s) {
    const u32 sa = s >> 24;
    if (sa == 255 || s == 0) {
        for (int i = 0; i < count; ++i) Over(row[i], s);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - sa)), half = _mm_set1_epi16(0x80);
    // Both lanes of ScaleLanes255 at once: (t + (t >> 8)) >> 8 with t = d * keep + 128.
    auto mix = [&](__m128i d) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, keep), half);
        return _mm_add_epi16(source, _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8));
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(row + i);
        const __m128i four = _mm_loadu_si128(at);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alpha), alpha)) != 0xFFFF) {
            Over(row[i], s), Over(row[i + 1], s), Over(row[i + 2], s), Over(row[i + 3], s);
            continue;
        }
        const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(four, zero)), mix(_mm_unpackhi_epi8(four, zero)));
        _mm_storeu_si128(at, _mm_or_si128(mixed, alpha));
    }
    for (; i < count; ++i) Over(row[i], s);
}

// Bilinear mix of four premultiplied texels, one row after the other with 8-bit weights, in the
// 16-bit lanes of one SSE2 register: lane values never pass 255 * 256.
[[gnu::always_inline]] inline u32 Bilinear(u32 p00, u32 p10, u32 p01, u32 p11, u32 tx, u32 ty) {
    const __m128i zero = _mm_setzero_si128();
    __m128i bottom = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)),
                                                          _mm_cvtsi32_si128(static_cast<int>(p10))), zero);
    __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p01)),
                                                       _mm_cvtsi32_si128(static_cast<int>(p11))), zero);
    const short sx = static_cast<short>(256 - tx), x = static_cast<short>(tx);
    const __m128i wx = _mm_set_epi16(x, x, x, x, sx, sx, sx, sx);
    bottom = _mm_mullo_epi16(bottom, wx);
    top = _mm_mullo_epi16(top, wx);
    bottom = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
    top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
    const short sy = static_cast<short>(256 - ty), y = static_cast<short>(ty);
    __m128i both = _mm_mullo_epi16(_mm_unpacklo_epi64(bottom, top), _mm_set_epi16(y, y, y, y, sy, sy, sy, sy));
    both = _mm_srli_epi16(_mm_add_epi16(both, _mm_srli_si128(both, 8)), 8);
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(both, zero)));
}

[[gnu::always_inline]] inline int Wrap(int i, int size, bool repeat) { return WrapIndex(i, size, repeat); }

// Premultiplies two texels in 16-bit lanes as Premultiply does each: the colour lanes times the
// texel's alpha / 255, rounded; the alpha lane times 255 / 255 stays.
[[gnu::always_inline]] inline __m128i PremultiplyLanes(__m128i texels) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i factor = _mm_or_si128(_mm_and_si128(alpha, colour), _mm_andnot_si128(colour, _mm_set1_epi16(255)));
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(texels, factor), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two neighbouring pixels of an upright span at once, in 16-bit lanes, exactly as Bilinear mixes
// each: texel pairs at xa0 and xa1 of both rows, horizontal weights tx0 and tx1, the shared
// vertical weights wy0 and wy1. Straight texels are premultiplied first, as each pixel's sample
// does them (an opaque texel stays as it is).
[[gnu::always_inline]] inline __m128i BilinearPair(const Color32* rowA, const Color32* rowB, int xa0, int xa1, u32 tx0,
                                                   u32 tx1, __m128i wy0, __m128i wy1, bool premultiplied) {
    const __m128i zero = _mm_setzero_si128();
    // Texels left0 right0 left1 right1, reordered to left0 left1 right0 right1.
    auto pairs = [&](const Color32* row) {
        const __m128i both = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa0)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa1)));
        return _mm_shuffle_epi32(both, _MM_SHUFFLE(3, 1, 2, 0));
    };
    const __m128i wr = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(tx0)), _mm_set1_epi16(static_cast<short>(tx1)));
    const __m128i wl = _mm_sub_epi16(_mm_set1_epi16(256), wr);
    auto mix = [&](__m128i texels) {
        __m128i left = _mm_unpacklo_epi8(texels, zero), right = _mm_unpackhi_epi8(texels, zero);
        if (!premultiplied) left = PremultiplyLanes(left), right = PremultiplyLanes(right);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, wl), _mm_mullo_epi16(right, wr)), 8);
    };
    const __m128i bottom = mix(pairs(rowA)), top = mix(pairs(rowB));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(bottom, wy0), _mm_mullo_epi16(top, wy1)), 8);
}

// Four premultiplied pixels times tint factors of 0..256 per channel, as Tint does each.
[[gnu::always_inline]] inline __m128i TintFour(__m128i four, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(four, zero), factors), 8);
    const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(four, zero), factors), 8);
    return _mm_packus_epi16(low, high);
}

// Four premultiplied sources over four pixels, each as Over leaves it: opaque sources are stored,
// empty ones leave the pixel, and the rest are mixed in integers onto opaque pixels; a pixel
// that is not opaque under a source that is neither takes Over's float blend.
[[gnu::always_inline]] inline void OverFour(Color32* dst, __m128i sources) {
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i kept = _mm_cmpeq_epi32(sources, zero);
    // The see-through corners of a picture leave the pixels as they are.
    if (_mm_movemask_epi8(kept) == 0xFFFF) return;
    __m128i* at = reinterpret_cast<__m128i*>(dst);
    const __m128i pixels = _mm_loadu_si128(at);
    const __m128i stored = _mm_cmpeq_epi32(_mm_and_si128(sources, alpha), alpha);
    const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), alpha);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(stored, kept), opaque)) != 0xFFFF) {
        alignas(16) u32 each[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(each), sources);
        for (int i = 0; i < 4; ++i) Over(dst[i], each[i]);
        return;
    }
    // ScaleLanes255 of the pixel by 255 - source alpha, plus the source, per channel (wrapping
    // within the byte as Over's masks do).
    const __m128i half = _mm_set1_epi16(0x80), byte = _mm_set1_epi16(0xFF);
    auto mix = [&](__m128i s, __m128i d) {
        const __m128i keep = _mm_sub_epi16(byte, _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, keep), half);
        return _mm_and_si128(_mm_add_epi16(s, _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8)), byte);
    };
    const __m128i mixed = _mm_or_si128(
        _mm_packus_epi16(mix(_mm_unpacklo_epi8(sources, zero), _mm_unpacklo_epi8(pixels, zero)),
                         mix(_mm_unpackhi_epi8(sources, zero), _mm_unpackhi_epi8(pixels, zero))),
        alpha);
    const __m128i result = _mm_or_si128(_mm_and_si128(stored, sources),
                                        _mm_andnot_si128(stored, _mm_or_si128(_mm_and_si128(kept, pixels), _mm_andnot_si128(kept, mixed))));
    _mm_storeu_si128(at, result);
}

// The indices i in [0, count) whose texel pair x >> 16 and (x >> 16) + 1, x = fx + i * dfx, lies
// inside [0, w): there no wrapping is needed. The range is contiguous as x moves one way.
void PairsInside(std::int64_t fx, std::int64_t dfx, int count, int w, int& first, int& end) {
    const std::int64_t lowest = 0, highest = (static_cast<std::int64_t>(w) - 1) * 65536 - 1;  // x >> 16 <= w - 2
    first = 0, end = count;
    if (w < 2) {
        end = 0;
        return;
    }
    auto inside = [&](std::int64_t x) { return x >= lowest && x <= highest; };
    if (dfx == 0) {
        if (!inside(fx)) end = 0;
        return;
    }
    // Smallest i with fx + i * dfx on the inner side of `bound`, stepping towards it.
    auto stepsTo = [&](std::int64_t bound) {
        const std::int64_t gap = bound - fx;
        return dfx > 0 ? (gap <= 0 ? 0 : (gap + dfx - 1) / dfx) : (gap >= 0 ? 0 : (gap + dfx + 1) / dfx);
    };
    const std::int64_t enter = stepsTo(dfx > 0 ? lowest : highest);
    const std::int64_t leave = stepsTo(dfx > 0 ? highest + 1 : lowest - 1);
    first = static_cast<int>(std::clamp<std::int64_t>(enter, 0, count));
    end = static_cast<int>(std::clamp<std::int64_t>(leave, first, count));
    // The rounding of the divisions is checked on the pixels themselves.
    while (first < end && !inside(fx + first * dfx)) ++first;
    while (end > first && !inside(fx + (end - 1) * dfx)) --end;
}

u32 Factor(float channel) { return static_cast<u32>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 256)); }

// Texels x, x + 1, ... of one texture row onto the pixels of a span, one texel a pixel: where no
// index wraps, opaque texels are copied four at a time.
template <class Tinted>
[[gnu::always_inline]] inline void CopyRun(Color32* row, int count, const Color32* texels, int x, int w, bool repeat,
                                           bool premultiplied, bool white, const Tinted& tinted) {
    auto one = [&](int i) {
        u32 p = Load(texels[Wrap(x + i, w, repeat)]);
        if (!premultiplied) p = Premultiply(p);
        Over(row[i], tinted(p));
    };
    const int first = std::clamp(-x, 0, count), end = std::clamp(w - x, first, count);
    for (int i = 0; i < first; ++i) one(i);
    int i = first;
    if (white) {
        for (; i + 4 <= end; i += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + x + i));
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(four, _mm_set1_epi8(-1))) & 0x8888) == 0x8888) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
            } else {
                one(i), one(i + 1), one(i + 2), one(i + 3);
            }
        }
    }
    for (; i < count; ++i) one(i);
}

}  // namespace

void FastSpan(Color32* row, int count, const DrawTexture& texture, float u, float v, float du, float dv,
              const Premul& tint) {
    const u32 tr = Factor(tint.r), tg = Factor(tint.g), tb = Factor(tint.b), ta = Factor(tint.a);
    const bool white = tr == 256 && tg == 256 && tb == 256 && ta == 256;
    auto tinted = [&](u32 p) { return white ? p : Tint(p, tr, tg, tb, ta); };

    if (texture.Empty()) {
        OverSolid(row, count, Tint(0xFFFFFFFFu, tr, tg, tb, ta));
        return;
    }

    const int w = texture.width, h = texture.height;
    const bool repeat = texture.repeat, premultiplied = texture.premultiplied;
    if (texture.filter == SampleFilter::Point) {
        double fx = static_cast<double>(u) * w, fy = static_cast<double>(v) * h;
        const double dfx = static_cast<double>(du) * w, dfy = static_cast<double>(dv) * h;
        if (dfy == 0 && count > 0) {
            // A picture at its own size: when the texel under each pixel is one on from the last
            // all along the span (checked at both ends, with room for the stepping's rounding),
            // the row is a run of texels.
            const double start = std::floor(fx), drift = dfx - 1;
            const double fracFirst = fx - start, fracLast = fracFirst + (count - 1) * drift;
            constexpr double kRoom = 1e-6;
            if (std::fabs(drift) < 0.5 && std::min(fracFirst, fracLast) > kRoom && std::max(fracFirst, fracLast) < 1 - kRoom &&
                std::fabs(start) < 1e9) {
                const int y = Wrap(static_cast<int>(std::floor(fy)), h, repeat);
                CopyRun(row, count, texture.pixels + static_cast<std::size_t>(y) * w, static_cast<int>(start), w, repeat,
                        premultiplied, white, tinted);
                return;
            }
        }
        for (int i = 0; i < count; ++i, fx += dfx, fy += dfy) {
            int x = Wrap(static_cast<int>(std::floor(fx)), w, repeat);
            int y = Wrap(static_cast<int>(std::floor(fy)), h, repeat);
            const u32 texel = Load(texture.pixels[static_cast<std::size_t>(y) * w + x]);
            Over(row[i], tinted(texture.premultiplied ? texel : Premultiply(texel)));
        }
        return;
    }

    std::int64_t fx = std::llround((static_cast<double>(u) * w - 0.5) * 65536.0);
    std::int64_t fy = std::llround((static_cast<double>(v) * h - 0.5) * 65536.0);
    const std::int64_t dfx = std::llround(static_cast<double>(du) * w * 65536.0);
    const std::int64_t dfy = std::llround(static_cast<double>(dv) * h * 65536.0);
    auto rowAt = [&](int y) { return texture.pixels + static_cast<std::size_t>(Wrap(y, h, repeat)) * w; };
    auto sample = [&](const Color32* rowA, const Color32* rowB, std::int64_t x, u32 ty) {
        const int ix = static_cast<int>(x >> 16);
        const u32 tx = static_cast<u32>((x >> 8) & 0xFF);
        const int xa = Wrap(ix, w, repeat), xb = Wrap(ix + 1, w, repeat);
        u32 p00 = Load(rowA[xa]), p10 = Load(rowA[xb]), p01 = Load(rowB[xa]), p11 = Load(rowB[xb]);
        if (!premultiplied && (p00 & p10 & p01 & p11) >> 24 != 255) {
            p00 = Premultiply(p00), p10 = Premultiply(p10), p01 = Premultiply(p01), p11 = Premultiply(p11);
        }
        return Bilinear(p00, p10, p01, p11, tx, ty);
    };
    if (dfx == 65536 && dfy == 0 && (fx & 0xFFFF) == 0 && (fy & 0xFFFF) == 0) {
        // Texels land exactly on pixels (labels drawn at their own scale): no mixing needed.
        CopyRun(row, count, rowAt(static_cast<int>(fy >> 16)), static_cast<int>(fx >> 16), w, repeat, premultiplied, white,
                tinted);
        return;
    }
    if (dfy == 0) {
        // Upright pictures keep one pair of texture rows along the whole span.
        const int iy = static_cast<int>(fy >> 16);
        const Color32 *rowA = rowAt(iy), *rowB = rowAt(iy + 1);
        const u32 ty = static_cast<u32>((fy >> 8) & 0xFF);
        auto one = [&](int i) { Over(row[i], tinted(sample(rowA, rowB, fx + i * dfx, ty))); };
        int first = 0, end = 0;
        PairsInside(fx, dfx, count, w, first, end);
        for (int i = 0; i < first; ++i) one(i);
        const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - ty)), wy1 = _mm_set1_epi16(static_cast<short>(ty));
        const __m128i factors = _mm_set_epi16(static_cast<short>(ta), static_cast<short>(tb), static_cast<short>(tg),
                                              static_cast<short>(tr), static_cast<short>(ta), static_cast<short>(tb),
                                              static_cast<short>(tg), static_cast<short>(tr));
        int i = first;
        for (; i + 3 < end; i += 4) {
            // Inside the texture no index wraps, so four pixels are mixed, tinted and blended at once.
            const std::int64_t x0 = fx + i * dfx, x1 = x0 + dfx, x2 = x1 + dfx, x3 = x2 + dfx;
            auto weight = [](std::int64_t x) { return static_cast<u32>((x >> 8) & 0xFF); };
            const __m128i low = BilinearPair(rowA, rowB, static_cast<int>(x0 >> 16), static_cast<int>(x1 >> 16), weight(x0),
                                             weight(x1), wy0, wy1, premultiplied);
            const __m128i high = BilinearPair(rowA, rowB, static_cast<int>(x2 >> 16), static_cast<int>(x3 >> 16), weight(x2),
                                              weight(x3), wy0, wy1, premultiplied);
            const __m128i four = _mm_packus_epi16(low, high);
            OverFour(row + i, white ? four : TintFour(four, factors));
        }
        for (; i < count; ++i) one(i);
        return;
    }
    for (int i = 0; i < count; ++i, fx += dfx, fy += dfy) {
        const int iy = static_cast<int>(fy >> 16);
        Over(row[i], tinted(sample(rowAt(iy), rowAt(iy + 1), fx, static_cast<u32>((fy >> 8) & 0xFF))));
    }
}

}  // namespace engine::pixel
