#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/graphics/TextureTypes.h"

namespace engine {

// Common ground of CPU textures and render targets: an RGBA8 pixel buffer, bottom row first,
// positions counted from the lower-left corner, with the sampling state renderers use.
class Texture : public Object {
public:
    int width() const { return m_Width; }
    int height() const { return m_Height; }

    FilterMode filterMode() const { return m_FilterMode; }
    void filterMode(FilterMode mode) { m_FilterMode = mode; }
    TextureWrapMode wrapMode() const { return m_WrapMode; }
    void wrapMode(TextureWrapMode mode) { m_WrapMode = mode; }
    // Kept for callers that set it; the CPU sampler has no anisotropic filtering.
    int anisoLevel() const { return m_AnisoLevel; }
    void anisoLevel(int level) { m_AnisoLevel = level; }

    // Rises with every change of the pixels that was applied (Apply, LoadImage) or drawn (blits,
    // rendering), so that renderers can cache what they made of the texture.
    std::uint64_t Version() const { return m_Version; }
    void MarkChanged() { ++m_Version; }
    // A writer that knows every pixel it just wrote is opaque says so after marking the change,
    // which spares drawing a scan for transparency; the next change of the pixels takes it back.
    void MarkOpaque() { m_OpaqueVersion = m_Version + 1; }
    bool KnownOpaque() const { return m_OpaqueVersion == m_Version + 1; }
    // Every alpha is 255 (true for none).
    static bool AllOpaque(std::span<const Color32> pixels);

    // Raw pixels for hot paths, bottom row first; empty while a render texture is not created.
    // Writers call Apply (Texture2D) or MarkChanged afterwards.
    std::span<Color32> Pixels() { return m_Pixels; }
    std::span<const Color32> Pixels() const { return m_Pixels; }
    std::span<Color32> Row(int y) { return Pixels().subspan(static_cast<std::size_t>(y) * m_Width, m_Width); }
    std::span<const Color32> Row(int y) const {
        return Pixels().subspan(static_cast<std::size_t>(y) * m_Width, m_Width);
    }
    TextureView View() const { return {m_Pixels.data(), m_Width, m_Height, m_FilterMode, m_WrapMode}; }
    PixelRows Rows() { return {m_Pixels.data(), m_Width, m_Height}; }
    bool HasPixels() const { return !m_Pixels.empty(); }
    // Makes sure the pixels exist before drawing or reading (render textures create themselves);
    // false for a texture of no size.
    virtual bool EnsurePixels() { return HasPixels(); }

    // Brings rows written through raw access into the texture's format (alpha of RGB24, colour of
    // Alpha8); nothing to do for the 32-bit formats.
    virtual void EnforceFormat(int rowBegin, int rowEnd) {}

protected:
    Texture() = default;
    // Sets the size without storage (render textures allocate on Create). False, with a logged
    // error and a 0x0 size, when the size is negative or beyond PictureLimits.
    bool SetSize(int width, int height, const char* owner);
    // Storage for the current size, cleared to transparent black.
    void AllocatePixels();
    // Takes over pixels of the given size (already checked against the limits).
    void TakePixels(int width, int height, std::vector<Color32> pixels);
    void FreePixels();

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<Color32> m_Pixels;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    // Clamped unless asked: scaled copies then never bleed the opposite edge into a border.
    TextureWrapMode m_WrapMode = TextureWrapMode::Clamp;
    int m_AnisoLevel = 1;
    std::uint64_t m_Version = 0;
    // The version declared opaque, plus one; 0 for none.
    std::uint64_t m_OpaqueVersion = 0;
};

}  // namespace engine
