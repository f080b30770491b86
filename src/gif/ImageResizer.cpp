/*
 * Resizes through the image toolbox, exactly or with the ratio kept, using the same sampling step
 * for both.
 */
#include "gif/ImageResizer.h"

#include "imaging/texture/ImageResize.h"
#include "imaging/texture/TextureKinds.h"

namespace {

// Goes with the (w - 1) / W positions: enlarging 5 pixels to 10, the last pixel reads at 9 * 4 /
// 10 = 3.6, just short of source pixel 4.
constexpr auto kFrameStep = Rastel::BilinearResample::Step::SpanOverTarget;

engine::Ref<engine::Texture2D> ReleasingIfAsked(engine::Ref<engine::Texture2D> result, engine::Texture2D* source,
                                                bool destroyOriginTexture) {
    // The result is computed before this function is entered, so the source is released only after
    // it was read.
    if (result && destroyOriginTexture) Rastel::TextureKinds::Release(source);
    return result;
}

}  // namespace

engine::Ref<engine::Texture2D> ImageResizer::ResizeTexture32(engine::Texture2D* texOrigin, int width, int height,
                                                             bool destroyOriginTexture) {
    return ReleasingIfAsked(Rastel::ImageResize::Resampled32(texOrigin, width, height, kFrameStep), texOrigin,
                            destroyOriginTexture);
}

engine::Ref<engine::Texture2D> ImageResizer::ResizeTexture32_KeepRatio(engine::Texture2D* texOrigin, int width,
                                                                       int height, bool destroyOriginTexture) {
    return ReleasingIfAsked(Rastel::ImageResize::Fitted32(texOrigin, width, height, kFrameStep), texOrigin,
                            destroyOriginTexture);
}
