#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "imaging/texture/BilinearResample.h"

namespace Rastel {

// CPU bilinear resizes (see BilinearResample for the mapping) and the render-target resize.
// The four ResizeTexture forms release their source once the scaled copy exists; a destination
// size of 0 or less is refused (logged, null) and the source is kept.
class ImageResize {
public:
    // Interpolation in 8-bit steps, rounding toward zero.
    static engine::Ref<engine::Texture2D> ResizeTexture32(engine::Texture2D* texOrigin, int width, int height);
    // Interpolation in float colours.
    static engine::Ref<engine::Texture2D> ResizeTexture(engine::Texture2D* texOrigin, int width, int height);
    // Exactly width x height: the picture fitted and centred on transparent black (an odd spare row
    // goes to the top, an odd spare column to the right).
    static engine::Ref<engine::Texture2D> ResizeTexture32_KeepRatio(engine::Texture2D* texOrigin, int width,
                                                                    int height);
    static engine::Ref<engine::Texture2D> ResizeTexture_KeepRatio(engine::Texture2D* texOrigin, int width,
                                                                  int height);
    // GPU-style copy to the longest side size; 0 or less keeps the size.
    static engine::Ref<engine::RenderTexture> ResizeRenderTexture(engine::RenderTexture* originTexture, int size = 0);

    // The resample alone, the source kept: shared with the resize-and-turn operations and, with
    // their own step, the GIF engine's frames.
    static engine::Ref<engine::Texture2D> Resampled32(
        const engine::Texture2D* source, int width, int height,
        BilinearResample::Step step = BilinearResample::Step::InverseStretch);
    static engine::Ref<engine::Texture2D> Resampled(const engine::Texture2D* source, int width, int height);
    // ResizeTexture32_KeepRatio with the source kept.
    static engine::Ref<engine::Texture2D> Fitted32(const engine::Texture2D* source, int width, int height,
                                                   BilinearResample::Step step = BilinearResample::Step::InverseStretch);
};

}  // namespace Rastel
