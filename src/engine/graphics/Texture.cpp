/*
 * Manages the size and storage of a pixel buffer and scans pixels for transparency. Setting a size
 * leaves the storage alone unless the size is refused, so a subclass allocates in a second step.
 * Replacing or freeing the pixels raises the version, which also withdraws an earlier MarkOpaque.
 */
#include "engine/graphics/Texture.h"

#include <string>

#include <emmintrin.h>

#include "engine/Debug.h"
#include "engine/codec/Picture.h"

namespace engine {

bool Texture::SetSize(int width, int height, const char* owner) {
    if (!PictureLimits::Fits(width, height)) {
        Debug::LogError(std::string("[") + owner + "] Refused a size of " + std::to_string(width) + "x" +
                        std::to_string(height) + ": beyond the texture limits");
        // Size and storage are dropped together, so a refused texture never reports rows it does
        // not hold.
        m_Width = m_Height = 0;
        FreePixels();
        return false;
    }
    m_Width = width;
    m_Height = height;
    return true;
}

void Texture::AllocatePixels() {
    // Widened before multiplying, so the product is not computed in int.
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * m_Height, Color32());
    MarkChanged();
}

void Texture::TakePixels(int width, int height, std::vector<Color32> pixels) {
    m_Width = width;
    m_Height = height;
    m_Pixels = std::move(pixels);
    MarkChanged();
}

bool Texture::AllOpaque(std::span<const Color32> pixels) {
    constexpr std::uint32_t kAlpha = 0xFF000000u;
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    auto load = [&pixels](std::size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels.data() + i)); };
    std::size_t i = 0;
    // Sixty-four pixels ANDed together before one test: a transparent one anywhere clears a bit.
    for (; i + 64 <= pixels.size(); i += 64) {
        __m128i all = alpha;
        for (std::size_t k = 0; k < 64; k += 16) {
            all = _mm_and_si128(all, _mm_and_si128(_mm_and_si128(load(i + k), load(i + k + 4)),
                                                   _mm_and_si128(load(i + k + 8), load(i + k + 12))));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, alpha), alpha)) != 0xFFFF) return false;
    }
    // Leftovers shrink in steps: 70 pixels are one block of 64, one group of four and two single
    // ones.
    for (; i + 4 <= pixels.size(); i += 4) {
        const __m128i four = _mm_and_si128(load(i), alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, alpha)) != 0xFFFF) return false;
    }
    for (; i < pixels.size(); ++i)
        if (pixels[i].a != 255) return false;
    return true;
}

void Texture::FreePixels() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(m_Pixels);
    MarkChanged();
}

}  // namespace engine
