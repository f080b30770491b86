#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureTypes.h"

// One finished GIF frame: its canvas colours (bottom row first), size and delay, and the texture
// and sprite made from the colours on first use. Colours may be made and read on a decode thread;
// textures and sprites are made, filled and destroyed on the main thread only.
class GifTexture {
public:
    using Colors = std::vector<engine::Color32>;

    // Any thread.
    GifTexture(std::shared_ptr<const Colors> colors, int width, int height, float delaySec, engine::FilterMode filterMode,
               engine::TextureWrapMode wrapMode, bool optimizeMemoryUsgae);
    // Main thread. A memory-optimised frame takes the pixels and destroys the texture.
    GifTexture(engine::Texture2D* texture, float delaySec, bool optimizeMemoryUsgae);
    GifTexture(engine::Sprite* sprite, float delaySec, bool optimizeMemoryUsgae);
    GifTexture(const GifTexture&) = delete;
    GifTexture& operator=(const GifTexture&) = delete;

    // The frame's own texture, made once from the colours; it belongs to the frame.
    engine::Ref<engine::Texture2D> GetTexture2D();
    engine::Ref<engine::Sprite> GetSprite();
    engine::Ref<engine::Sprite> GetSprite_OptimizeMemoryUsage(engine::Ref<engine::Texture2D>& sharedTexture);
    void SetColorsToTexture2D(engine::Ref<engine::Texture2D>& texture);

    // The colours, or null once dropped. Any thread.
    std::shared_ptr<const Colors> GetColors() const;
    void DropColors();
    // Drops the colours and, on the main thread, destroys the texture, the sprite and the sprite's
    // texture; a released frame shows nothing.
    void Release();

    bool optimizeMemoryUsage() const { return _optimizeMemoryUsage; }
    // Every pixel of the colours is opaque (found once, when the frame was made from colours).
    bool opaque() const { return _opaque; }
    bool hasCreateTexture() const { return _hasCreateTexture; }

    const int m_Width;
    const int m_Height;
    // While set the colours are never dropped by texture use: a decode may still read them.
    bool m_LockColorData = true;
    const float m_delaySec;

private:
    void DropColorsUnlessKept();

    mutable std::mutex m_ColorsMutex;
    std::shared_ptr<const Colors> m_Colors;
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Texture2D> m_texture2d;
    engine::FilterMode _filterMode = engine::FilterMode::Point;
    engine::TextureWrapMode _wrapMode = engine::TextureWrapMode::Clamp;
    const bool _optimizeMemoryUsage;
    bool _opaque = false;
    bool _hasCreateTexture = false;
};
