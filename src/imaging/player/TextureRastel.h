#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace engine {
class Image;
class RawImage;
class SpriteRenderer;
}  // namespace engine

// One frame of a frame sequence. In the memory-optimised mode it keeps only its colours and is
// drawn into a display texture the caller owns and shares between frames; otherwise it keeps its
// own texture.
class TextureRastel {
public:
    // Takes over the texture: in the memory-optimised mode its colours are read and it is released.
    TextureRastel(engine::Texture2D* texture2d, float delaySec, bool optimizeMemoryUsgae = true);

    // The frame's own texture; made once from the colours when there is none. Null when the frame
    // was released and has no sprite to fall back on.
    engine::Texture2D* GetTexture2D();
    // A sprite over the whole frame, made on first request.
    engine::Sprite* GetSprite();
    // refTexture2d is the caller's shared display texture; it may be replaced by a new one of the
    // frame's size, which the caller then owns.
    engine::Sprite* GetSprite_OptimizeMemoryUsage(engine::Ref<engine::Texture2D>& refTexture2d);
    void SetColorsToTexture2D(engine::Ref<engine::Texture2D>& refTexture2d);
    void SetDisplay(engine::Image* targetDisplay, engine::Ref<engine::Texture2D>& refTexture2d);
    void SetDisplay(engine::RawImage* targetDisplay, engine::Ref<engine::Texture2D>& refTexture2d);
    // The engine's world renderers show sprites, so the renderer form shows the frame's sprite.
    void SetDisplay(engine::SpriteRenderer* targetDisplay, engine::Ref<engine::Texture2D>& refTexture2d);

    // Drops the colours and releases the frame's texture and its sprite's texture.
    void Release();

    std::vector<engine::Color32> m_Colors;  // memory-optimised mode only; empty once released
    int m_Width = 0;
    int m_Height = 0;
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Texture2D> m_texture2d;
    float m_delaySec = 0;

private:
    static engine::Ref<engine::Sprite> WholeSprite(engine::Texture2D* texture);

    engine::FilterMode _filterMode = engine::FilterMode::Bilinear;
    engine::TextureWrapMode _wrapMode = engine::TextureWrapMode::Clamp;
    bool _optimizeMemoryUsage = true;
    bool _hasCreateTexture = false;
};
