#include "colorpicker/SampleReadBack.h"

#include <emmintrin.h>

#include <algorithm>
#include <mutex>

#include "engine/Debug.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParallelRows.h"
#include "engine/graphics/RenderTexture.h"

namespace {

// Each 16-bit lane of a block sum takes at most this many bytes (255 each) before it could overflow.
constexpr std::size_t kBlockPixels = 65535 / 255 * 4;

// Adds the 16-bit lanes of a block sum (channels r, g, b, a of two pixels) to the sums.
void AddBlock(__m128i lanes, SampleReadBack::Sums& sums) {
    alignas(16) std::uint16_t parts[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), lanes);
    sums.r += parts[0] + parts[4];
    sums.g += parts[1] + parts[5];
    sums.b += parts[2] + parts[6];
}

// Adds the channels of count pixels to the sums and, when Copy, copies them with their alpha set to 255.
// One pass: the bytes of four pixels are widened to 16 bits and added lane by lane, so a channel costs
// no mask or shuffle of its own; the lanes are folded into the 64-bit sums before they could overflow.
template <bool Copy>
void CopyAndSum(const engine::Color32* from, engine::Color32* to, std::size_t count, SampleReadBack::Sums& sums) {
    static_assert(sizeof(engine::Color32) == 4);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    const std::size_t whole = count & ~std::size_t{3};
    std::size_t i = 0;
    while (i < whole) {
        const std::size_t blockEnd = std::min(whole, i + kBlockPixels);
        __m128i low = zero, high = zero;
        for (; i < blockEnd; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            if constexpr (Copy) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(v, opaque));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
        }
        AddBlock(low, sums);
        AddBlock(high, sums);
    }
    for (; i < count; ++i) {
        sums.r += from[i].r;
        sums.g += from[i].g;
        sums.b += from[i].b;
        if constexpr (Copy) to[i] = {from[i].r, from[i].g, from[i].b, 255};
    }
    sums.count += count;
}

}  // namespace

engine::Color SampleReadBack::Sums::Mean() const {
    if (count == 0) return {0, 0, 0, 1};
    const double scale = 1.0 / (255.0 * static_cast<double>(count));
    return {static_cast<float>(static_cast<double>(r) * scale), static_cast<float>(static_cast<double>(g) * scale),
            static_cast<float>(static_cast<double>(b) * scale), 1};
}

SampleReadBack::Sums SampleReadBack::Sum(std::span<const engine::Color32> pixels) {
    Sums sums;
    CopyAndSum<false>(pixels.data(), nullptr, pixels.size(), sums);
    return sums;
}

SampleReadBack::Sums SampleReadBack::ReadSquare(engine::Texture2D& into, int left, int bottom) {
    Sums sums;
    engine::RenderTexture* target = engine::RenderTexture::active();
    if (!target) target = engine::Graphics::ScreenTarget();
    if (!target || !target->EnsurePixels() || !into.HasPixels()) {
        engine::Debug::LogWarning("[SampleReadBack] there is no screen to read");
        return sums;
    }
    const int w = into.width(), h = into.height();
    if (left < 0 || bottom < 0 || left + w > target->width() || bottom + h > target->height()) {
        engine::Debug::LogWarning("[SampleReadBack] the square reaches outside the screen");
        return sums;
    }
    // Bands of rows on the engine's threads (a small square stays on this one); whole-number sums
    // come out the same in any order.
    const engine::RenderTexture& screen = *target;
    std::mutex merging;
    engine::ParallelPixelRows(h, w, [&](int rowBegin, int rowEnd) {
        Sums band;
        for (int row = rowBegin; row < rowEnd; ++row)
            CopyAndSum<true>(screen.Row(bottom + row).data() + left, into.Row(row).data(), static_cast<std::size_t>(w), band);
        const std::lock_guard lock(merging);
        sums.r += band.r;
        sums.g += band.g;
        sums.b += band.b;
        sums.count += band.count;
    });
    into.MarkChanged();
    return sums;
}
