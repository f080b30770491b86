/*
 * Holds one frame as colours, a texture or a sprite and converts between them on demand. With
 * memory optimisation the colours stay the source and are written into a texture the caller shares
 * between frames; without it the frame gets a texture of its own and may then drop the colours.
 * Access to the colour pointer goes through a mutex, while the texture and sprite members have no
 * lock.
 */
#include "gif/GifTexture.h"

#include "engine/core/MainThread.h"

namespace {

bool Opaque(const GifTexture::Colors* colors, int width, int height) {
    // A buffer of the wrong length never counts as opaque: a 4 x 3 frame needs exactly 12 colours.
    return colors && colors->size() == static_cast<std::size_t>(width) * height && engine::Texture::AllOpaque(*colors);
}

engine::Ref<engine::Sprite> WholeSprite(engine::Texture2D* texture) {
    if (!texture) return {};
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                        static_cast<float>(texture->height())),
                                  engine::Vector2(0.5f, 0.5f), 100.0f);
}

}  // namespace

GifTexture::GifTexture(std::shared_ptr<const Colors> colors, int width, int height, float delaySec,
                       engine::FilterMode filterMode, engine::TextureWrapMode wrapMode, bool optimizeMemoryUsgae)
    : m_Width(width),
      m_Height(height),
      m_delaySec(delaySec),
      m_Colors(std::move(colors)),
      _filterMode(filterMode),
      _wrapMode(wrapMode),
      _optimizeMemoryUsage(optimizeMemoryUsgae),
      _opaque(Opaque(m_Colors.get(), width, height)) {}

GifTexture::GifTexture(engine::Texture2D* texture, float delaySec, bool optimizeMemoryUsgae)
    : m_Width(texture ? texture->width() : 0),
      m_Height(texture ? texture->height() : 0),
      m_delaySec(delaySec),
      _optimizeMemoryUsage(optimizeMemoryUsgae) {
    if (!texture) return;
    if (!_optimizeMemoryUsage) {
        // The frame adopts the caller's texture, and Release will destroy it.
        m_texture2d = texture;
        return;
    }
    // Read before the texture is destroyed below; textures made or filled from the colours later
    // take over these modes.
    _filterMode = texture->filterMode();
    _wrapMode = texture->wrapMode();
    m_Colors = std::make_shared<const Colors>(texture->GetPixels32());
    _opaque = Opaque(m_Colors.get(), m_Width, m_Height);
    engine::Object::Destroy(texture);
}

GifTexture::GifTexture(engine::Sprite* sprite, float delaySec, bool optimizeMemoryUsgae)
    : m_Width(sprite && sprite->texture() ? sprite->texture()->width() : 0),
      m_Height(sprite && sprite->texture() ? sprite->texture()->height() : 0),
      m_delaySec(delaySec),
      _optimizeMemoryUsage(optimizeMemoryUsgae) {
    if (!sprite || !sprite->texture()) return;
    if (!_optimizeMemoryUsage) {
        m_Sprite = sprite;
        return;
    }
    engine::Texture2D* texture = sprite->texture();
    _filterMode = texture->filterMode();
    _wrapMode = texture->wrapMode();
    m_Colors = std::make_shared<const Colors>(texture->GetPixels32());
    _opaque = Opaque(m_Colors.get(), m_Width, m_Height);
    engine::Object::Destroy(texture);
}

// Hands out shared ownership, so a reader's colours stay valid even if DropColors runs meanwhile.
std::shared_ptr<const GifTexture::Colors> GifTexture::GetColors() const {
    std::lock_guard lock(m_ColorsMutex);
    return m_Colors;
}

void GifTexture::DropColors() {
    // Declared before the lock and therefore destroyed after it is released, so freeing a large
    // buffer does not block other threads.
    std::shared_ptr<const Colors> dropped;
    std::lock_guard lock(m_ColorsMutex);
    dropped.swap(m_Colors);
}

// Either condition keeps the colours: optimised frames need them for every refill, and
// m_LockColorData starts out true, so nothing is dropped here until someone clears it.
void GifTexture::DropColorsUnlessKept() {
    if (!_optimizeMemoryUsage && !m_LockColorData) DropColors();
}

// Tries the frame's own texture, then one made from the colours, then the sprite's texture.
// _hasCreateTexture limits the second way to a single use.
engine::Ref<engine::Texture2D> GifTexture::GetTexture2D() {
    if (m_texture2d) return m_texture2d;
    const auto colors = GetColors();
    if (!_hasCreateTexture && colors) {
        auto texture = engine::New<engine::Texture2D>(m_Width, m_Height, engine::TextureFormat::ARGB32, false);
        texture->filterMode(_filterMode);
        texture->wrapMode(_wrapMode);
        texture->SetPixels32(*colors);
        texture->Apply();
        if (_opaque) texture->MarkOpaque();
        m_texture2d = texture;
        DropColorsUnlessKept();
        _hasCreateTexture = true;
        return m_texture2d;
    }
    if (m_Sprite) return engine::Ref<engine::Texture2D>(m_Sprite->texture());
    return {};
}

engine::Ref<engine::Sprite> GifTexture::GetSprite() {
    if (!m_Sprite) m_Sprite = WholeSprite(GetTexture2D().Get());
    // Repeated here because GetTexture2D returns early once the texture exists; this drops colours
    // whose lock was lifted after that.
    DropColorsUnlessKept();
    return m_Sprite;
}

void GifTexture::SetColorsToTexture2D(engine::Ref<engine::Texture2D>& texture) {
    if (!_optimizeMemoryUsage) {
        texture = GetTexture2D();
        return;
    }
    // Frames of equal size reuse the caller's texture; another size replaces it through the
    // reference.
    if (!texture || texture->width() != m_Width || texture->height() != m_Height) {
        texture = engine::New<engine::Texture2D>(m_Width, m_Height, engine::TextureFormat::ARGB32, false);
    }
    texture->filterMode(_filterMode);
    texture->wrapMode(_wrapMode);
    const auto colors = GetColors();
    if (colors) texture->SetPixels32(*colors);
    texture->Apply();
    // Without colours the texture was not refilled, so its old pixels say nothing about this frame
    // being opaque.
    if (colors && _opaque) texture->MarkOpaque();
}

engine::Ref<engine::Sprite> GifTexture::GetSprite_OptimizeMemoryUsage(engine::Ref<engine::Texture2D>& sharedTexture) {
    if (!_optimizeMemoryUsage) return GetSprite();
    SetColorsToTexture2D(sharedTexture);
    if (!m_Sprite) m_Sprite = WholeSprite(sharedTexture.Get());
    return m_Sprite;
}

void GifTexture::Release() {
    DropColors();
    // Off the main thread the texture and sprite references stay, so a later call on the main
    // thread can still destroy them.
    if (!engine::MainThread::IsMainThread()) return;
    if (m_texture2d) engine::Object::Destroy(m_texture2d.Get());
    m_texture2d.Reset();
    if (m_Sprite) {
        // For an optimised frame this can be the texture passed to GetSprite_OptimizeMemoryUsage,
        // which other frames may be using too.
        if (engine::Texture2D* texture = m_Sprite->texture()) engine::Object::Destroy(texture);
        engine::Object::Destroy(m_Sprite.Get());
    }
    m_Sprite.Reset();
}
