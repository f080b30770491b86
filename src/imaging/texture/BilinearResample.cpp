/*
 * Resizes pictures on the CPU by blending the source pixels around each destination position.
 * Resample first turns the destination columns and rows into Taps, two source indices and a
 * weight, then fills the destination rows in parallel from those read-only tables. A pixel is
 * blended along x on two source rows, then along y between the two results. The 32-bit form cuts
 * to whole levels after each blend and has an SSE2 path that must match its scalar one; the float
 * form keeps fractions until the pixel is written.
 */
#include "imaging/texture/BilinearResample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <emmintrin.h>

#include "engine/graphics/ParallelRows.h"

namespace Rastel {
namespace {

struct Tap {
    int i0;
    int i1;
    float t;
};

// The source position of destination index i, in floats as written; a one-pixel source steps nowhere.
float Position(BilinearResample::Step step, int i, int sourceSize, int destinationSize) {
    if (sourceSize < 2) return 0.0f;
    const float span = static_cast<float>(sourceSize - 1);
    const float destination = static_cast<float>(destinationSize);
    // Multiplying first keeps whole positions exact: i = 6 with 5 source and 8 destination pixels
    // gives 6 * 4 / 8 = 3. The reciprocal below is rounded before it is multiplied, so it may land
    // just beside a whole number, and the floor in MakeTaps then picks another pair of pixels.
    if (step == BilinearResample::Step::SpanOverTarget) return static_cast<float>(i) * span / destination;
    const float stretch = destination / span;
    return (1.0f / stretch) * static_cast<float>(i);
}

// Works out the taps for one direction. From 5 pixels to 8, index 7 lies at 7 * 4 / 8 = 3.5, so it
// blends pixels 3 and 4 with weight 0.5. The first index stops at sourceSize - 2 so that its
// neighbour exists even if rounding reaches the last pixel; the weight then becomes 1 and still
// selects that pixel. A one-pixel source gives indices 0 and 0 with weight 0.
std::vector<Tap> MakeTaps(BilinearResample::Step step, int sourceSize, int destinationSize) {
    std::vector<Tap> taps(static_cast<std::size_t>(destinationSize));
    const int last = std::max(sourceSize - 2, 0);
    for (int i = 0; i < destinationSize; ++i) {
        const float position = Position(step, i, sourceSize, destinationSize);
        const int i0 = std::min(static_cast<int>(std::floor(position)), last);
        taps[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, sourceSize - 1),
                                             std::clamp(position - static_cast<float>(i0), 0.0f, 1.0f)};
    }
    return taps;
}

struct Channels {
    float v[4];
};

inline Channels Load(engine::Color32 c) {
    return {{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)}};
}

// a + (b - a) * t per channel, cut toward zero to whole levels.
inline Channels LerpTruncated(const Channels& a, const Channels& b, float t) {
    Channels out;
    // From 10 to 13 at 0.5 this gives 11, not 11.5. The cut is repeated per blend and adds up:
    // 11.5 and 12.5 become 11 and 12, whose midpoint 11.5 becomes 11, while uncut values would
    // give 12.
    for (int k = 0; k < 4; ++k) out.v[k] = std::trunc(a.v[k] + (b.v[k] - a.v[k]) * t);
    return out;
}

inline Channels Lerp(const Channels& a, const Channels& b, float t) {
    Channels out;
    for (int k = 0; k < 4; ++k) out.v[k] = a.v[k] + (b.v[k] - a.v[k]) * t;
    return out;
}

inline Channels LoadUnit(engine::Color32 c) {
    return {{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}};
}

// Two neighbouring pixels as four floats each.
inline void LoadPair(const engine::Color32* pixels, __m128& first, __m128& second) {
    const __m128i zero = _mm_setzero_si128();
    // Reads eight bytes, so the pixel after the given one must be readable too; no alignment is
    // needed. Interleaving with zeros then widens the bytes to 16 and 32 bits without a sign.
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
    const __m128i words = _mm_unpacklo_epi8(bytes, zero);
    first = _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero));
    second = _mm_cvtepi32_ps(_mm_unpackhi_epi16(words, zero));
}

// LerpTruncated on four channels at once: the same single-precision steps in the same order,
// so the results are bit for bit those of the scalar form.
inline __m128 LerpTruncated4(__m128 a, __m128 b, __m128 t) {
    return _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t))));
}

// The 32-bit resample when every column's second tap is the pixel after its first (sources of
// two or more columns).
void Resample32Rows(const engine::TextureView& source, const engine::PixelRows& destination,
                    const std::vector<Tap>& columns, const Tap& row, int y) {
    const engine::Color32* r0 = source.Row(row.i0);
    const engine::Color32* r1 = source.Row(row.i1);
    auto* out = reinterpret_cast<std::uint32_t*>(destination.Row(y).data());
    const __m128 ty = _mm_set1_ps(row.t);
    for (int x = 0; x < destination.width; ++x) {
        const Tap& col = columns[static_cast<std::size_t>(x)];
        const __m128 tx = _mm_set1_ps(col.t);
        __m128 a0, b0, a1, b1;
        // Only i0 is used: the pair load brings in i0 + 1, which equals i1 for sources at least
        // two columns wide.
        LoadPair(r0 + col.i0, a0, b0);
        LoadPair(r1 + col.i0, a1, b1);
        const __m128 c0 = LerpTruncated4(a0, b0, tx);
        const __m128 c1 = LerpTruncated4(a1, b1, tx);
        const __m128i c = _mm_cvttps_epi32(_mm_add_ps(c0, _mm_mul_ps(_mm_sub_ps(c1, c0), ty)));
        // Blends of 0 to 255 stay in that range, so the saturating packs only narrow. Channels are
        // written back in the byte order they were loaded in.
        const __m128i words = _mm_packs_epi32(c, c);
        out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
}

template <bool kTruncated>
void Resample(const engine::TextureView& source, const engine::PixelRows& destination, BilinearResample::Step step) {
    // An empty source or destination leaves the destination untouched.
    if (source.Empty() || destination.pixels == nullptr || destination.width <= 0 || destination.height <= 0)
        return;
    const std::vector<Tap> columns = MakeTaps(step, source.width, destination.width);
    const std::vector<Tap> rows = MakeTaps(step, source.height, destination.height);
    // Each row writes only its own destination pixels and the taps are no longer changed, so the
    // row ranges need no locking.
    engine::ParallelRows(destination.height, [&](int rowBegin, int rowEnd) {
        for (int y = rowBegin; y < rowEnd; ++y) {
            const Tap& row = rows[static_cast<std::size_t>(y)];
            // A source one column wide takes the scalar path below, since loading a pair would
            // read past the end of its row. A source one row high is fine here, because both row
            // taps are then 0.
            if (kTruncated && source.width >= 2) {
                Resample32Rows(source, destination, columns, row, y);
                continue;
            }
            const engine::Color32* r0 = source.Row(row.i0);
            const engine::Color32* r1 = source.Row(row.i1);
            engine::Color32* out = destination.Row(y).data();
            for (int x = 0; x < destination.width; ++x) {
                const Tap& col = columns[static_cast<std::size_t>(x)];
                if constexpr (kTruncated) {
                    const Channels c0 = LerpTruncated(Load(r0[col.i0]), Load(r0[col.i1]), col.t);
                    const Channels c1 = LerpTruncated(Load(r1[col.i0]), Load(r1[col.i1]), col.t);
                    const Channels c = LerpTruncated(c0, c1, row.t);
                    out[x] = {static_cast<std::uint8_t>(c.v[0]), static_cast<std::uint8_t>(c.v[1]),
                              static_cast<std::uint8_t>(c.v[2]), static_cast<std::uint8_t>(c.v[3])};
                } else {
                    const Channels c0 = Lerp(LoadUnit(r0[col.i0]), LoadUnit(r0[col.i1]), col.t);
                    const Channels c1 = Lerp(LoadUnit(r1[col.i0]), LoadUnit(r1[col.i1]), col.t);
                    const Channels c = Lerp(c0, c1, row.t);
                    out[x] = engine::Color32::FromColor({c.v[0], c.v[1], c.v[2], c.v[3]});
                }
            }
        }
    });
}

}  // namespace

void BilinearResample::Colors32(const engine::TextureView& source, const engine::PixelRows& destination, Step step) {
    Resample<true>(source, destination, step);
}

void BilinearResample::Colors(const engine::TextureView& source, const engine::PixelRows& destination, Step step) {
    Resample<false>(source, destination, step);
}

}  // namespace Rastel
