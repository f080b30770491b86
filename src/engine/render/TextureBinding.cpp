/*
 * Gives the rasteriser its views of textures, to sample from or draw into, and builds rasterisers
 * that run on the shared thread pool. Binding for sampling goes through a process-wide cache keyed
 * by texture address, which notes whether a picture is opaque and otherwise holds a premultiplied
 * copy. The views own nothing: they point into the texture or the cache, so changing the texture
 * or purging its entry can leave them stale.
 */
#include "engine/render/TextureBinding.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <emmintrin.h>

#include "engine/core/ThreadPool.h"
#include "engine/graphics/ParallelRows.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

// One cache entry; version and source tell whether it still matches the texture, and premultiplied
// stays empty for an opaque picture.
struct Copy {
    Ref<Texture> texture;
    std::uint64_t version = 0;
    const Color32* source = nullptr;
    bool opaque = false;
    std::vector<Color32> premultiplied;
};

// An unordered_map keeps its entries in place when it grows, so a reference from CopyOf survives
// later insertions.
std::unordered_map<const Texture*, Copy>& Copies() {
    static std::unordered_map<const Texture*, Copy> copies;
    return copies;
}

// Channels times alpha / 255, rounded as (v * a + 127) / 255; alpha kept. Four pixels at a time in
// 16-bit lanes, where (x + 1 + (x >> 8)) >> 8 is x / 255 exactly for every x a byte product reaches.
void Premultiply(const Color32* from, Color32* to, std::size_t count) {
    auto one = [](Color32 c) {
        auto mul = [a = c.a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
        return Color32{mul(c.r), mul(c.g), mul(c.b), c.a};
    };
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(127), unit = _mm_set1_epi16(1);
    // Alpha lanes are multiplied by 255, which gives the alpha back.
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1), full = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto two = [&](__m128i pixels) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), full);
        // The largest sum is 255 * 255 + 127 = 65152, and the next line adds at most 255 more, so
        // the unsigned 16-bit lanes never overflow.
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(pixels, a), half);
        // For value 200 and alpha 128, x is 25727 and (25727 + 1 + 100) >> 8 gives 100, the same
        // as the scalar path.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, unit), _mm_srli_epi16(x, 8)), 8);
    };
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i low = two(_mm_unpacklo_epi8(four, zero)), high = two(_mm_unpackhi_epi8(four, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
    // The last one to three pixels, with the same rounding.
    for (; i < count; ++i) to[i] = one(from[i]);
}

// Every frame for a texture drawn into each frame (a camera's target, the keyed preview), so both
// passes run over row bands on the worker threads.
const Copy& CopyOf(const Texture* texture) {
    Copy& copy = Copies()[texture];
    auto pixels = texture->Pixels();
    // The stored reference is checked besides the key, since a new texture may get a destroyed
    // one's address. A fresh entry holds no texture and so fails here.
    if (copy.texture.Get() == texture && copy.version == texture->Version() && copy.source == pixels.data() &&
        (copy.opaque || copy.premultiplied.size() == pixels.size())) {
        return copy;
    }
    copy.texture = const_cast<Texture*>(texture);
    copy.version = texture->Version();
    copy.source = pixels.data();
    if (texture->KnownOpaque()) {
        copy.opaque = true;
        copy.premultiplied.clear();
        return copy;
    }
    // Rows of the picture, which holds width * height pixels; small pictures are not worth a hand-off.
    // The jobs capture one reference, so making them allocates nothing.
    struct Work {
        const Color32* from;
        Color32* to;
        std::size_t width;
        std::atomic<bool> transparent{false};
    } work{pixels.data(), nullptr, static_cast<std::size_t>(texture->width())};
    ParallelPixelRows(texture->height(), texture->width(), [&work](int rowBegin, int rowEnd) {
        // Once one band has found transparency, later ones skip their scan. The flag only ever
        // turns true, so relaxed ordering is enough: a late read costs an extra scan, not a wrong
        // answer.
        if (!work.transparent.load(std::memory_order_relaxed) && !Texture::AllOpaque({work.from + rowBegin * work.width, (rowEnd - rowBegin) * work.width}))
            work.transparent.store(true, std::memory_order_relaxed);
    });
    copy.opaque = !work.transparent;
    if (copy.opaque) {
        copy.premultiplied.clear();
        return copy;
    }
    copy.premultiplied.resize(pixels.size());
    // Taken after the resize, which may move the storage; the bands then write separate rows of
    // it.
    work.to = copy.premultiplied.data();
    ParallelPixelRows(texture->height(), texture->width(), [&work](int rowBegin, int rowEnd) {
        Premultiply(work.from + rowBegin * work.width, work.to + rowBegin * work.width, (rowEnd - rowBegin) * work.width);
    });
    return copy;
}

}  // namespace

void PurgeTextureCopies() {
    auto& copies = Copies();
    for (auto it = copies.begin(); it != copies.end();) {
        // Erasing returns the next entry, so the loop must not step again after it.
        it = it->second.texture ? std::next(it) : copies.erase(it);
    }
}

DrawTexture BindTexture(const Texture* texture) {
    if (!texture || !texture->HasPixels()) return {};
    const Copy& copy = CopyOf(texture);
    DrawTexture view;
    // Full alpha leaves the channels unchanged by premultiplying, so an opaque texture's own
    // pixels also count as premultiplied.
    view.pixels = copy.opaque ? texture->Pixels().data() : copy.premultiplied.data();
    view.premultiplied = true;
    view.width = texture->width();
    view.height = texture->height();
    view.filter = texture->filterMode() == FilterMode::Point ? SampleFilter::Point : SampleFilter::Bilinear;
    view.repeat = texture->wrapMode() == TextureWrapMode::Repeat;
    view.texture = texture->GetInstanceID();
    view.version = texture->Version();
    return view;
}

RasterTarget BindTarget(Texture* texture) {
    if (!texture || !texture->EnsurePixels()) return {};
    return {texture->Pixels().data(), texture->width(), texture->height()};
}

// Returned by value, so each caller has its own anti-aliasing level while the worker threads are
// shared.
Rasterizer SharedRasterizer(int antiAliasing) {
    Rasterizer rasterizer;
    rasterizer.AntiAliasing(antiAliasing);
    rasterizer.Parallel([](int count, const std::function<void(int)>& job) {
        ThreadPool::Shared().ParallelFor(0, count, job);
    });
    return rasterizer;
}

}  // namespace engine
