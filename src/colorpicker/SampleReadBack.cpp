#include "colorpicker/SampleReadBack.h"

#include <emmintrin.h>

#include <cstring>

#include "engine/Debug.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

namespace {

// Copies count pixels with their alpha set to 255 (when to is given) and adds their channels to the sums.
void CopyAndSum(const engine::Color32* from, engine::Color32* to, std::size_t count, SampleReadBack::Sums& sums) {
    static_assert(sizeof(engine::Color32) == 4);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i red = _mm_set1_epi32(0x000000ff), green = _mm_set1_epi32(0x0000ff00), blue = _mm_set1_epi32(0x00ff0000);
    const __m128i zero = _mm_setzero_si128();
    __m128i r = zero, g = zero, b = zero;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        if (to) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(v, opaque));
        // Each sum of absolute differences adds the masked bytes of a half into one 64-bit lane.
        r = _mm_add_epi64(r, _mm_sad_epu8(_mm_and_si128(v, red), zero));
        g = _mm_add_epi64(g, _mm_sad_epu8(_mm_and_si128(v, green), zero));
        b = _mm_add_epi64(b, _mm_sad_epu8(_mm_and_si128(v, blue), zero));
    }
    auto total = [](__m128i lanes) {
        std::uint64_t parts[2];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(parts), lanes);
        return parts[0] + parts[1];
    };
    sums.r += total(r);
    sums.g += total(g);
    sums.b += total(b);
    for (; i < count; ++i) {
        sums.r += from[i].r;
        sums.g += from[i].g;
        sums.b += from[i].b;
        if (to) to[i] = {from[i].r, from[i].g, from[i].b, 255};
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
    CopyAndSum(pixels.data(), nullptr, pixels.size(), sums);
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
    const engine::RenderTexture& screen = *target;
    for (int row = 0; row < h; ++row)
        CopyAndSum(screen.Row(bottom + row).data() + left, into.Row(row).data(), static_cast<std::size_t>(w), sums);
    into.MarkChanged();
    return sums;
}
