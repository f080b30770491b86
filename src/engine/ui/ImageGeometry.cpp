/*
 * Builds an image's polygons by cutting the rectangle and the texture window by the same
 * fractions, so a partial fill uncovers the picture and does not squash it. BuildImageGeometry
 * chooses the builder from the type: a nine-part grid for sliced and tiled, a shortened rectangle
 * for linear fills, clipped wedges for radial fills and one quad otherwise. Nothing is kept
 * between calls; everything is appended to the command.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Mathf.h"

namespace engine {
namespace {

void AddRect(DrawCommand& command, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
             Color color) {
    // Empty or inverted cells add nothing, which lets callers pass zero borders and zero fills
    // without checks.
    if (x1 <= x0 || y1 <= y0) return;
    command.AddQuad({x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, Rect::MinMaxRect(u0, v0, u1, v1), color);
}

void BuildSliced(const ImageShape& s, DrawCommand& command) {
    float left = s.border.x, bottom = s.border.y, right = s.border.z, top = s.border.w;
    // Borders wider than the rectangle shrink together, as the picture's corners would overlap.
    if (left + right > s.rect.width && left + right > 0) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column has no width. The texture borders stay whole, so the corners are squeezed and not
        // cropped.
        float k = s.rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > s.rect.height && bottom + top > 0) {
        float k = s.rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    // Four cut lines along each axis bound three columns and three rows; the texture cuts below
    // pair with them index by index.
    const float xs[4] = {s.rect.xMin(), s.rect.xMin() + left, s.rect.xMax() - right, s.rect.xMax()};
    const float ys[4] = {s.rect.yMin(), s.rect.yMin() + bottom, s.rect.yMax() - top, s.rect.yMax()};
    const float us[4] = {s.uv.xMin(), s.uv.xMin() + s.uvBorder.x, s.uv.xMax() - s.uvBorder.z, s.uv.xMax()};
    const float vs[4] = {s.uv.yMin(), s.uv.yMin() + s.uvBorder.y, s.uv.yMax() - s.uvBorder.w, s.uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !s.fillCenter) continue;
            AddRect(command, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], s.color);
        }
    }
}

using Polygon = std::vector<Vector2>;

// Keeps the part of a convex polygon on the left of the directed line through c along dir.
Polygon ClipLeftOf(const Polygon& polygon, Vector2 c, Vector2 dir) {
    Polygon out;
    // Positive on the left of the line, zero on it; points on the line are kept.
    auto side = [&](Vector2 p) { return dir.x * (p.y - c.y) - dir.y * (p.x - c.x); };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The edge crosses the line, so the crossing point is added. With sa = 3 and sb = -1 it
        // lies 0.75 of the way from a to b; the signs differ, so the divisor cannot be zero.
        if ((sa >= 0) != (sb >= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}

Vector2 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
}

// Radial fills cut the unit square of the rectangle, so a wide rectangle fills by the same
// fractions as a square one.
void BuildRadial(const ImageShape& s, DrawCommand& command) {
    // Brings any origin into 0 to 3, negative ones too: -1 becomes 3.
    const int origin = ((s.fillOrigin % 4) + 4) % 4;
    Vector2 centre{0.5f, 0.5f};
    float low = 0, extent = 360;
    switch (s.fillMethod) {
        case FillMethod::Radial90: {
            // Each corner is paired with the angle at which its quarter turn begins,
            // counterclockwise from the right. The top left corner starts at 270 and sweeps to
            // 360, which spans the whole square.
            static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float lows[4] = {0, 270, 180, 90};
            centre = corners[origin], low = lows[origin], extent = 90;
            break;
        }
        case FillMethod::Radial180: {
            // The centre is the middle of one edge, and the half turn from its low angle faces
            // into the square.
            static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float lows[4] = {0, 270, 180, 90};
            centre = edges[origin], low = lows[origin], extent = 180;
            break;
        }
        default: {
            // The rays for origins 0 to 3 point down, right, up and left.
            static constexpr float starts[4] = {270, 0, 90, 180};
            // Clockwise from the origin's ray means the wedge ends at that ray.
            low = s.fillClockwise ? starts[origin] - 360 : starts[origin];
            break;
        }
    }
    const float sweep = extent * Mathf::Clamp01(s.fillAmount);
    if (sweep <= 0) return;
    // A clockwise fill grows down from the high end of the range. For a full circle from the top
    // at 0.25, low is -270 and the sweep 90, so the wedge runs from 0 to 90, the top right
    // quarter.
    float from = s.fillClockwise ? low + extent - sweep : low;
    const Polygon square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // A wedge wider than a half turn is not convex: cut it into two that are.
    for (float start = from, left = sweep; left > 1e-4f;) {
        float part = std::min(left, 180.0f);
        Polygon piece = ClipLeftOf(square, centre, Direction(start));
        // The end ray is reversed so that its left side is the one inside the wedge. A full half
        // turn needs no second cut, as both rays lie on one line.
        if (part < 180.0f) piece = ClipLeftOf(piece, centre, Direction(start + part) * -1.0f);
        if (piece.size() >= 3) {
            std::vector<DrawVertex> vertices;
            for (Vector2 n : piece) {
                // The same square coordinates place the vertex in the rectangle and in the texture
                // window.
                vertices.push_back({{s.rect.x + n.x * s.rect.width, s.rect.y + n.y * s.rect.height},
                                    {s.uv.x + n.x * s.uv.width, s.uv.y + n.y * s.uv.height},
                                    s.color});
            }
            command.AddPolygon(vertices.data(), static_cast<int>(vertices.size()));
        }
        start += part, left -= part;
    }
}

void BuildLinearFill(const ImageShape& s, DrawCommand& command) {
    float amount = Mathf::Clamp01(s.fillAmount);
    float n0x = 0, n0y = 0, n1x = 1, n1y = 1;
    bool fromFar = (s.fillOrigin % 2) == 1;  // right or top
    if (s.fillMethod == FillMethod::Horizontal) {
        // An amount of 0.25 from the right keeps 0.75 to 1; from the left it keeps 0 to 0.25.
        fromFar ? n0x = 1 - amount : n1x = amount;
    } else {
        fromFar ? n0y = 1 - amount : n1y = amount;
    }
    const Rect& r = s.rect;
    const Rect& uv = s.uv;
    AddRect(command, r.x + n0x * r.width, r.y + n0y * r.height, r.x + n1x * r.width, r.y + n1y * r.height,
            uv.x + n0x * uv.width, uv.y + n0y * uv.height, uv.x + n1x * uv.width, uv.y + n1y * uv.height, s.color);
}

}  // namespace

void BuildImageGeometry(const ImageShape& shape, DrawCommand& command) {
    switch (shape.type) {
        case ImageType::Sliced:
        case ImageType::Tiled:
            BuildSliced(shape, command);
            return;
        case ImageType::Filled:
            if (shape.fillMethod == FillMethod::Horizontal || shape.fillMethod == FillMethod::Vertical) {
                BuildLinearFill(shape, command);
            } else {
                BuildRadial(shape, command);
            }
            return;
        case ImageType::Simple:
            break;
    }
    const Rect& r = shape.rect;
    command.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, shape.uv,
                    shape.color);
}

}  // namespace engine
