#include "engine/render/TextureBinding.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/ThreadPool.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

struct Copy {
    Ref<Texture> texture;
    std::uint64_t version = 0;
    const Color32* source = nullptr;
    bool opaque = false;
    std::vector<Color32> premultiplied;
};

std::unordered_map<const Texture*, Copy>& Copies() {
    static std::unordered_map<const Texture*, Copy> copies;
    return copies;
}

const Copy& CopyOf(const Texture* texture) {
    Copy& copy = Copies()[texture];
    auto pixels = texture->Pixels();
    if (copy.texture.Get() == texture && copy.version == texture->Version() && copy.source == pixels.data() &&
        (copy.opaque || copy.premultiplied.size() == pixels.size())) {
        return copy;
    }
    copy.texture = const_cast<Texture*>(texture);
    copy.version = texture->Version();
    copy.source = pixels.data();
    copy.opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
    copy.premultiplied.clear();
    if (!copy.opaque) {
        copy.premultiplied.resize(pixels.size());
        std::transform(pixels.begin(), pixels.end(), copy.premultiplied.begin(), [](Color32 c) {
            auto mul = [a = c.a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
            return Color32{mul(c.r), mul(c.g), mul(c.b), c.a};
        });
    }
    return copy;
}

}  // namespace

void PurgeTextureCopies() {
    auto& copies = Copies();
    for (auto it = copies.begin(); it != copies.end();) {
        it = it->second.texture ? std::next(it) : copies.erase(it);
    }
}

DrawTexture BindTexture(const Texture* texture) {
    if (!texture || !texture->HasPixels()) return {};
    const Copy& copy = CopyOf(texture);
    DrawTexture view;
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

Rasterizer SharedRasterizer(int antiAliasing) {
    Rasterizer rasterizer;
    rasterizer.AntiAliasing(antiAliasing);
    rasterizer.Parallel([](int count, const std::function<void(int)>& job) {
        ThreadPool::Shared().ParallelFor(0, count, job);
    });
    return rasterizer;
}

}  // namespace engine
