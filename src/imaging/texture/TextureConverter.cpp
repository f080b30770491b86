/*
 * Moves pictures between textures, render targets and colour arrays. A blit onto a new target
 * leads one way and ReadPixels leads back, and TextureToTexture2D chains the two, releasing the
 * target in between. The array forms share one template that checks the colour count before it
 * creates anything. Reading back changes the active render target, which is shared state, so a
 * caller that depends on its own target must set it again afterwards.
 */
#include "imaging/texture/TextureConverter.h"

#include <string>
#include <type_traits>

#include "engine/Debug.h"
#include "engine/graphics/Graphics.h"
#include "imaging/texture/SizeRules.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {
namespace {

bool ColorCountFits(std::size_t count, int width, int height) {
    // An empty array is refused without a log entry, while a wrong count is logged below.
    if (count == 0) return false;
    // The signs are tested first because negative sides could pass the product: -2 by -3 wraps
    // round to 6 in size_t and would match six colours. Multiplying as size_t also avoids int
    // overflow for large pictures.
    if (width <= 0 || height <= 0 || count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        engine::Debug::LogError("[TextureConverter] " + std::to_string(count) + " colours do not make a " +
                                std::to_string(width) + "x" + std::to_string(height) + " texture");
        return false;
    }
    return true;
}

// A new texture of the given size holding colours of either kind, or none when they do not fill it.
template <class ColorT>
engine::Ref<engine::Texture2D> ColorsToTexture(std::span<const ColorT> colors, int width, int height,
                                               engine::FilterMode filterMode, engine::TextureWrapMode wrapMode) {
    if (!ColorCountFits(colors.size(), width, height)) return nullptr;
    engine::Ref<engine::Texture2D> result = TextureKinds::FromColors(width, height, filterMode, wrapMode);
    // Decided at compile time, so each colour type is compiled only against the setter that
    // accepts it.
    if constexpr (std::is_same_v<ColorT, engine::Color32>)
        result->SetPixels32(colors);
    else
        result->SetPixels(colors);
    result->Apply();
    return result;
}

}  // namespace

engine::Ref<engine::Texture2D> TextureConverter::TextureToTexture2D(engine::Texture* originTexture) {
    if (!originTexture) return nullptr;
    // Even a source that already is a Texture2D takes this route, so the result is a new texture
    // and the source is left as it was.
    engine::Ref<engine::RenderTexture> target = TextureToRenderTexture(originTexture);
    engine::Ref<engine::Texture2D> result = RenderTextureToTexture2D(target.Get());
    TextureKinds::Release(target.Get());
    return result;
}

// Size 0 skips the longest-side rule, so the target has exactly the source's sides.
engine::Ref<engine::RenderTexture> TextureConverter::TextureToRenderTexture(engine::Texture* originTexture) {
    return Texture2DToRenderTexture(originTexture, 0);
}

engine::Ref<engine::Texture2D> TextureConverter::RenderTextureToTexture2D(engine::RenderTexture* originTexture) {
    if (!originTexture) return nullptr;
    const int width = originTexture->width();
    const int height = originTexture->height();
    // ReadPixels takes no source argument and reads from the active target, so this must come
    // first.
    engine::RenderTexture::active(originTexture);
    engine::Ref<engine::Texture2D> result = TextureKinds::ReadBack(width, height);
    result->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    result->Apply();
    // Clears the active target instead of restoring the one set before the call.
    engine::RenderTexture::active(nullptr);
    return result;
}

engine::Ref<engine::RenderTexture> TextureConverter::Texture2DToRenderTexture(engine::Texture* originTexture,
                                                                               int size) {
    if (!originTexture) return nullptr;
    PictureSize target{originTexture->width(), originTexture->height()};
    // 1024x512 with size 128 gives 128x64. Without the test, a size of 0 would make LongestSide
    // return 0x0.
    if (size > 0) target = SizeRules::LongestSide(target.width, target.height, size);
    engine::Ref<engine::RenderTexture> result = TextureKinds::Target(target.width, target.height);
    engine::Graphics::Blit(originTexture, result.Get());
    return result;
}

engine::Ref<engine::Texture2D> TextureConverter::Color32ArrayToTexture2D(std::span<const engine::Color32> colors,
                                                                         int originTextureWidth,
                                                                         int originTextureHeight,
                                                                         engine::FilterMode filterMode,
                                                                         engine::TextureWrapMode wrapMode) {
    // The span's element type selects the template form, here the 8-bit one; ColorArrayToTexture2D
    // gets the float one the same way.
    return ColorsToTexture(colors, originTextureWidth, originTextureHeight, filterMode, wrapMode);
}

engine::Ref<engine::Texture2D> TextureConverter::ColorArrayToTexture2D(std::span<const engine::Color> colors,
                                                                       int originTextureWidth,
                                                                       int originTextureHeight,
                                                                       engine::FilterMode filterMode,
                                                                       engine::TextureWrapMode wrapMode) {
    return ColorsToTexture(colors, originTextureWidth, originTextureHeight, filterMode, wrapMode);
}

}  // namespace Rastel
