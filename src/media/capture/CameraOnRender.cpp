/*
 * Passes the camera's picture on to its destination and, when a capture is waiting, makes a
 * second, scaled copy of the same source for it. The size comes from the request's scale or from
 * its target size, held within the system's texture limit. The copy is then cropped to the wanted
 * shape and handed to one callback, as a texture if onTexture is set and as a render texture
 * otherwise. The camera is not rendered again for this.
 */
#include "media/capture/CameraOnRender.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Graphics.h"

void CameraOnRender::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    // Done before anything else, so the destination gets its picture whether or not a capture is
    // waiting or succeeds.
    engine::Graphics::Blit(source, destination);
    if (!HasRequest()) return;
    const Request request = TakeRequest();

    int width = 0, height = 0;
    if (!request.HasTargetSize()) {
        // The casts cut off fractions: a scale of 0.5 on a width of 1125 gives 562.
        const engine::Vector2Int limited =
            _SystemTextureLimit(static_cast<int>(request.scale * static_cast<float>(source->width())),
                                static_cast<int>(request.scale * static_cast<float>(source->height())));
        width = limited.x;
        height = limited.y;
    } else {
        const engine::Vector2Int wanted = _SystemTextureLimit(request.width, request.height);
        const float side = static_cast<float>(std::max(wanted.x, wanted.y));
        const engine::Vector2 fitted = _CalSizeWithAspectRatio(
            side, side, {static_cast<float>(source->width()), static_cast<float>(source->height())});
        // The larger ratio makes the scaled copy cover the wanted size on both sides, leaving only
        // surplus to crop. If fitted is 1000 x 500 and wanted is 1000 x 1000, grow is 2 and the
        // copy becomes 2000 x 1000.
        const float grow = std::max(static_cast<float>(wanted.x) / fitted.x, static_cast<float>(wanted.y) / fitted.y);
        width = static_cast<int>(std::nearbyint(fitted.x * grow));  // halves to even
        height = static_cast<int>(std::nearbyint(fitted.y * grow));
    }
    // A size of zero cannot be rendered; the request is already taken and ends without a callback.
    if (width <= 0 || height <= 0) return;
    const engine::Vector2 aspect = request.HasTargetSize()
                                       ? engine::Vector2(static_cast<float>(request.width), static_cast<float>(request.height))
                                       : engine::Vector2(static_cast<float>(width), static_cast<float>(height));
    const engine::Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));

    engine::Ref<engine::RenderTexture> scaled = engine::New<engine::RenderTexture>(width, height, 24);
    engine::Graphics::Blit(source, scaled.Get());
    if (request.onTexture) {
        engine::Ref<engine::Texture2D> texture = _CutOutAndCropTexture(scaled.Get(), whole, aspect, true);
        if (scaled) engine::Object::DestroyImmediate(scaled.Get());  // the scaled copy is the hook's own
        request.onTexture(texture.Get());
        return;
    }
    // The output takes the size asked for, while the scaled copy may have been held smaller by the
    // texture limit.
    const int outWidth = request.HasTargetSize() ? request.width : width;
    const int outHeight = request.HasTargetSize() ? request.height : height;
    engine::Ref<engine::RenderTexture> output =
        _CutOutAndCropRenderTexture(scaled.Get(), whole, outWidth, outHeight, true);
    if (scaled) engine::Object::DestroyImmediate(scaled.Get());
    request.onRenderTexture(output.Get());
}
