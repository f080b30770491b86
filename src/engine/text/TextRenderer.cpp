/*
 * Blends laid-out glyphs into a pixel buffer, tinting each coverage bitmap with its character's
 * colour. Draw first cuts the clip rectangle to the target, and the pixel loops stay inside that
 * area, which keeps their indices in bounds. An unturned, unscaled placement copies bitmap rows
 * straight across; any other maps each target pixel back into the bitmap and takes a filtered
 * sample there.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelMath.h"

namespace engine {
namespace {

// Without an overlap the size becomes 0 rather than negative. A clip at x = -5 that is 20 wide
// becomes x = 0, width 15.
RectInt Intersect(RectInt clip, int width, int height) {
    int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    int x1 = std::min(clip.x + clip.width, width), y1 = std::min(clip.y + clip.height, height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

float SampleCoverage(const Glyph& g, float u, float v) {
    // u, v in bitmap pixels, sample centres at half-integers.
    float fx = u - 0.5f, fy = v - 0.5f;
    // floor is needed, since a plain cast would round -0.25 up to 0 and lose the fade at the left
    // and lower edges. For u = 3 the sample lies halfway between columns 2 and 3.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) -> float {
        // Everything outside the bitmap counts as empty, so edges blend out smoothly.
        if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0.0f;
        return g.coverage[static_cast<std::size_t>(y) * g.width + x];
    };
    // Here top is row y0, the lower of the two in the picture, because rows run bottom up. The
    // result keeps the bitmap's 0 to 255 range.
    float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

void TextRenderer::Draw(const TextLayout& layout, Color32* target, int width, int height, const TextPlacement& placement,
                        RectInt clip, float alpha) {
    const RectInt area = Intersect(clip, width, height);
    if (area.width == 0 || area.height == 0 || !target) return;
    const bool straight = placement.xAxis == Vector2(1, 0) && placement.yAxis == Vector2(0, 1);

    for (const PlacedGlyph& placed : layout.glyphs) {
        const Glyph& g = *placed.glyph;
        if (g.width == 0 || g.height == 0) continue;
        Color c = placed.color;
        c.a = Mathf::Clamp01(c.a * alpha);
        // With premultiplied colour, one factor for the coverage scales colour and opacity
        // together.
        const Premul color = Premul::FromStraight(
            Color(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), c.a));
        if (color.a <= 0) continue;
        const float gx = placed.pen.x + g.left, gy = placed.pen.y + g.bottom;

        if (straight) {
            // The glyph's corner snaps to a whole pixel, so each coverage byte lands on exactly
            // one target pixel and stays sharp: 13.4 becomes 13.
            const int ox = static_cast<int>(std::lround(placement.origin.x + gx));
            const int oy = static_cast<int>(std::lround(placement.origin.y + gy));
            const int x0 = std::max(ox, area.x), x1 = std::min(ox + g.width, area.x + area.width);
            const int y0 = std::max(oy, area.y), y1 = std::min(oy + g.height, area.y + area.height);
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* row = g.coverage.data() + static_cast<std::size_t>(y - oy) * g.width;
                Color32* out = target + static_cast<std::size_t>(y) * width;
                for (int x = x0; x < x1; ++x)
                    if (std::uint8_t k = row[x - ox]) pixel::BlendOver(out[x], color * (k * (1.0f / 255.0f)));
            }
            continue;
        }

        // Turned or scaled: walk the target pixels under the glyph's quad and map each back.
        const Vector2 ax = placement.xAxis, ay = placement.yAxis;
        const float det = ax.x * ay.y - ax.y * ay.x;
        // Axes that are parallel or nearly zero flatten the glyph to a line; the mapping then has
        // no inverse and the divisions by det below would fail.
        if (std::fabs(det) < 1e-6f) continue;
        const Vector2 base = placement.origin + ax * gx + ay * gy;
        const Vector2 corners[4] = {base, base + ax * static_cast<float>(g.width), base + ay * static_cast<float>(g.height),
                                    base + ax * static_cast<float>(g.width) + ay * static_cast<float>(g.height)};
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        // Under rotation any corner can be the outermost, so all four are compared.
        for (const Vector2& c : corners) {
            minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
        }
        // The range is a pixel wider on each side because filtering spreads the edge a little
        // beyond the quad.
        const int x0 = std::max(static_cast<int>(std::floor(minX)) - 1, area.x);
        const int x1 = std::min(static_cast<int>(std::ceil(maxX)) + 1, area.x + area.width);
        const int y0 = std::max(static_cast<int>(std::floor(minY)) - 1, area.y);
        const int y1 = std::min(static_cast<int>(std::ceil(maxY)) + 1, area.y + area.height);
        for (int y = y0; y < y1; ++y) {
            Color32* out = target + static_cast<std::size_t>(y) * width;
            for (int x = x0; x < x1; ++x) {
                const Vector2 d = Vector2(x + 0.5f, y + 0.5f) - base;
                // Solves d = ax * u + ay * v for the pixel's centre. With both axes scaled by 2,
                // det is 4 and d = (5, 3) gives u = 2.5 and v = 1.5, the centre of bitmap pixel
                // (2, 1).
                const float u = (d.x * ay.y - d.y * ay.x) / det;
                const float v = (ax.x * d.y - ax.y * d.x) / det;
                // Coverage is already zero more than half a bitmap pixel outside, so this only
                // saves the sampling.
                if (u < -1 || v < -1 || u > g.width + 1 || v > g.height + 1) continue;
                if (float k = SampleCoverage(g, u, v); k > 0) pixel::BlendOver(out[x], color * (k * (1.0f / 255.0f)));
            }
        }
    }
}

}  // namespace engine
