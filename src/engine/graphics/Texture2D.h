#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/graphics/Texture.h"

namespace engine {

// A CPU texture: its pixels are the truth, Apply only marks them changed for renderers.
// Coordinates count from the lower-left corner; row 0 is the bottom row.
class Texture2D : public Texture {
public:
    // There are no mip levels here; mipChain and linear are accepted for the callers that pass them.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);

    TextureFormat format() const { return m_Format; }

    // Positions outside the texture follow the wrap mode.
    Color GetPixel(int x, int y) const;
    // Positions outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    // Bilinear at UV (0..1 from the lower-left corner), whatever the filter mode.
    Color GetPixelBilinear(float u, float v) const;

    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // Blocks must lie inside the texture; otherwise an error is logged and nothing is read.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    // Exactly width x height (or blockWidth x blockHeight) colours, bottom row first; any other
    // count, or a block reaching outside, logs an error and writes nothing.
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

    // Brings raw writes into the format and marks the pixels changed. Cheap for 32-bit formats.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // New size (and format); the pixels become transparent black. False beyond the texture limits.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool hasMipMap);
    bool Resize(int width, int height) { return Reinitialize(width, height); }
    bool Resize(int width, int height, TextureFormat format, bool hasMipMap) {
        return Reinitialize(width, height, format, hasMipMap);
    }

    // Copies a rectangle of the active render target (RenderTexture::active, else the screen
    // target of Graphics) to (destX, destY). Parts outside either texture are skipped with a
    // warning. Call Apply afterwards.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

    // Decodes PNG or JPEG bytes; the texture takes the picture's size and the RGBA32 format and is
    // applied. False, with the texture unchanged and a logged error, when decoding fails.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    void EnforceFormat(int rowBegin, int rowEnd) override;

private:
    bool BlockInside(int x, int y, int blockWidth, int blockHeight, const char* operation) const;
    template <class C>
    std::vector<C> ReadBlock(int x, int y, int blockWidth, int blockHeight) const;
    template <class C>
    void WriteBlock(int x, int y, int blockWidth, int blockHeight, std::span<const C> colors);

    TextureFormat m_Format;
};

}  // namespace engine
