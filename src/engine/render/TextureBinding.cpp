#include "engine/render/TextureBinding.h"

#include "engine/core/ThreadPool.h"
#include "engine/graphics/Texture.h"

namespace engine {

DrawTexture BindTexture(const Texture* texture) {
    if (!texture || !texture->HasPixels()) return {};
    DrawTexture view;
    view.pixels = texture->Pixels().data();
    view.width = texture->width();
    view.height = texture->height();
    view.filter = texture->filterMode() == FilterMode::Point ? SampleFilter::Point : SampleFilter::Bilinear;
    view.repeat = texture->wrapMode() == TextureWrapMode::Repeat;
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
