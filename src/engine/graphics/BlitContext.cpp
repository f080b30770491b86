#include "engine/graphics/BlitContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/Sampling.h"

namespace engine {

BlitContext::BlitContext(TextureView source, PixelRows destination, Vector2 scale, Vector2 offset,
                         const Material* material)
    : m_Source(source), m_Destination(destination), m_Scale(scale), m_Offset(offset), m_Material(material) {
    m_CopiesRows = source.width == destination.width && source.height == destination.height &&
                   scale == Vector2::one() && offset == Vector2::zero();
    if (m_CopiesRows || source.Empty()) return;
    m_Columns.reserve(static_cast<std::size_t>(destination.width));
    for (int x = 0; x < destination.width; ++x) m_Columns.push_back(MakeTap(SourceUV(x, 0).x, source.width));
}

Vector2 BlitContext::SourceUV(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(m_Destination.width) * m_Scale.x + m_Offset.x,
            (static_cast<float>(y) + 0.5f) / static_cast<float>(m_Destination.height) * m_Scale.y + m_Offset.y};
}

BlitContext::FixedTap BlitContext::MakeTap(float uv, int size) const {
    const SampleTap tap = SampleTap::At(uv, size, m_Source.filter, m_Source.wrap);
    return {tap.i0, tap.i1, static_cast<std::uint32_t>(std::lround(tap.t * kWeightOne))};
}

void BlitContext::SampleRow(int y, std::span<Color32> out) const {
    if (m_Source.Empty()) {
        std::fill(out.begin(), out.end(), Color32());
        return;
    }
    if (m_CopiesRows) {
        if (out.data() != m_Source.Row(y)) std::memcpy(out.data(), m_Source.Row(y), out.size_bytes());
        return;
    }
    const FixedTap row = MakeTap(SourceUV(0, y).y, m_Source.height);
    const Color32* below = m_Source.Row(row.i0);
    const Color32* above = m_Source.Row(row.i1);
    const std::uint32_t wy = row.w;
    const std::uint32_t wy0 = kWeightOne - wy;
    constexpr std::uint32_t kRound = 1u << (2 * kWeightBits - 1);
    const std::size_t count = std::min(out.size(), m_Columns.size());
    for (std::size_t x = 0; x < count; ++x) {
        const FixedTap& column = m_Columns[x];
        const std::uint32_t wx = column.w;
        const std::uint32_t wx0 = kWeightOne - wx;
        const Color32 a = below[column.i0], b = below[column.i1], c = above[column.i0], d = above[column.i1];
        auto mix = [&](std::uint8_t p00, std::uint8_t p10, std::uint8_t p01, std::uint8_t p11) {
            const std::uint32_t lower = p00 * wx0 + p10 * wx;
            const std::uint32_t upper = p01 * wx0 + p11 * wx;
            return static_cast<std::uint8_t>((lower * wy0 + upper * wy + kRound) >> (2 * kWeightBits));
        };
        out[x] = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
    }
}

}  // namespace engine
