/*
 * Serves a waiting capture by rendering the camera once more into a texture of screen size, apart
 * from its normal drawing. The camera's own target is swapped out for that render and put back
 * afterwards. A part view, a target size or a scale other than 1 adds a cropping step. The result
 * goes to onRenderTexture as it is, or is read back into a texture for onTexture, after which the
 * render is freed.
 */
#include "media/capture/CameraOnUpdateRender.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/input/Screen.h"
#include "engine/ui/ScreenCompositor.h"

// Rounds to the sample counts 1, 2, 4 and 8: 3 and 5 both give 4, 6 gives 8, and values outside 1
// to 8 are clamped first, so 0 gives 1.
int CameraOnUpdateRender::MappedAntiAliasingLevel(int level) {
    switch (std::clamp(level, 1, 8)) {
        case 1: return 1;
        case 2: return 2;
        case 3:
        case 4:
        case 5: return 4;
        default: return 8;
    }
}

// The higher of the hook's level and the global one wins: 4 here with 2 globally gives 4, and 2
// here with 8 globally gives 8.
int CameraOnUpdateRender::RenderAntiAliasingLevel() const {
    const int mapped = MappedAntiAliasingLevel(m_AntiAliasingLevel);
    const int global = engine::ScreenCompositor::antiAliasing();
    return global < mapped ? mapped : global;
}

void CameraOnUpdateRender::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Graphics::Blit(source, destination);
}

void CameraOnUpdateRender::OnUpdateRender() {
    if (!HasRequest()) return;
    engine::Camera* camera = GetCamera();
    // Tested before the request is taken, so a missing camera leaves it waiting for a later call.
    if (!camera) return;
    const Request request = TakeRequest();

    const engine::Rect viewport = camera->rect();
    const bool partView = viewport.width < 1 || viewport.height < 1 || viewport.x > 0 || viewport.y > 0;
    const bool cut = partView || request.HasTargetSize() || request.scale != 1;
    // A whole-screen render that is only read back comes from the pool, sparing a fresh allocation
    // per capture; only a camera that clears its picture may draw over the pool's old pixels.
    const bool clears = camera->clearFlags() == engine::CameraClearFlags::SolidColor ||
                        camera->clearFlags() == engine::CameraClearFlags::Skybox;
    // Cropped captures stay out of the pool, which is why the cut branch below can destroy its
    // render outright.
    const bool pooled = clears && request.onTexture && !cut;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Ref<engine::RenderTexture> rendered =
        pooled ? engine::RenderTexture::GetTemporary(width, height, 24, engine::RenderTextureFormat::Default,
                                                     RenderAntiAliasingLevel())
               : engine::New<engine::RenderTexture>(width, height, 24);
    rendered->antiAliasing(RenderAntiAliasingLevel());
    engine::RenderTexture* previousTarget = camera->targetTexture();
    camera->targetTexture(rendered.Get());
    camera->Render();
    // Read while the camera still points at the new texture, so that the area is measured against
    // the picture just rendered.
    const engine::Rect pixelRect = camera->pixelRect();
    camera->targetTexture(previousTarget);

    if (cut) {
        const engine::Vector2Int size = _SystemTextureLimit(
            request.HasTargetSize() ? request.width : static_cast<int>(request.scale * pixelRect.width),
            request.HasTargetSize() ? request.height : static_cast<int>(request.scale * pixelRect.height));
        engine::Ref<engine::RenderTexture> cropped;
        if (size.x > 0 && size.y > 0) {
            // A fractional left edge moves inward to the next whole pixel: 10.5 becomes 11.
            const engine::Rect area(std::ceil(pixelRect.x), pixelRect.y, pixelRect.width, pixelRect.height);
            cropped = _CutOutAndCropRenderTexture(rendered.Get(), area, size.x, size.y, false);
        }
        if (rendered) engine::Object::DestroyImmediate(rendered.Get());
        // A size of zero leaves nothing to hand over; the full render is already freed and no
        // callback runs.
        if (!cropped) return;
        rendered = cropped;
    }
    if (request.onRenderTexture) {
        // The texture is not freed here, so releasing it is left to the receiver.
        request.onRenderTexture(rendered.Get());
        return;
    }
    engine::Ref<engine::Texture2D> texture = ReadBack(rendered.Get());
    // The release must match the way the texture was obtained: pool textures go back to the pool,
    // others are destroyed. The pixels have been read back by then.
    if (pooled) engine::RenderTexture::ReleaseTemporary(rendered.Get());
    else engine::Object::DestroyImmediate(rendered.Get());
    request.onTexture(texture.Get());
}
