/*
 * Fills and clips draw commands: quads and triangles go through AddPolygon, which appends corners
 * to one flat array and their count to another, so the two must be read in step.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>

namespace engine {

void DrawCommand::AddPolygon(const DrawVertex* first, int count) {
    // The count is stored in one byte, so larger polygons are dropped, as are those with under
    // three corners.
    if (count < 3 || count > 255) return;
    vertices.insert(vertices.end(), first, first + count);
    polygonSizes.push_back(static_cast<std::uint8_t>(count));
}

void DrawCommand::AddQuad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, Rect uv, Color color) {
    const DrawVertex quad[4] = {
        {bl, {uv.xMin(), uv.yMin()}, color},
        {tl, {uv.xMin(), uv.yMax()}, color},
        {tr, {uv.xMax(), uv.yMax()}, color},
        {br, {uv.xMax(), uv.yMin()}, color},
    };
    AddPolygon(quad, 4);
}

void DrawCommand::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const DrawVertex triangle[3] = {a, b, c};
    AddPolygon(triangle, 3);
}

void DrawCommand::Reset() {
    vertices.clear();
    polygonSizes.clear();
    texture = {};
    clipped = false;
    clip = {};
    contentKey = 0;
}

std::uint64_t DrawCommand::NewContentKey() {
    // Starts at 1 because 0 marks a command without a key.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void DrawCommand::IntersectClip(const Rect& rect) {
    if (!clipped) {
        clip = rect;
        clipped = true;
        return;
    }
    float x0 = std::max(clip.xMin(), rect.xMin()), y0 = std::max(clip.yMin(), rect.yMin());
    float x1 = std::min(clip.xMax(), rect.xMax()), y1 = std::min(clip.yMax(), rect.yMax());
    // Without overlap the clip gets zero size, not a negative one: x spans 0..10 and 20..30 give
    // x0 = 20, x1 = 10, so both edges become 20.
    clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace engine
