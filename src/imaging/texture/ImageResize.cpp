/*
 * Scales pictures by handing the source pixels and the rows of a new texture to one of two
 * interchangeable BilinearResample kernels. Every CPU form ends in Resample, either directly or
 * through Fit, which adds the border that keeps proportions. ResizeReleasing and KeepRatio wrap
 * those two and give up the source only once a result exists, so after a null result the caller
 * still owns its source. The render-target form bypasses all this and goes to TextureConverter.
 */
#include "imaging/texture/ImageResize.h"

#include <string>

#include "engine/Debug.h"
#include "imaging/texture/BilinearResample.h"
#include "imaging/texture/SizeRules.h"
#include "imaging/texture/TextureConverter.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {
namespace {

using Kernel = void (*)(const engine::TextureView&, const engine::PixelRows&, BilinearResample::Step);
// Used by the forms that take no step argument. It equals the header's default step, so
// Resampled32 and ResizeTexture32 produce the same pixels from the same input.
constexpr BilinearResample::Step kToolboxStep = BilinearResample::Step::InverseStretch;

engine::Ref<engine::Texture2D> Resample(const engine::Texture2D* source, int width, int height, Kernel kernel,
                                        BilinearResample::Step step) {
    if (!source) return nullptr;
    // A side of 0 can also come from Fit: 1000x1 fitted into 100x100 gives a height of 0.1, cut to
    // 0, and is refused here.
    if (width <= 0 || height <= 0 || source->width() <= 0 || source->height() <= 0) {
        engine::Debug::LogError("[ImageResize] cannot resize " + std::to_string(source->width()) + "x" +
                                std::to_string(source->height()) + " to " + std::to_string(width) + "x" +
                                std::to_string(height));
        return nullptr;
    }
    engine::Ref<engine::Texture2D> result = TextureKinds::Plain(width, height);
    // Checked before the kernel is given rows to write into. Unlike the size check, this path logs
    // nothing.
    if (!result->HasPixels()) return nullptr;
    kernel(source->View(), result->Rows(), step);
    result->Apply();
    return result;
}

// After a non-null result the caller must stop using source and keep only the returned texture.
engine::Ref<engine::Texture2D> ResizeReleasing(engine::Texture2D* source, int width, int height, Kernel kernel) {
    engine::Ref<engine::Texture2D> result = Resample(source, width, height, kernel, kToolboxStep);
    if (result) TextureKinds::Release(source);
    return result;
}

// The fitted copy centred on a transparent black canvas; the source kept.
engine::Ref<engine::Texture2D> Fit(const engine::Texture2D* source, int width, int height, Kernel kernel,
                                   BilinearResample::Step step) {
    // Needed before the next line, which reads the source's sides ahead of Resample's own null
    // check.
    if (!source) return nullptr;
    const PictureSize fitted = SizeRules::FitInside(source->width(), source->height(), width, height);
    engine::Ref<engine::Texture2D> copy = Resample(source, fitted.width, fitted.height, kernel, step);
    if (!copy) return nullptr;
    // Only the fitted rectangle is written below, so the border is whatever Plain starts with.
    engine::Ref<engine::Texture2D> canvas = TextureKinds::Plain(width, height);
    // For 400x200 into 100x101 the fitted size is 100x50. The spare 51 rows halve to 25.5, cut to
    // 25, leaving 25 rows below the picture and 26 above.
    const int x = static_cast<int>(static_cast<float>(width - fitted.width) * 0.5f);
    const int y = static_cast<int>(static_cast<float>(height - fitted.height) * 0.5f);
    canvas->SetPixels32(x, y, fitted.width, fitted.height, copy->Pixels());
    canvas->Apply();
    // Must follow SetPixels32, which reads this copy's pixels.
    TextureKinds::Release(copy.Get());
    return canvas;
}

engine::Ref<engine::Texture2D> KeepRatio(engine::Texture2D* source, int width, int height, Kernel kernel) {
    engine::Ref<engine::Texture2D> canvas = Fit(source, width, height, kernel, kToolboxStep);
    if (canvas) TextureKinds::Release(source);
    return canvas;
}

}  // namespace

engine::Ref<engine::Texture2D> ImageResize::Resampled32(const engine::Texture2D* source, int width, int height,
                                                        BilinearResample::Step step) {
    return Resample(source, width, height, &BilinearResample::Colors32, step);
}

engine::Ref<engine::Texture2D> ImageResize::Resampled(const engine::Texture2D* source, int width, int height) {
    return Resample(source, width, height, &BilinearResample::Colors, kToolboxStep);
}

engine::Ref<engine::Texture2D> ImageResize::Fitted32(const engine::Texture2D* source, int width, int height,
                                                     BilinearResample::Step step) {
    return Fit(source, width, height, &BilinearResample::Colors32, step);
}

engine::Ref<engine::Texture2D> ImageResize::ResizeTexture32(engine::Texture2D* texOrigin, int width, int height) {
    return ResizeReleasing(texOrigin, width, height, &BilinearResample::Colors32);
}

engine::Ref<engine::Texture2D> ImageResize::ResizeTexture(engine::Texture2D* texOrigin, int width, int height) {
    return ResizeReleasing(texOrigin, width, height, &BilinearResample::Colors);
}

engine::Ref<engine::Texture2D> ImageResize::ResizeTexture32_KeepRatio(engine::Texture2D* texOrigin, int width,
                                                                      int height) {
    return KeepRatio(texOrigin, width, height, &BilinearResample::Colors32);
}

engine::Ref<engine::Texture2D> ImageResize::ResizeTexture_KeepRatio(engine::Texture2D* texOrigin, int width,
                                                                    int height) {
    return KeepRatio(texOrigin, width, height, &BilinearResample::Colors);
}

// Unlike the ResizeTexture forms, this leaves the source for the caller to release.
engine::Ref<engine::RenderTexture> ImageResize::ResizeRenderTexture(engine::RenderTexture* originTexture, int size) {
    return TextureConverter::Texture2DToRenderTexture(originTexture, size);
}

}  // namespace Rastel
