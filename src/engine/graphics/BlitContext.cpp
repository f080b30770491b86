/*
 * Resamples a source picture onto destination rows with fixed-point bilinear filtering in SSE2.
 * The constructor decides once whether rows can be copied as they are, and otherwise works out the
 * horizontal taps of the destination columns; SampleRow then adds the vertical tap of its own row
 * and mixes four texels per pixel. Nothing changes after construction, so rows can be sampled in
 * any order.
 */
#include "engine/graphics/BlitContext.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/graphics/Sampling.h"

namespace engine {
namespace {

// Weights in 1/2048ths: fine enough for 8-bit results, small enough for 16-bit multiply-adds.
constexpr int kWeightBits = 11;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;

// Both pixels' channels as 16-bit lanes, side by side: (a.r, b.r, a.g, b.g, a.b, b.b, a.a, b.a).
__m128i Interleave(Color32 a, Color32 b) {
    const __m128i bytes =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(a)), _mm_cvtsi32_si128(std::bit_cast<int>(b)));
    return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}

// (1 - w, w) in every 32-bit lane, to pair with Interleave's lanes.
__m128i WeightPair(std::uint32_t w) { return _mm_set1_epi32(static_cast<int>((w << 16) | (kWeightOne - w))); }

}  // namespace

BlitContext::BlitContext(TextureView source, PixelRows destination, Vector2 scale, Vector2 offset,
                         const Material* material)
    : m_Source(source), m_Destination(destination), m_Scale(scale), m_Offset(offset), m_Material(material) {
    // Equal sizes with an identity transform put each destination centre on a source texel centre,
    // where filtering would return that texel unchanged, so a row copy gives the same result.
    m_CopiesRows = source.width == destination.width && source.height == destination.height &&
                   scale == Vector2::one() && offset == Vector2::zero();
    if (m_CopiesRows || source.Empty()) return;
    m_Columns.reserve(static_cast<std::size_t>(destination.width));
    // The horizontal position depends on x alone, so taps taken at row 0 serve all rows.
    for (int x = 0; x < destination.width; ++x) m_Columns.push_back(MakeTap(SourceUV(x, 0).x, source.width));
}

Vector2 BlitContext::SourceUV(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(m_Destination.width) * m_Scale.x + m_Offset.x,
            (static_cast<float>(y) + 0.5f) / static_cast<float>(m_Destination.height) * m_Scale.y + m_Offset.y};
}

BlitContext::FixedTap BlitContext::MakeTap(float uv, int size) const {
    const SampleTap tap = SampleTap::At(uv, size, m_Source.filter, m_Source.wrap);
    // A fraction of 0.25 becomes 512, leaving 1536 for i0. Rounding can reach the full 2048, which
    // leaves i0 a weight of 0 and still fits a signed 16-bit lane.
    return {tap.i0, tap.i1, static_cast<std::uint32_t>(std::lround(tap.t * kWeightOne))};
}

void BlitContext::SampleRow(int y, std::span<Color32> out) const {
    if (m_Source.Empty()) {
        std::fill(out.begin(), out.end(), Color32());
        return;
    }
    if (m_CopiesRows) {
        // When out is the source row itself there is nothing to move, and memcpy must not be given
        // overlapping ranges.
        if (out.data() != m_Source.Row(y)) std::memcpy(out.data(), m_Source.Row(y), out.size_bytes());
        return;
    }
    const FixedTap row = MakeTap(SourceUV(0, y).y, m_Source.height);
    const Color32* below = m_Source.Row(row.i0);
    const Color32* above = m_Source.Row(row.i1);
    const std::size_t count = std::min(out.size(), m_Columns.size());
    // Pairs are mixed with 16-bit multiply-adds; the horizontal sums drop 4 fraction bits so that
    // the vertical mix fits the same instruction.
    constexpr int kDropped = 4;
    // Two 11-bit weights less the 4 dropped bits leave 18 fraction bits to shift out at the end.
    constexpr int kShift = 2 * kWeightBits - kDropped;
    const __m128i vertical = WeightPair(row.w);
    const __m128i round = _mm_set1_epi32(1 << (kShift - 1));
    for (std::size_t x = 0; x < count; ++x) {
        const FixedTap& column = m_Columns[x];
        const __m128i horizontal = WeightPair(column.w);
        // The largest sum is 255 * 2048 = 522240; shifted right by 4 it is 32640, just inside the
        // signed 16-bit range the next multiply-add needs.
        const __m128i lower =
            _mm_srli_epi32(_mm_madd_epi16(Interleave(below[column.i0], below[column.i1]), horizontal), kDropped);
        const __m128i upper =
            _mm_srli_epi32(_mm_madd_epi16(Interleave(above[column.i0], above[column.i1]), horizontal), kDropped);
        // Lower sums take the low half of each lane and upper sums the high half, matching the (1
        // - w, w) order of the vertical weights.
        const __m128i pairs = _mm_or_si128(lower, _mm_slli_epi32(upper, 16));
        // Full white gives 32640 * 2048 = 66846720, and with the rounding half added the shift by
        // 18 returns exactly 255.
        const __m128i mixed = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, vertical), round), kShift);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(mixed, mixed), mixed);
        out[x] = std::bit_cast<Color32>(_mm_cvtsi128_si32(packed));
    }
}

}  // namespace engine
