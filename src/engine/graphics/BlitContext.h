#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Vector.h"
#include "engine/graphics/TextureTypes.h"

namespace engine {

class Material;

// What a shader kernel gets for one blit: the source, the destination, the UV transform
// (source UV = destination UV * scale + offset) and the material's parameters. It is built once per
// blit and shared read-only by every row range, so kernels on several threads can use it at once.
class BlitContext {
public:
    BlitContext(TextureView source, PixelRows destination, Vector2 scale, Vector2 offset, const Material* material);

    const TextureView& Source() const { return m_Source; }
    const PixelRows& Destination() const { return m_Destination; }
    // Null for a plain copy.
    const Material* GetMaterial() const { return m_Material; }

    // Source UV of the centre of destination pixel (x, y).
    Vector2 SourceUV(int x, int y) const;
    // The source resampled onto destination row y (by the source's filter and wrap modes), written
    // into out, which holds the destination's width of pixels. out may be the destination row itself.
    void SampleRow(int y, std::span<Color32> out) const;

private:
    struct FixedTap {
        int i0;
        int i1;
        std::uint32_t w;  // weight of i1, in 1/2048ths
    };
    FixedTap MakeTap(float uv, int size) const;

    TextureView m_Source;
    PixelRows m_Destination;
    Vector2 m_Scale;
    Vector2 m_Offset;
    const Material* m_Material;
    std::vector<FixedTap> m_Columns;
    bool m_CopiesRows = false;
};

}  // namespace engine
