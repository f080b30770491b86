/*
 * Resamples by walking the target's pixels and looking each one up in the source, so gaps cannot
 * appear at any scale.
 */
#include "platform/camera/PixelBuffer.h"

#include "engine/graphics/Sampling.h"

namespace platform {

void ResampleInto(const PixelBuffer& source, float x, float y, float w, float h, PixelBuffer& target) {
    if (source.Empty() || target.Empty()) return;
    engine::TextureView view{source.pixels.data(), source.width, source.height, engine::FilterMode::Bilinear,
                             engine::TextureWrapMode::Clamp};
    for (int ty = 0; ty < target.height; ++ty) {
        // Adding 0.5 samples at pixel centres. Shrinking 480 rows to 240, row 0 reads at 1.0,
        // midway between the centres of source rows 0 and 1.
        float v = (y + (ty + 0.5f) * h / target.height) / source.height;
        for (int tx = 0; tx < target.width; ++tx) {
            float u = (x + (tx + 0.5f) * w / target.width) / source.width;
            target.At(tx, ty) = engine::Color32::FromColor(engine::Sample(view, {u, v}));
        }
    }
}

}  // namespace platform
