// The first half of a save: pictures read back and fitted to the GIF's size, ready to be turned.
#include <string>

#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/graphics/Graphics.h"
#include "gif/ImageResizer.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "imaging/texture/TextureKinds.h"

namespace {

// Only warns: callers return null right after it, and _ISave carries on with the remaining
// pictures, so one bad picture shortens the GIF instead of ending the save.
void LeftOut(const std::string& why) {
    engine::Debug::LogWarning("[LoopkitTexturesToGIF] " + why + "; the picture is left out of the GIF");
}

}  // namespace

engine::Ref<engine::Texture2D> LoopkitTexturesToGIF::ToFitted(engine::Texture* picture, const SaveRequest& request) {
    if (!picture) {
        LeftOut("a picture was destroyed before it was read");
        return nullptr;
    }
    // Has to come before the dispatch, because FittedHeight divides by the picture's width.
    if (picture->width() <= 0 || picture->height() <= 0) {
        LeftOut("a picture has no size");
        return nullptr;
    }
    if (auto* renderTexture = dynamic_cast<engine::RenderTexture*>(picture))
        return RenderTextureToFitted(renderTexture, request);
    // The cast is unchecked: it relies on Save accepting only these two texture types, so a third
    // one would need a branch of its own here.
    return Texture2DToFitted(static_cast<engine::Texture2D*>(picture), request);
}

engine::Ref<engine::Texture2D> LoopkitTexturesToGIF::Texture2DToFitted(engine::Texture2D* texture,
                                                                      const SaveRequest& request, bool madeHere) {
    const int width = request.width, height = request.height;
    engine::Ref<engine::Texture2D> fitted = texture;
    if (texture->width() != width || texture->height() != height) {
        fitted = m_ResolutionHandle == ResolutionHandle::ResizeKeepRatio
                     ? ImageResizer::ResizeTexture32_KeepRatio(texture, width, height, request.destroyOriginTexture)
                     : ImageResizer::ResizeTexture32(texture, width, height, request.destroyOriginTexture);
        if (!fitted) {
            LeftOut("a picture cannot be fitted to " + std::to_string(width) + "x" + std::to_string(height));
            return nullptr;
        }
    }
    m_PreviewTextures.push_back(fitted);
    // Ownership is decided here. A resized copy or a read-back goes on the list the next save
    // destroys; a caller's texture that already had the right size is listed as a preview only, so
    // that save leaves it alive.
    if (madeHere || fitted.Get() != texture) m_MadePreviews.push_back(fitted);
    return fitted;
}

int LoopkitTexturesToGIF::FittedHeight(const engine::RenderTexture& renderTexture, const SaveRequest& request) const {
    if (m_ResolutionHandle != ResolutionHandle::ResizeKeepRatio) return request.height;
    // A 1920x1080 picture for a GIF 480 wide gives 1080 / 1920 * 480 = 270, whatever height was
    // requested. EncodedAhead compares against the same result, so both paths agree on which
    // pictures need no scaling.
    return engine::Mathf::RoundToInt(static_cast<float>(renderTexture.height()) /
                                     static_cast<float>(renderTexture.width()) * static_cast<float>(request.width));
}

engine::Ref<engine::Texture2D> LoopkitTexturesToGIF::RenderTextureToFitted(engine::RenderTexture* renderTexture,
                                                                          const SaveRequest& request) {
    const int width = request.width, height = request.height;
    const int fittedHeight = FittedHeight(*renderTexture, request);
    engine::Ref<engine::RenderTexture> source = renderTexture;
    // The scaled copy is the converter's own: it is released once read.
    engine::Ref<engine::RenderTexture> scaled;
    if (renderTexture->width() != width || renderTexture->height() != fittedHeight) {
        // A very flat picture can round down to nothing: 2000x1 at width 480 gives 0.24, hence 0.
        if (fittedHeight <= 0) {
            LeftOut("a picture cannot be fitted to " + std::to_string(width) + "x" + std::to_string(height));
            return nullptr;
        }
        scaled = Rastel::TextureKinds::Target(width, fittedHeight);
        engine::Graphics::Blit(renderTexture, scaled.Get());
        // Released only after the blit has read it. The active target is spared because it is made
        // active again further down.
        if (request.destroyOriginTexture && renderTexture != engine::RenderTexture::active())
            Rastel::TextureKinds::Release(renderTexture);
        source = scaled;
    }
    // A rectangle of the GIF's size from the middle of the picture; where the picture is shorter,
    // the rows beyond it stay transparent black.
    const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::Ref<engine::Texture2D> readBack = Rastel::TextureKinds::Crop(width, height);
    engine::RenderTexture::active(source.Get());
    // With a source of 480x270 and a GIF of 480x200 the rectangle starts at x 0, y (270 - 200) / 2
    // = 35. EncodedAhead looks up recorded pictures by this same y offset, so the two expressions
    // must change together.
    readBack->ReadPixels(engine::Rect(static_cast<float>((source->width() - width) / 2),
                                      static_cast<float>((source->height() - height) / 2), static_cast<float>(width),
                                      static_cast<float>(height)),
                         0, 0);
    readBack->Apply();
    engine::RenderTexture::active(previous.Get());
    // Comes after the previous target is restored, so the copy is no longer active when it goes.
    if (scaled) Rastel::TextureKinds::Release(scaled.Get());
    // The size already matches, so this call does no resizing; it records the read-back as a
    // preview made here.
    return Texture2DToFitted(readBack.Get(), request, true);
}
