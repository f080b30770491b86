#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace engine {
namespace {

// A turn is rounded in steps of at most this angle; a 40-pixel line stays within a quarter
// pixel of the true arc.
constexpr float kJoinStep = Mathf::PI / 8;
// Turns below this show no gap worth filling.
constexpr float kStraight = 1e-3f;
// The most arc points a join adds to its segment (a polygon holds up to 255 vertices).
constexpr int kMaxJoinSteps = 8;

Vector2 Normal(Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    float len = d.magnitude();
    return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{0, 0};
}

Vector2 Rotate(Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

void AddCap(DrawCommand& command, Vector2 centre, Vector2 normal, float halfWidth, Color color, float u,
            int vertices, bool atStart) {
    if (vertices <= 0 || halfWidth <= 0) return;
    // A half disc from +normal round to -normal, bulging away from the line.
    const float sign = atStart ? 1.0f : -1.0f;
    const int steps = vertices + 1;
    Vector2 previous = centre + normal * halfWidth;
    for (int i = 1; i <= steps; ++i) {
        Vector2 next = centre + Rotate(normal, Mathf::PI * i / steps * sign) * halfWidth;
        command.AddTriangle({centre, {u, 0.5f}, color}, {previous, {u, 1}, color}, {next, {u, 0}, color});
        previous = next;
    }
}

// The outside of a turn at the end of a segment: an arc about the turning point, counter-clockwise
// from the unit direction `from` through `angle`. A left turn opens on the -normal side, so its arc starts
// at the segment's b0 corner; a right turn's ends at its b1 corner.
struct Join {
    Vector2 from;
    float angle = 0;
    int steps = 0;
    bool left = false;

    Vector2 At(int k) const { return Rotate(from, angle * static_cast<float>(k) / static_cast<float>(steps)); }
};

Join MakeJoin(Vector2 n0, Vector2 n1, Vector2 d0, Vector2 d1) {
    Join join;
    const float turn = std::atan2(Cross(d0, d1), Vector2::Dot(d0, d1));
    if (std::fabs(turn) < kStraight) return join;
    join.angle = std::fabs(turn);
    join.steps = std::clamp(static_cast<int>(std::ceil(join.angle / kJoinStep)), 1, kMaxJoinSteps);
    join.left = turn > 0;
    join.from = join.left ? n0 * -1.0f : n1;
    return join;
}

}  // namespace

void BuildLineGeometry(const LineShape& line, DrawCommand& command) {
    // Scratch kept between calls, so that a line rebuilt every frame (the stroke being drawn)
    // does not allocate.
    thread_local std::vector<Vector2> points;
    thread_local std::vector<float> along;
    thread_local std::vector<std::size_t> segments;
    thread_local std::vector<Vector2> outline;
    thread_local std::vector<DrawVertex> polygon;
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

    // Segments of no length have no direction: they are skipped, and turns are taken between
    // the segments on either side of them.
    segments.clear();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i + 1] != points[i]) segments.push_back(i);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const std::size_t i = segments[s];
        Vector2 a = points[i], b = points[i + 1];
        Vector2 n = Normal(a, b);
        Vector2 d{n.y, -n.x};
        float ta = along[i] / total, tb = along[i + 1] / total;
        float wa = halfWidthAt(ta), wb = halfWidthAt(tb);
        Color ca = line.color.Evaluate(ta), cb = line.color.Evaluate(tb);
        const float ua = uAt(i), ub = uAt(i + 1);
        DrawVertex a0{a - n * wa, {ua, 0}, ca}, a1{a + n * wa, {ua, 1}, ca};
        DrawVertex b0{b - n * wb, {ub, 0}, cb}, b1{b + n * wb, {ub, 1}, cb};

        // Round joins fill the gap a turn opens on its outside; the turn into the first
        // segment of a closed line is made at the end of its last one.
        Join join;
        const bool hasNext = s + 1 < segments.size() || (line.loop && segments.size() > 1);
        if (hasNext && wb > 0) {
            const std::size_t j = s + 1 < segments.size() ? segments[s + 1] : segments.front();
            Vector2 n1 = Normal(points[j], points[j + 1]);
            join = MakeJoin(n, n1, d, Vector2{n1.y, -n1.x});
        }
        outline.clear();
        for (int k = 0; k <= join.steps && join.steps > 0; ++k) outline.push_back(b + join.At(k) * wb);

        const float length = along[i + 1] - along[i];
        if (std::fabs(wa - wb) <= 1e-4f * std::max(1.0f, wb)) {
            // A rectangle takes its attributes as one plane, so the segment and its join are
            // one convex polygon whose arc points carry that plane's values.
            auto onPlane = [&](Vector2 q) {
                const float t = Vector2::Dot(q - a, d) / length;
                const float across = wa > 0 ? Vector2::Dot(q - a, n) / (2 * wa) : 0;
                Color c{ca.r + (cb.r - ca.r) * t, ca.g + (cb.g - ca.g) * t, ca.b + (cb.b - ca.b) * t,
                        ca.a + (cb.a - ca.a) * t};
                return DrawVertex{q, {ua + (ub - ua) * t, 0.5f + across}, c};
            };
            polygon.clear();
            polygon.push_back(a0);
            polygon.push_back(b0);
            // The arc's end that is the segment's own corner is left out.
            for (std::size_t k = join.left ? 1 : 0; k + (join.left ? 0 : 1) < outline.size(); ++k)
                polygon.push_back(onPlane(outline[k]));
            polygon.push_back(b1);
            polygon.push_back(a1);
            command.AddPolygon(polygon.data(), static_cast<int>(polygon.size()));
        } else {
            // Triangles keep colour and width interpolation exact where the ends differ in width;
            // the join is a fan about the turning point.
            command.AddTriangle(a0, a1, b1);
            command.AddTriangle(a0, b1, b0);
            const DrawVertex centre{b, {ub, 0.5f}, cb};
            for (std::size_t k = 0; k + 1 < outline.size(); ++k)
                command.AddTriangle(centre, {outline[k], {ub, join.left ? 0.0f : 1.0f}, cb},
                                    {outline[k + 1], {ub, join.left ? 0.0f : 1.0f}, cb});
        }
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
