#pragma once

#include <span>

#include "engine/Color.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

namespace Rastel {

// Conversions between textures, render targets and colour arrays. Results belong to the caller;
// a null source gives a null result.
class TextureConverter {
public:
    static engine::Ref<engine::Texture2D> TextureToTexture2D(engine::Texture* originTexture);
    static engine::Ref<engine::RenderTexture> TextureToRenderTexture(engine::Texture* originTexture);
    // Reads the whole target back; the active target is none afterwards.
    static engine::Ref<engine::Texture2D> RenderTextureToTexture2D(engine::RenderTexture* originTexture);
    // Longest side size; 0 or less keeps the source's size.
    static engine::Ref<engine::RenderTexture> Texture2DToRenderTexture(engine::Texture* originTexture, int size = 0);
    // Null, with a logged error, unless colors holds exactly width x height colours.
    static engine::Ref<engine::Texture2D> Color32ArrayToTexture2D(
        std::span<const engine::Color32> colors, int originTextureWidth, int originTextureHeight,
        engine::FilterMode filterMode = engine::FilterMode::Point,
        engine::TextureWrapMode wrapMode = engine::TextureWrapMode::Clamp);
    static engine::Ref<engine::Texture2D> ColorArrayToTexture2D(
        std::span<const engine::Color> colors, int originTextureWidth, int originTextureHeight,
        engine::FilterMode filterMode = engine::FilterMode::Point,
        engine::TextureWrapMode wrapMode = engine::TextureWrapMode::Clamp);
};

}  // namespace Rastel
