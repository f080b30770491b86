#include "engine/render/LineGeometry.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {
namespace {

Vector2 Normal(Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    float len = d.magnitude();
    return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{0, 0};
}

void AddCap(DrawCommand& command, Vector2 centre, Vector2 normal, float halfWidth, Color color, float u,
            int vertices, bool atStart) {
    if (vertices <= 0 || halfWidth <= 0) return;
    // A half disc from +normal round to -normal, bulging away from the line.
    const float sign = atStart ? 1.0f : -1.0f;
    const int steps = vertices + 1;
    Vector2 previous = centre + normal * halfWidth;
    for (int i = 1; i <= steps; ++i) {
        float angle = Mathf::PI * i / steps * sign;
        float c = std::cos(angle), s = std::sin(angle);
        Vector2 dir{normal.x * c - normal.y * s, normal.x * s + normal.y * c};
        Vector2 next = centre + dir * halfWidth;
        command.AddTriangle({centre, {u, 0.5f}, color}, {previous, {u, 1}, color}, {next, {u, 0}, color});
        previous = next;
    }
}

}  // namespace

void BuildLineGeometry(const LineShape& line, DrawCommand& command) {
    // Scratch kept between calls, so that lines rebuilt every frame do not allocate.
    thread_local std::vector<Vector2> points;
    thread_local std::vector<float> along;
    points.assign(line.points.begin(), line.points.end());
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;

    along.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    const float total = along.back();
    if (total <= 0) return;

    auto halfWidthAt = [&](float t) { return 0.5f * line.width.Evaluate(t) * line.widthMultiplier; };
    // A tiled texture repeats once per width of the line's start, so it keeps its proportions.
    const float tileLength = 2 * halfWidthAt(0);
    const bool tiled = line.textureMode == LineTextureMode::Tile && tileLength > 0;
    auto uAt = [&](std::size_t i) { return tiled ? along[i] / tileLength : along[i] / total; };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], b = points[i + 1];
        Vector2 n = Normal(a, b);
        if (n == Vector2{0, 0}) continue;
        float ta = along[i] / total, tb = along[i + 1] / total;
        float wa = halfWidthAt(ta), wb = halfWidthAt(tb);
        Color ca = line.color.Evaluate(ta), cb = line.color.Evaluate(tb);
        const float ua = uAt(i), ub = uAt(i + 1);
        DrawVertex a0{a - n * wa, {ua, 0}, ca}, a1{a + n * wa, {ua, 1}, ca};
        DrawVertex b0{b - n * wb, {ub, 0}, cb}, b1{b + n * wb, {ub, 1}, cb};
        // Triangles keep colour and width interpolation exact where the ends differ in width.
        command.AddTriangle(a0, a1, b1);
        command.AddTriangle(a0, b1, b0);
    }
    if (!line.loop) {
        AddCap(command, points.front(), Normal(points[0], points[1]), halfWidthAt(0), line.color.Evaluate(0), 0,
               line.capVertices, true);
        std::size_t last = points.size() - 1;
        AddCap(command, points.back(), Normal(points[last - 1], points[last]), halfWidthAt(1), line.color.Evaluate(1), uAt(last),
               line.capVertices, false);
    }
}

}  // namespace engine
