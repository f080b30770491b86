/*
 * Filters one PNG row in all five standard ways at once and keeps the result that looks cheapest
 * to compress. Each candidate is scored by the sum of its bytes' distances from zero, read as
 * signed values, and the lowest sum wins. SSE2 handles sixteen bytes at a time, with scalar code
 * for the first pixel and the tail, and both must give identical bytes. The candidate buffers are
 * reused from row to row, so one object must not filter on two threads at once.
 */
#include "engine/codec/PngRowFilter.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>

namespace engine {
namespace {

constexpr int kFilterCount = 5;  // None, Sub, Up, Average, Paeth: the type bytes 0..4

using Sums = std::array<std::uint32_t, kFilterCount>;

// x is the byte, a the one a pixel to its left, b the one above, c above and to the left.
inline std::uint8_t PaethPredictor(int a, int b, int c) {
    // These are the distances from the estimate a + b - c to each neighbour, simplified. With a =
    // 100, b = 50, c = 60 the estimate is 90 and the distances are 10, 40 and 30, so a is chosen.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    // Ties go to a, then b, then c. The PNG standard fixes this order, and a reader repeats it to
    // undo the filter.
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// A byte of 255 stands for -1 and counts 1; 128 counts 128, the largest value.
inline std::uint32_t Magnitude(std::uint8_t v) { return v < 128 ? v : 256u - v; }

void FilterByte(std::uint8_t* const candidates[], std::size_t i, int x, int a, int b, int c, Sums& sums) {
    // Differences wrap modulo 256, which the reader reverses: x = 5 with a = 10 stores 251, of
    // magnitude 5. The sum a + b is formed as int, so it keeps its ninth bit.
    const std::uint8_t filtered[kFilterCount] = {
        static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x - a), static_cast<std::uint8_t>(x - b),
        static_cast<std::uint8_t>(x - ((a + b) >> 1)), static_cast<std::uint8_t>(x - PaethPredictor(a, b, c))};
    for (int f = 0; f < kFilterCount; ++f) {
        candidates[f][i] = filtered[f];
        sums[f] += Magnitude(filtered[f]);
    }
}

// |v| of signed 16-bit lanes.
inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// |v| of bytes read as signed, as unsigned bytes (128 stays 128).
inline __m128i Magnitude8(__m128i v) { return _mm_min_epu8(v, _mm_sub_epi8(_mm_setzero_si128(), v)); }

// The Paeth predictor for eight pixels' bytes widened to 16 bits.
inline __m128i PaethPredictor16(__m128i a, __m128i b, __m128i c) {
    // The differences reach from -510 to 510, which is why the bytes are widened first.
    const __m128i pa = Abs16(_mm_sub_epi16(b, c));
    const __m128i pb = Abs16(_mm_sub_epi16(a, c));
    const __m128i pc = Abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
    // The strict comparisons are the exact negation of the scalar <= tests, so ties resolve the
    // same way in both versions.
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i notB = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(notB, c), _mm_andnot_si128(notB, b));
    return _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
}

// Sixteen bytes at once from i on; i is at least one pixel into the row.
void FilterBlock(std::uint8_t* const candidates[], const std::uint8_t* row, const std::uint8_t* above,
                 std::size_t i, std::size_t bytesPerPixel, __m128i sums[]) {
    const __m128i zero = _mm_setzero_si128();
    const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // Neighbours come from the unfiltered row, not from the output, so the sixteen bytes don't
    // depend on each other. Reading one pixel back is why a block can't start inside the first
    // pixel.
    const __m128i x = load(row + i), a = load(row + i - bytesPerPixel);
    const __m128i b = load(above + i), c = load(above + i - bytesPerPixel);
    // The rounded-up mean less the bit that rounding added gives (a + b) >> 1 without widening.
    const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
    // Each predictor is one of its input bytes, so packing back to 8 bits never saturates.
    const __m128i paeth = _mm_packus_epi16(
        PaethPredictor16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero)),
        PaethPredictor16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero)));
    const __m128i filtered[kFilterCount] = {x, _mm_sub_epi8(x, a), _mm_sub_epi8(x, b), _mm_sub_epi8(x, mean),
                                            _mm_sub_epi8(x, paeth)};
    for (int f = 0; f < kFilterCount; ++f) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(candidates[f] + i), filtered[f]);
        // The sum of absolute differences against zero adds up eight bytes into each 64-bit half,
        // leaving two partial sums per filter.
        sums[f] = _mm_add_epi64(sums[f], _mm_sad_epu8(Magnitude8(filtered[f]), zero));
    }
}

}  // namespace

PngRowFilter::PngRowFilter(std::size_t rowBytes, int bytesPerPixel)
    : m_RowBytes(rowBytes),
      m_BytesPerPixel(static_cast<std::size_t>(bytesPerPixel)),
      m_Candidates(rowBytes * kFilterCount),
      m_Zeros(rowBytes) {}

// Writes the filter's type byte and then the row, so out needs room for one byte more than the
// row. The row must hold at least one pixel.
void PngRowFilter::Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
    // PNG treats the row above the first one as zeros; m_Zeros stands in for it.
    if (!above) above = m_Zeros.data();
    std::uint8_t* candidates[kFilterCount];
    for (int f = 0; f < kFilterCount; ++f) candidates[f] = m_Candidates.data() + f * m_RowBytes;

    Sums sums{};
    const std::size_t n = m_RowBytes, bpp = m_BytesPerPixel;
    std::size_t i = 0;
    // The first pixel has no left neighbours, so a and c are zero.
    for (; i < bpp; ++i) FilterByte(candidates, i, row[i], 0, above[i], 0, sums);
    __m128i blockSums[kFilterCount];
    for (__m128i& s : blockSums) s = _mm_setzero_si128();
    // With 90 bytes of 4-byte pixels, the first loop does bytes 0 to 3, five blocks do 4 to 83,
    // and the last loop does the remaining six.
    for (; i + 16 <= n; i += 16) FilterBlock(candidates, row, above, i, bpp, blockSums);
    for (; i < n; ++i) FilterByte(candidates, i, row[i], row[i - bpp], above[i], above[i - bpp], sums);

    int best = 0;
    for (int f = 0; f < kFilterCount; ++f) {
        const __m128i s = blockSums[f];
        // Joins the block halves with the scalar sum. At the largest picture side, 65536 bytes of
        // magnitude 128 make 8388608, well within 32 bits.
        sums[f] += static_cast<std::uint32_t>(_mm_cvtsi128_si32(s) + _mm_cvtsi128_si32(_mm_srli_si128(s, 8)));
        // Candidate f is complete by now, and so is best, which is never ahead of it. On a tie the
        // lower type stays, so a row of zeros below zeros keeps None.
        if (sums[f] < sums[best]) best = f;
    }
    out[0] = static_cast<std::uint8_t>(best);
    std::memcpy(out + 1, candidates[best], n);
}

}  // namespace engine
