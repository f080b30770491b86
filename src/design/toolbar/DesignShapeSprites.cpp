#include "design/toolbar/DesignShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/graphics/ParallelRows.h"
#include "engine/graphics/Texture2D.h"

namespace DesignShapeSprites {

namespace {

// Signed distance (in units of the half side) to a shape's edge: below 0 inside.
using Distance = std::function<float(float x, float y)>;

float Circle(float x, float y) { return std::hypot(x, y) - 0.9f; }
float Square(float x, float y) { return std::max(std::abs(x), std::abs(y)) - 0.85f; }

// Inside a convex polygon given counter-clockwise: the largest distance outside any edge.
float Polygon(const std::vector<engine::Vector2>& points, float x, float y) {
    float d = -1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::hypot(ex, ey);
        d = std::max(d, ((x - a.x) * ey - (y - a.y) * ex) / len);
    }
    return d;
}

float Triangle(float x, float y) { return Polygon({{-0.9f, -0.8f}, {0.9f, -0.8f}, {0, 0.85f}}, x, y); }

// A five-pointed star: the union of the five triangles from the centre through each point.
float Star(float x, float y) {
    constexpr float outer = 0.95f, inner = 0.4f;
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    float d = 1e9f;
    for (int i = 0; i < 10; i += 2) {
        const engine::Vector2 before = points[(i + 9) % 10], tip = points[i], after = points[(i + 1) % 10];
        d = std::min(d, Polygon({{0, 0}, after, tip, before}, x, y));
    }
    return d;
}

// Two circles over a downward point.
float Heart(float x, float y) {
    const float lobes = std::min(std::hypot(x + 0.42f, y - 0.35f), std::hypot(x - 0.42f, y - 0.35f)) - 0.46f;
    const float point = Polygon({{-0.86f, 0.22f}, {0, -0.9f}, {0.86f, 0.22f}, {0, 0.5f}}, x, y);
    return std::min(lobes, point);
}

float Arrow(float x, float y) {
    const float shaft = Polygon({{-0.9f, -0.25f}, {0.2f, -0.25f}, {0.2f, 0.25f}, {-0.9f, 0.25f}}, x, y);
    const float head = Polygon({{0.1f, -0.7f}, {0.95f, 0}, {0.1f, 0.7f}}, x, y);
    return std::min(shaft, head);
}

engine::Sprite* Draw(const Distance& distance) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(kSide, kSide);
    const float half = kSide / 2.0f;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(kSide) * kSide);
    // The first toolbar draws the shapes while the camera screen starts: rows go to the thread pool.
    engine::ParallelRows(kSide, [&](int rowBegin, int rowEnd) {
        for (int py = rowBegin; py < rowEnd; ++py)
            for (int px = 0; px < kSide; ++px) {
                const float d = distance((static_cast<float>(px) + 0.5f - half) / half,
                                         (static_cast<float>(py) + 0.5f - half) / half) * half;
                const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                pixels[static_cast<std::size_t>(py) * kSide + px] = {255, 255, 255, static_cast<std::uint8_t>(alpha * 255)};
            }
    });
    texture->SetPixels32(pixels);
    texture->Apply();
    engine::Ref<engine::Sprite> sprite =
        engine::Sprite::Create(texture.Get(), engine::Rect(0, 0, kSide, kSide), {0.5f, 0.5f});
    return sprite.Get();
}

}  // namespace

const std::vector<Shape>& All() {
    static std::vector<Shape> shapes;
    static std::vector<engine::Ref<engine::Sprite>> alive;
    // A host that ended takes its objects with it; the next toolbar draws the shapes again.
    const bool gone = alive.empty() || std::any_of(alive.begin(), alive.end(), [](const auto& s) { return !s; });
    if (gone) {
        const std::pair<const char*, Distance> recipes[] = {{"Circle", Circle}, {"Square", Square},
                                                            {"Triangle", Triangle}, {"Star", Star},
                                                            {"Heart", Heart}, {"Arrow", Arrow}};
        shapes.clear();
        alive.clear();
        for (const auto& [name, distance] : recipes) {
            engine::Sprite* sprite = Draw(distance);
            shapes.push_back({name, sprite});
            alive.emplace_back(sprite);
        }
    }
    return shapes;
}

}  // namespace DesignShapeSprites
