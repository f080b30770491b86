/*
 * Holds one frame either as a colour array or as a texture of its own, and turns it into whatever
 * a display needs. The constructor picks the form. In the memory-optimised mode
 * SetColorsToTexture2D paints the colours into the caller's shared texture, so showing one frame
 * overwrites the one before; otherwise GetTexture2D and GetSprite serve the frame's own objects.
 * The SetDisplay overloads build on these and leave the texture in use in refTexture2d, even when
 * the target is null.
 */
#include "imaging/player/TextureRastel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "imaging/texture/TextureKinds.h"

TextureRastel::TextureRastel(engine::Texture2D* texture2d, float delaySec, bool optimizeMemoryUsgae)
    : m_delaySec(delaySec), _optimizeMemoryUsage(optimizeMemoryUsgae) {
    // A null texture leaves a frame of size 0 x 0 with no colours.
    if (!texture2d) return;
    m_Width = texture2d->width();
    m_Height = texture2d->height();
    _filterMode = texture2d->filterMode();
    _wrapMode = texture2d->wrapMode();
    if (_optimizeMemoryUsage) {
        // The colours must be copied out before the release, as they are all that remains of the
        // picture.
        m_Colors = texture2d->GetPixels32();
        Rastel::TextureKinds::Release(texture2d);
    } else {
        m_texture2d = texture2d;
    }
}

engine::Ref<engine::Sprite> TextureRastel::WholeSprite(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), 100.0f);
}

engine::Texture2D* TextureRastel::GetTexture2D() {
    if (m_texture2d) return m_texture2d.Get();
    // The flag allows a single attempt at building a texture from the colours. It is set even when
    // there were none, so later calls go straight to the sprite's texture or null.
    if (!_hasCreateTexture) {
        if (!m_Colors.empty()) {
            m_texture2d = Rastel::TextureKinds::FromColors(m_Width, m_Height, _filterMode, _wrapMode);
            m_texture2d->SetPixels32(m_Colors);
            m_texture2d->Apply();
        }
        _hasCreateTexture = true;
        if (m_texture2d) return m_texture2d.Get();
    }
    return m_Sprite ? m_Sprite->texture() : nullptr;
}

engine::Sprite* TextureRastel::GetSprite() {
    if (!m_Sprite) m_Sprite = WholeSprite(GetTexture2D());
    return m_Sprite.Get();
}

void TextureRastel::SetColorsToTexture2D(engine::Ref<engine::Texture2D>& refTexture2d) {
    if (!_optimizeMemoryUsage) {
        refTexture2d = GetTexture2D();
        return;
    }
    // The shared texture is reused while sizes match: a 640 x 480 frame after an 800 x 600 one
    // gets a new texture, and the next 640 x 480 frame paints into that.
    if (!refTexture2d || refTexture2d->width() != m_Width || refTexture2d->height() != m_Height)
        refTexture2d = Rastel::TextureKinds::ReadBack(m_Width, m_Height);
    // Set on every call, because the shared texture still carries the modes of the frame drawn
    // before.
    refTexture2d->filterMode(_filterMode);
    refTexture2d->wrapMode(_wrapMode);
    refTexture2d->SetPixels32(m_Colors);
    refTexture2d->Apply();
}

engine::Sprite* TextureRastel::GetSprite_OptimizeMemoryUsage(engine::Ref<engine::Texture2D>& refTexture2d) {
    if (!_optimizeMemoryUsage) return GetSprite();
    const bool hadSprite = static_cast<bool>(m_Sprite);
    // Comes before the sprite is made: refTexture2d may be empty until this call, and WholeSprite
    // gives null for a null texture.
    SetColorsToTexture2D(refTexture2d);
    if (!hadSprite) m_Sprite = WholeSprite(refTexture2d.Get());
    return m_Sprite.Get();
}

void TextureRastel::SetDisplay(engine::Image* targetDisplay, engine::Ref<engine::Texture2D>& refTexture2d) {
    if (_optimizeMemoryUsage) {
        engine::Sprite* sprite = GetSprite_OptimizeMemoryUsage(refTexture2d);
        if (targetDisplay) targetDisplay->sprite(sprite);
        return;
    }
    refTexture2d = GetTexture2D();
    if (targetDisplay) targetDisplay->sprite(GetSprite());
}

void TextureRastel::SetDisplay(engine::RawImage* targetDisplay, engine::Ref<engine::Texture2D>& refTexture2d) {
    SetColorsToTexture2D(refTexture2d);
    if (targetDisplay) targetDisplay->texture(refTexture2d.Get());
}

void TextureRastel::SetDisplay(engine::SpriteRenderer* targetDisplay, engine::Ref<engine::Texture2D>& refTexture2d) {
    engine::Sprite* sprite = _optimizeMemoryUsage ? GetSprite_OptimizeMemoryUsage(refTexture2d) : GetSprite();
    if (!_optimizeMemoryUsage) refTexture2d = GetTexture2D();
    if (targetDisplay) targetDisplay->sprite(sprite);
}

void TextureRastel::Release() {
    m_Colors.clear();
    // clear alone keeps the capacity; a 1920 x 1080 frame holds over two million colours.
    m_Colors.shrink_to_fit();
    // The texture is reached through the sprite, so this has to happen before the sprite is
    // destroyed.
    if (m_Sprite) Rastel::TextureKinds::Release(m_Sprite->texture());
    Rastel::TextureKinds::Release(m_texture2d.Get());
    if (m_Sprite) engine::Object::DestroyImmediate(m_Sprite.Get());
    m_Sprite.Reset();
    m_texture2d.Reset();
}
